#include "framework/app/Startup.h"

#include <malloc.h>

#include "assets/ABMgr.h"
#include "assets/ABPath.h"
#include "battle/flow/LInterface.h"
#include "engine/platform/Settings.h"
#include "framework/app/GameData.h"
#include "framework/app/Subsystems.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/log/XLog.h"
#include "net/XProto.h"
#include "net/debug/DebugClient.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHandlerMgr.h"

namespace Zorlo::Startup {

namespace {

bool IsRelogin() { return XInterface::loginHistory() > 0; }

/// Ends `state`, unless a logout has left it meanwhile: a load that was begun in the logout's own frame would
/// otherwise carry the restarted machine past its first states.
Action Finish(XEState state) {
    return [state] {
        if (XInterface::GameEngine().CurrentState() == state)
            XInterface::GameEngine().DoneState(state);
    };
}

/// The start step of a state whose work a relogin keeps.
Action UnlessRelogin(XEState state, void (*load)(Action after)) {
    return [state, load] { IsRelogin() ? Finish(state)() : load(Finish(state)); };
}

void StartAssets() {
    const bool isRelogin = IsRelogin();
    const Action finish = Finish(XEState::InitAssets);
    Tell(&Subsystems::Presentation::InitWindows);
    if (isRelogin)
        finish();
    else
        ABMgr::instance().DoInit([finish](bool isLoaded) {
            // Without the manifest of its bundles the client can load nothing; the manager has said why.
            isLoaded ? finish() : XInterface::GameEngine().DidFailToStart();
        });
}

// Goes by whether the texts are there, not by the logout's reason: a ChangeLanguage logout that has dropped
// them may since have been replaced by a higher one.
void LoadLanguage() { GameData::ReInitLocalLanguage(Finish(XEState::LoadZorloLanguage)); }

void LoadHotfix(Action) { XInterface::HotfixMgr().LoadHotFixAssembly(); }

// The hot-update layer's built-ins take the ids behind ours, and the scripts refer to both.
void LoadScripts(Action after) {
    LInterface::ScriptHandlerMgr().Init();
    XInterface::HotfixMgr().Invoke("ZHotfix.HotScript", "Init");
    LInterface::ScriptTable().InitJson(std::move(after));
}

// A failing way in, such as a login scene whose windows cannot be loaded, fails the start-up.
void EnterGame() {
    const std::any needQuickLogin[] = {XInterface::needQuickLogin()};
    XInterface::HotfixMgr().Call("ZHotfix.Portal", "EnterGame", {}, needQuickLogin);
}

void StartUpdater() { Tell(&Subsystems::Updater::Init); }

void AnnounceSetup() {
    if (const Action& onGameStartup = XInterface::OnGameStartup())
        onGameStartup();
    ColdEvent::SendEvent(ColdEventId::GameSetupFinish,
                         std::make_shared<GameEventArgs>(ColdEventId::GameSetupFinish));
    malloc_trim(0);  // Everything is loaded, and the buffers that it came through can go back to the system.
}

void InitFSM() {
    using enum XEState;
    XFSMMgr<XEState>& machine = XInterface::GameEngine().StartupMachine();
    machine.AddState(None, nullptr);
    machine.AddState(InitAssets, Bind<&StartAssets>());
    machine.AddState(LoadZorloPBData, UnlessRelogin(LoadZorloPBData, &GameData::ReInitLocalData));
    machine.AddState(LoadZorloLanguage, Bind<&LoadLanguage>());
    machine.AddState(LoadHotfixDll, UnlessRelogin(LoadHotfixDll, &LoadHotfix));
    machine.AddState(LoadJsonScript, UnlessRelogin(LoadJsonScript, &LoadScripts));
    machine.AddState(LoadZHotfixData, Bind<&EnterGame>(), nullptr, Bind<&StartUpdater>());
    machine.AddState(PrepareLogin, Bind<&AnnounceSetup>());
    machine.AddState(LoginSuccAndGameRunning, nullptr);
}

void InitLog() {
    using enum Programmer;
    XLog::Init(ABPath::instance().appId(), kAllLogLevels, {SYS, DEV1, DEV4, DEV2, DEV3, DEV5, DEV6, XDK},
               LogSetting::SaveToFile | LogSetting::EnableToEngineLogger | LogSetting::InitXlogIn);
    XLog::CollectorFactory() = Bind<&DebugClient::Open>();
    const GameConst& settings = GameConst::Current();
    XLog::Upload() = {settings.FTP_DOMAIN(), std::string(GameConst::FTP_ACCOUNT), settings.FTP_PWD};
}

void InitEnvironment() {
    Engine::EngineSettings& settings = Engine::Settings();
    settings.screenMaySleep = false;
    settings.runInBackground = true;
    if (XInterface::isLowMemoryDevice()) {
        settings.antiAliasing = 0;
        settings.vSyncCount = 0;
    }
}

void RegisterProtocol() {
    XProto::InitOldProtos();
    XProto::InitZorlProtos();
}

}  // namespace

void DoGameStart() {
    GameEngine& engine = XInterface::GameEngine();
    InitLog();
    GameConst::Current().IsFullPackage = false;
    if (const Handle<Engine::SceneObject> boot = XInterface::bootObject()) {
        XObject::DontDestroyOnLoad(*boot);
        InitEnvironment();
        engine.ResetFrameRate();
    }
    RegisterProtocol();
    XInterface::DoPreload();
    Tell(&Subsystems::Presentation::InitInterface);
    InitFSM();
    engine.DoneState(XEState::None);
    engine.BecomeReady();
}

void DoGameRestart() {
    if (!IsRelogin())
        RegisterProtocol();
    if (!XInterface::needQuickLogin())
        GameConst::Current().EnterMainUI = false;
    XInterface::GameEngine().DoneState(XEState::None);
}

}  // namespace Zorlo::Startup
