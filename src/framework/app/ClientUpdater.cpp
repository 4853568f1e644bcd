/*
 * Joins the download machine to the asset manager and the platform, and steps it once a frame.
 */
#include "framework/app/ClientUpdater.h"

#include "assets/ABMgr.h"
#include "assets/update/DownloadMgr.h"

namespace Zorlo {

void ClientUpdater::Init() {
    DownloadMgr& machine = DownloadMgr::instance();
    ABMgr::instance().downloadHooks().SetPriorFile = [](std::string_view bundleName) {
        DownloadMgr::instance().SetPriorFile(bundleName);
    };
    // Both callbacks are in place before Init, so whatever it begins can use them.
    machine.SetRestartApp([] { Tell(&Subsystems::Platform::RestartApp); });
    machine.Init();
}

void ClientUpdater::OnRun() { DownloadMgr::instance().OnRun(); }

}  // namespace Zorlo
