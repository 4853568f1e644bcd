/// The framework's facade. It sets itself up at first use, and takes the thread that does so for the main
/// thread. Its steps that drive the whole client are in framework/app.
#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"
#include "framework/core/facades/XBehaviour.h"
#include "framework/core/facades/XObject.h"
#include "framework/core/modules/LogoutReason.h"

namespace Zorlo {

class GameEngine;
class ILogout;
class NetworkMgr;
class XLogoutCtrl;
class XTimerMgr;

namespace XInterface {

Zorlo::GameEngine& GameEngine();
/// The process's one, made at first use. It lives in the network layer, which defines this.
Zorlo::NetworkMgr& NetworkMgr();
XTimerMgr& TimerMgr();
XLogoutCtrl& LogoutCtrl();

// The boot object: kept alive across scene loads and logouts.

/// `engineComponent` runs every task that is started here, and its owner becomes the boot object.
void DoGamePrepare(XBehaviour& engineComponent);
Handle<Engine::SceneObject> bootObject();
void SetBootObject(Handle<Engine::SceneObject> object);

/// The boot object's T, added if it has none. Empty without a boot object.
template <class T>
Handle<T> AddComponent() {
    return XBehaviour::Add<T>(bootObject());
}

template <class T>
void DestroyComponent() {
    if (const Handle<Engine::SceneObject> boot = bootObject())
        XObject::Destroy(boot->GetComponent<T>());
}

// Modules.

void AddModule(ILogout& module);
/// The list keeps this one alive.
void AddModule(std::shared_ptr<ILogout> module);
void RemoveModule(ILogout& module);
void DoPreload();
void LogoutModulesOnlyFromEngine();

// The login. Any thread may read these, and ask for a logout.

bool isLogin();
/// True counts a login and moves the start-up on, each time it is set.
void SetIsLogin(bool isLogin);
/// Logins since the last cold start or reload: above 0, a restart keeps what is loaded.
int32_t loginHistory();
LogoutReason logoutReason();
bool needQuickLogin();
void LogoutGame(LogoutReason reason);
/// The player's quit: the analytics are flushed and the platform is asked to end the application, which
/// quits in good order. framework/app, which knows the platform, defines this.
void QuitApplication();

// Switches.

bool isLowMemoryDevice();
bool isWeTest();
void SetIsWeTest(bool isWeTest);
bool isSDKLogin();
void SetIsSDKLogin(bool isSDKLogin);
/// Runs, if set, each time the start-up reaches the login.
Action& OnGameStartup();
/// Prepares an automated test: the test login server and a random account.
void CTS();

// The main thread.

bool IsMainThread();
/// Any thread: the action runs on the main thread, at the frame's next hand-off.
void CallActionAtMainThread(Action action);
void RunMainThreadActions();

// Time.

int64_t RuntimeMS();
int64_t UnixMS();
/// Calls `action` once, after the time that so many frames take at the current frame rate.
void Yield(int32_t frame, Action action);

// Tasks. A logout stops them all.

/// Runs the first step before it returns. Throws NullError before DoGamePrepare.
void StartTask(Task task);
void StartTask(std::vector<Task> tasks);
/// Safe in a destructor: once the boot object is gone, so are the tasks.
void StopTask(const Task& task);
/// One task that runs the given ones in turn.
Task LinkTasks(std::vector<Task> tasks);

}  // namespace XInterface

}  // namespace Zorlo
