/// The windows of the packed sample's hot-update layer that tests and benches look for.
#pragma once

#include <cstdint>

namespace Zorlo::Testing {

inline constexpr int32_t kLoginWindow = 1004;
inline constexpr int32_t kLoadingWindow = 1005;
inline constexpr int32_t kWarningWindow = 1006;
inline constexpr int32_t kBusyWindow = 1009;
inline constexpr int32_t kUpdateWindow = 1014;
inline constexpr int32_t kDownloadBusyWindow = 1015;

/// Registered, not destroyed, and active in the scene.
bool IsWindowShown(int32_t winId);
/// The login window, once the loading window, which stays registered, has closed.
bool IsLoginWindowShown();

}  // namespace Zorlo::Testing
