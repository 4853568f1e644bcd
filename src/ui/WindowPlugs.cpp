/*
 * Forwards the frame's start-up, logout and capture steps to ColdWindow and WindowMgr, and fills
 * the hook structs with ColdWindow functions, so that the network and asset layers can call the
 * windows through plain fields. Each Plug function writes just the fields named in it and leaves
 * the rest of the struct as it was.
 */
#include "ui/WindowPlugs.h"

#include "assets/DownloadHooks.h"
#include "net/NetWindowHooks.h"
#include "ui/ColdWindow.h"
#include "ui/WindowMgr.h"

namespace Zorlo::WindowPlugs {

void InitWindows() { ColdWindow::Init(); }

Task Capture() { return WindowMgr::instance().Capture(); }

void ClearWindows() { WindowMgr::instance().ClearOnlyFromEngine(); }

void PlugNetWindowHooks(NetWindowHooks& hooks) {
    hooks.ShowCushion = Bind<&ColdWindow::ShowCushion>();
    hooks.CloseCushion = Bind<&ColdWindow::CloseCushion>();
    hooks.ShowNotice = Bind<&ColdWindow::ShowNotice>();
    hooks.ShowWarning = [](const std::string& strContent, WarningType type,
                           const NetWindowHooks::WarningCallback& callback) {
        ColdWindow::ShowWarning(strContent, type, callback);
    };
}

void PlugDownloadHooks(DownloadHooks& hooks) {
    hooks.ShowDownloadCushion = Bind<&ColdWindow::ShowDownloadCushion>();
    hooks.CloseDownloadCushion = Bind<&ColdWindow::CloseDownloadCushion>();
}

}  // namespace Zorlo::WindowPlugs
