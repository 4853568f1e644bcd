/// The fixed layer's door to the windows: it forwards to the window manager, and asks the hot-update layer
/// for its message box. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "framework/core/WarningType.h"
#include "ui/IWindowBase.h"
#include "ui/WindowConst.h"

namespace Zorlo {

namespace ColdWindow {

/// Receives the window once it is open.
using OpenCallback = Delegate<void(WindowPtr)>;
using WarningCallback = Delegate<void(WarningResult)>;

/// Builds the interface root and the layer parents, once per process.
void Init();
void OpenWindow(int32_t winId, std::any openParam = {}, OpenCallback callback = {});
bool CloseWindow(int32_t winID, CloseFlag flag);
/// Null when it is not registered.
WindowPtr FindWindow(int32_t winID);
/// Destroys every registered window but the busy overlay and those listed.
void CloseAll(const std::vector<int32_t>& excludeWinIds);
void CloseAll();

void ShowCushion();
void CloseCushion();
void ShowDownloadCushion();
void CloseDownloadCushion();

/// Shows nothing: notices are the hot-update layer's own.
void ShowNotice(const std::string& msg);
/// The hot-update layer's message box. An absent text crosses as an empty value.
void ShowWarning(const std::string& strContent, WarningType type, WarningCallback clickCallback = {},
                 std::optional<std::string> strOk = std::nullopt,
                 std::optional<std::string> strCancel = std::nullopt,
                 std::optional<std::string> strNo = std::nullopt);

// Close flags.

/// Every bit of `targetFlag` is set in `srcFlag`.
bool Contains(CloseFlag srcFlag, CloseFlag targetFlag);
CloseFlag AddFlag(CloseFlag srcFlag, CloseFlag targetFlag);
CloseFlag RemoveFlag(CloseFlag srcFlag, CloseFlag targetFlag);

}  // namespace ColdWindow

}  // namespace Zorlo
