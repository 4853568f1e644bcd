#include "ui/ColdWindow.h"

#include <array>

#include "framework/core/hotfix/HotfixMgr.h"
#include "ui/WindowMgr.h"

namespace Zorlo::ColdWindow {

namespace {

std::any TextOrNull(std::optional<std::string> text) {
    return text ? std::any(std::move(*text)) : std::any();
}

WindowMgr& Windows() { return WindowMgr::instance(); }

}  // namespace

void Init() { Windows().Init(); }

void OpenWindow(int32_t winId, std::any openParam, OpenCallback callback) {
    Windows().OpenWindow(winId, openParam, callback);
}

bool CloseWindow(int32_t winID, CloseFlag flag) { return Windows().CloseWindow(winID, flag); }

WindowPtr FindWindow(int32_t winID) { return Windows().FindWindow(winID); }

void CloseAll(const std::vector<int32_t>& excludeWinIds) {
    Windows().CloseAll(&excludeWinIds, CloseFlag::Destroy);
}

void CloseAll() { Windows().CloseAll(nullptr, CloseFlag::Destroy); }

void ShowCushion() { Windows().ShowCushion(); }
void CloseCushion() { Windows().CloseCushion(); }
void ShowDownloadCushion() { Windows().ShowDownloadCushion(); }
void CloseDownloadCushion() { Windows().CloseDownloadCushion(); }

void ShowNotice(const std::string& /*msg*/) {}

void ShowWarning(const std::string& strContent, WarningType type, WarningCallback clickCallback,
                 std::optional<std::string> strOk, std::optional<std::string> strCancel,
                 std::optional<std::string> strNo) {
    const std::array<std::any, 6> args{strContent,
                                       type,
                                       std::move(clickCallback),
                                       TextOrNull(std::move(strOk)),
                                       TextOrNull(std::move(strCancel)),
                                       TextOrNull(std::move(strNo))};
    XInterface::HotfixMgr().Invoke("ZHotfix.HotWindow", "MessageBox", {}, args);
}

bool Contains(CloseFlag srcFlag, CloseFlag targetFlag) {
    const auto target = static_cast<int32_t>(targetFlag);
    return (static_cast<int32_t>(srcFlag) & target) == target;
}

CloseFlag AddFlag(CloseFlag srcFlag, CloseFlag targetFlag) {
    return static_cast<CloseFlag>(static_cast<int32_t>(srcFlag) | static_cast<int32_t>(targetFlag));
}

CloseFlag RemoveFlag(CloseFlag srcFlag, CloseFlag targetFlag) {
    return static_cast<CloseFlag>(static_cast<int32_t>(srcFlag) & ~static_cast<int32_t>(targetFlag));
}

}  // namespace Zorlo::ColdWindow
