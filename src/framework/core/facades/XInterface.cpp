/*
 * Gathers the framework's process-wide state in one object and serves it through free functions.
 * State() makes that object at first use, and DoGamePrepare then supplies the boot object and the
 * component that runs tasks. Work from other threads goes through the action queue, which
 * RunMainThreadActions empties on the main thread. The module functions pass on to ModuleList, and
 * the login functions to the logout control.
 */
#include "framework/core/facades/XInterface.h"

#include "engine/base/ProcessWide.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"
#include "framework/core/ActionQueue.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/ThreadId.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/modules/XLogoutCtrl.h"
#include "framework/core/timers/XTimerMgr.h"
#include "framework/core/utils/DeviceMemory.h"
#include "math/MathX.h"
#include "math/XDefine.h"

namespace Zorlo::XInterface {

namespace {

struct Framework {
    Framework() { XDefine::ResetRenderFrame(); }

    // Taken once, when State() first runs, and compared in IsMainThread. The first use of this
    // facade must therefore come from the main thread.
    const int32_t mainThreadId = CurrentThreadId();
    XLogoutCtrl logoutCtrl;
    Zorlo::GameEngine gameEngine;
    XTimerMgr timerMgr;
    ActionQueue mainThreadActions;
    Handle<Engine::SceneObject> bootObject;
    // Empty until DoGamePrepare; StartTask needs it, while StopTask checks for it.
    Handle<XBehaviour> gameEngineComponent;
    Action onGameStartup;
    const bool isLowMemoryDevice = XUtils::IsLowMemoryDeviceOnlyFromXInterface();
    bool isWeTest = false;
    bool isSDKLogin = true;
};

Framework& State() { return ProcessWide<Framework>(); }

}  // namespace

Zorlo::GameEngine& GameEngine() { return State().gameEngine; }
XTimerMgr& TimerMgr() { return State().timerMgr; }
XLogoutCtrl& LogoutCtrl() { return State().logoutCtrl; }

void DoGamePrepare(XBehaviour& engineComponent) {
    SetBootObject(engineComponent.Owner());
    State().gameEngineComponent = engineComponent;
    // Init comes last, so that code it reaches can already use bootObject and StartTask.
    LogoutCtrl().Init(engineComponent);
}

Handle<Engine::SceneObject> bootObject() { return State().bootObject; }
void SetBootObject(Handle<Engine::SceneObject> object) { State().bootObject = object; }

void AddModule(ILogout& module) { ModuleList::Instance().Add(module); }
void AddModule(std::shared_ptr<ILogout> module) { ModuleList::Instance().Add(std::move(module)); }
void RemoveModule(ILogout& module) { ModuleList::Instance().Remove(module); }
void DoPreload() { ModuleList::Instance().Preload(); }
void LogoutModulesOnlyFromEngine() { ModuleList::Instance().Logout(); }

bool isLogin() { return LogoutCtrl().isLogin(); }

void SetIsLogin(bool isLogin) {
    LogoutCtrl().SetIsLogin(isLogin);
    // Only a login moves the start-up on, by requesting the state after PrepareLogin. Setting
    // false leaves the machine alone.
    if (isLogin)
        GameEngine().DidLoginSucc();
}

int32_t loginHistory() { return LogoutCtrl().loginHistory(); }
LogoutReason logoutReason() { return LogoutCtrl().logoutReason(); }

bool needQuickLogin() {
    const LogoutReason reason = logoutReason();
    return reason == LogoutReason::TryReconnect || reason == LogoutReason::TestQuickRelogin;
}

void LogoutGame(LogoutReason reason) { LogoutCtrl().DoLogout(reason); }

bool isLowMemoryDevice() { return State().isLowMemoryDevice; }
bool isWeTest() { return State().isWeTest; }
void SetIsWeTest(bool isWeTest) { State().isWeTest = isWeTest; }
bool isSDKLogin() { return State().isSDKLogin; }
void SetIsSDKLogin(bool isSDKLogin) { State().isSDKLogin = isSDKLogin; }
Action& OnGameStartup() { return State().onGameStartup; }

void CTS() {
    constexpr int32_t kTestLoginPort = 10007;
    SetIsWeTest(true);
    GameConst& settings = GameConst::Current();
    // The host is copied now, so testLoginHost must be set before CTS is called.
    settings.LOGIN_SERVER_IP = settings.testLoginHost;
    settings.LOGIN_SERVER_PORT = kTestLoginPort;
    const int32_t number = MathX::Random(100, 9'999'999);
    // A number such as 4217 gives the account "quick_4217", stored as the preferred account name.
    PlayerPrefUtils::SetString(PlayerPrefUtils::ACCT_NAME, "quick_" + std::to_string(number));
}

bool IsMainThread() { return CurrentThreadId() == State().mainThreadId; }
void CallActionAtMainThread(Action action) { State().mainThreadActions.Append(std::move(action)); }
void RunMainThreadActions() { State().mainThreadActions.RunAll(); }

int64_t RuntimeMS() { return GameEngine().PastMS(); }
// Dividing one duration by another gives a plain count, here of whole milliseconds.
int64_t UnixMS() { return Engine::Time::GetClock().Now().time_since_epoch() / std::chrono::milliseconds(1); }

void Yield(int32_t frame, Action action) {
    // At 60 frames a second, 3 frames become 3 * 16 = 48 ms. The delay is fixed here, so a later
    // change of the frame rate does not alter it. The last argument is the number of runs.
    TimerMgr().AddTimer(frame * XDefine::DYNAMIC_MS_PER_RENDER_FRAME, std::move(action), 1);
}

void StartTask(Task task) { State().gameEngineComponent->StartTask(std::move(task)); }
// Linked into one task, so that each starts after the one before it has ended instead of all
// running side by side.
void StartTask(std::vector<Task> tasks) { StartTask(LinkTasks(std::move(tasks))); }

void StopTask(const Task& task) {
    // Looks the state up without making it, because a destructor may call this when the state or
    // the component is already gone.
    const Framework* framework = ExistingProcessWide<Framework>();
    if (framework && framework->gameEngineComponent)
        framework->gameEngineComponent->StopTask(task);
}

// The list is taken by value, so the coroutine owns it while suspended; a reference could outlive
// the caller's list. An empty list ends at once.
Task LinkTasks(std::vector<Task> tasks) {
    for (const Task& task : tasks)
        co_yield task;
}

}  // namespace Zorlo::XInterface
