/// The windows of the packed sample's hot-update layer that tests and benches look for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Handle.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Testing {

inline constexpr int32_t kLoginWindow = 1004;
inline constexpr int32_t kLoadingWindow = 1005;
inline constexpr int32_t kWarningWindow = 1006;
inline constexpr int32_t kBusyWindow = 1009;
inline constexpr int32_t kUpdateWindow = 1014;
inline constexpr int32_t kDownloadBusyWindow = 1015;
inline constexpr int32_t kMapWindow = 1101;
inline constexpr int32_t kBattleWindow = 1201;
inline constexpr int32_t kResultWindow = 1203;
inline constexpr int32_t kCampWindow = 1301;
inline constexpr int32_t kChatWindow = 1401;
inline constexpr int32_t kGuideWindow = 3000;

/// Registered, not destroyed, and active in the scene.
bool IsWindowShown(int32_t winId);
/// The login window, once the loading window, which stays registered, has closed.
bool IsLoginWindowShown();

/// The named control of the window, which must exist.
Handle<Engine::Transform> Control(int32_t winId, std::string_view name);
/// The control exists and is active in its window's scene.
bool IsShown(int32_t winId, std::string_view name);
std::string TextOf(int32_t winId, std::string_view name);
/// The screen point over the middle of the control: the inverse of the canvas's mapping of screen points
/// into the control's rectangle, which is affine.
Engine::Vector2 MiddleOf(const Engine::Transform& control);
/// The pointer goes down on the point in one frame and up in the next.
void TapAt(Engine::Vector2 point);
/// The same on the middle of the control; throws when the window has no such control.
void Tap(int32_t winId, std::string_view name);

}  // namespace Zorlo::Testing
