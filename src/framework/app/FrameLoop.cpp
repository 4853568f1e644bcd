/*
 * Orders the client's work within a frame and its reaction to going to the background and back.
 * OnRun goes from the start-up machine through the clock and the framework to the battle, and
 * OnRunLater gives the network and the map a second turn.
 */
#include "framework/app/FrameLoop.h"

#include "assets/ABMgr.h"
#include "assets/ABPath.h"
#include "battle/flow/LInterface.h"
#include "framework/app/Subsystems.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/log/XLog.h"
#include "framework/core/timers/XTimerMgr.h"

namespace Zorlo {

void FrameLoop::OnRun() {
    GameEngine& engine = XInterface::GameEngine();
    engine.RunStartupMachine();
    // The clock is read before either use of DeltaMS, so the framework and the battle advance by
    // the same time.
    engine.ReadClock();
    XInterface::OnRun(engine.DeltaMS());
    // Only the battle stops for a pause; the network, timers and loads above have already had
    // their step.
    if (!engine.UpdatePause())
        LInterface::OnRun(engine.DeltaMS());
}

void FrameLoop::OnRunLater() {
    if (!XInterface::GameEngine().IsEngineReady())
        return;
    Tell(&Subsystems::Network::OnRunLater);
    Tell(&Subsystems::WorldMap::OnRunLater);
}

void XInterface::OnRun(int32_t deltaTimeMS) {
    Tell(&Subsystems::Network::OnRun);
    TimerMgr().OnRun(deltaTimeMS);
    ABMgr::instance().OnRun(deltaTimeMS);
    Tell(&Subsystems::Updater::OnRun);
    Tell(&Subsystems::WorldMap::OnRun);
    HotfixMgr().OnRun();
    RunMainThreadActions();
    XLog::OnRunCheck();
}

void XInterface::OnApplicationPause(bool isPause) {
    GameEngine().OnApplicationPause(isPause);
    // Runs in both directions and before the login check, so it also happens when nobody is logged
    // in.
    Tell(&Subsystems::Network::CheckRelogin);
    if (!isLogin() || ABPath::instance().inEditor())
        return;

    if (isPause)
        DoModulesBackstage();
    else
        Tell(&Subsystems::Platform::CleanNotification);
    const std::any paused[] = {isPause};
    XInterface::HotfixMgr().Invoke("ZHotfix.HotFrameMgr", "OnApplicationPause", {}, paused);
}

void XInterface::DoModulesBackstage() {
    // Cleaning comes first, so a notification that a module sets in its Backstage is not wiped.
    Tell(&Subsystems::Platform::CleanNotification);
    ModuleList::Instance().Backstage();
}

}  // namespace Zorlo
