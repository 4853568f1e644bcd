/*
 * Runs the engine's parts in a fixed order for each frame, and handles pause, quit and teardown.
 * The quit request and the drawing delegate are kept as process-wide state, which these free
 * functions share and which Shutdown clears last.
 */
#include "engine/Loop.h"

#include "engine/base/ProcessWide.h"
#include "engine/graphics/RendererVisibility.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Time.h"
#include "engine/resources/LoadOperation.h"
#include "engine/scene/ObjectMessages.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Schedule.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/tween/TweenRunner.h"

namespace Zorlo::Engine::Loop {

namespace {

struct QuitRequest {
    // Atomic because the request may come from a thread other than the one that polls it.
    std::atomic<bool> isMade = false;
};

struct FrameDraw {
    Delegate<void()> draw;
};

void Draw() {
    const Delegate<void()>& draw = ProcessWide<FrameDraw>().draw;
    if (!draw)
        return;
    // A std::exception from the drawing ends here, so the rest of Step, destructions and saving
    // included, still runs.
    try {
        draw();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace

void Step() {
    Schedule& schedule = Schedule::Instance();
    TaskRunner& tasks = TaskRunner::Instance();

    Time::BeginFrame();
    LoadOperation::RunPending();
    ObjectMessages::Deliver();
    schedule.RunStarts();
    schedule.RunUpdates();
    schedule.RunDelayedCalls();
    tasks.RunAfterUpdates();
    TweenRunner::Instance().RunFrame();
    // A second pass, so that starts that fell due during the updates, delayed calls, tasks or
    // tweens come before the late updates.
    schedule.RunStarts();
    schedule.RunLateUpdates();
    Draw();
    RendererVisibility::SendNotices();
    tasks.RunAtEndOfFrame();
    schedule.RunDestructions();
    Object::FreeDestroyed();
    Preferences::Save();
}

void SetFrameDraw(Delegate<void()> draw) { ProcessWide<FrameDraw>().draw = std::move(draw); }

void NotifyPause(bool isPause) {
    Schedule::NotifyPause(isPause);
    Preferences::Save();
}

void RequestQuit() { ProcessWide<QuitRequest>().isMade = true; }
bool IsQuitRequested() { return ProcessWide<QuitRequest>().isMade; }

void Quit() { Schedule::NotifyQuit(); }

void Shutdown() {
    TaskRunner::Instance().StopAll();
    for (const Handle<SceneObject> root : Scene::Roots()) {
        // Destroying one root can destroy another in this list, so each handle is tested just
        // before its use.
        if (root)
            root->DestroyNow();
    }
    Object::FreeDestroyed();
    Preferences::Save();
    ResetProcessWideState();
}

}  // namespace Zorlo::Engine::Loop
