/*
 * Takes the client down for a logout and starts it again. CaptureScreen waits first, TearDown then
 * ends the battle and the framework, and Restart sends the start-up machine through its states
 * once more. What is dropped depends on the login history: zero means a full reload, anything else
 * a relogin that keeps the loaded data.
 */
#include "framework/app/LogoutSteps.h"

#include "assets/ABMgr.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/server/BattleCommand.h"
#include "config/PBData.h"
#include "engine/Loop.h"
#include "engine/scene/Scene.h"
#include "framework/app/Startup.h"
#include "framework/app/Subsystems.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/log/XLog.h"
#include "net/CmdFace.h"
#include "net/XProto.h"

namespace Zorlo {

namespace PBData = Config::PBData;

namespace {

// DoGameRestart goes by the same history when it registers the protocols again. It must not change
// in between, or they would stay cleared or be registered twice.
bool IsReload() { return XInterface::loginHistory() == 0; }

void DropLoadedData() {
    // On a relogin this drops the texts alone, and the tables stay.
    if (XInterface::logoutReason() == LogoutReason::ChangeLanguage)
        PBData::ClearLanguageDic();
    if (IsReload()) {
        XInterface::HotfixMgr().ClearOnlyFromEngine();
        PBData::ClearDic();
        PBData::ClearLanguageDic();
        ABMgr::instance().ClearOnlyFromEngine();
    }
    if (XInterface::needQuickLogin())
        ABMgr::instance().ClearCache(true);
}

// The capture's root is matched by a part of its name, so a name with something added to it still
// counts.
bool OutlastsLogout(Engine::SceneObject& root) {
    const auto& platform = Subsystems::Installed().platform;
    return XObject::IsDontDestroyOnLoad(root) ||
           root.Name().find(Subsystems::kCaptureRootName) != std::string::npos ||
           (platform && platform->Owns(root));
}

void ClearEngine() {
    if (IsReload())
        XProto::ClearOnlyFromEngine();
    // The restart does not add the states again, so the machine has to keep them through this
    // call.
    XInterface::GameEngine().StartupMachine().Destroy();
    for (const Handle<Engine::SceneObject> root : Engine::Scene::Roots()) {
        if (!OutlastsLogout(*root))
            XObject::Destroy(root);
    }
}

}  // namespace

// With or without a picture the teardown waits for the frame's end, so it never runs inside its caller.
Task LogoutSteps::CaptureScreen() {
    if (const auto& presentation = Subsystems::Installed().presentation)
        co_yield presentation->Capture();
    else
        co_yield Wait::EndOfFrame();
}

void LogoutSteps::TearDown() {
    // The time is taken and stored before anything is torn down.
    const int32_t serverTime = XInterface::GameEngine().GetServerTimeNow();
    PlayerPrefUtils::SetString(PlayerPrefUtils::OffLineTime, std::to_string(serverTime));
    Tell(&Subsystems::Platform::LogoutAnalytics);
    ServerBuild::BattleCommand::Current().OnLogout();
    // The battle goes before the framework, whose teardown drops the tables and destroys the scene
    // objects.
    LInterface::Destroy();
    XInterface::Destroy();
}

void LogoutSteps::Restart() { Startup::DoGameRestart(); }

void LogoutSteps::Quit() { XInterface::HotfixMgr().Invoke("ZHotfix.HotFrameMgr", "OnApplicationQuit"); }

void XInterface::Destroy() {
    Tell(&Subsystems::Presentation::KillTweens);
    Tell(&Subsystems::Presentation::ClearWindows);
    // The modules log out while the tables and bundles are still loaded, so they can read them one
    // last time. The scene's objects go at the very end.
    LogoutModulesOnlyFromEngine();
    DropLoadedData();
    CmdFace::ClearOnlyFromEngine();
    Tell(&Subsystems::Network::ClearOnlyFromEngine);
    ClearEngine();
}

// A platform that cannot end the application must not keep the player in it: the loop ends all the same.
void XInterface::QuitApplication() {
    // Flushed before the exit is asked for, because nothing follows here once that succeeds.
    Tell(&Subsystems::Platform::FlushAnalytics);
    const auto& platform = Subsystems::Installed().platform;
    // With no platform to ask, ending the loop is the whole exit.
    if (!platform) {
        Engine::Loop::RequestQuit();
        return;
    }
    try {
        platform->ExitGame();
    } catch (const std::exception& error) {
        XLog::LogError(std::string("The platform did not end the game; it ends here: ") + error.what());
        Engine::Loop::RequestQuit();
    }
}

}  // namespace Zorlo
