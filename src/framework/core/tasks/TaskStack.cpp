/*
 * Runs nested tasks as a stack: the top one advances, a task it waits on is pushed above it, and a
 * finished one is popped so that its parent resumes.
 */
#include "framework/core/tasks/TaskStack.h"

#include "engine/platform/Log.h"

namespace Zorlo {

bool TaskStack::Advance(const ActiveRuns::Run& run) {
    while (count() > 0 && !IsStopped() && !run.IsInterrupted()) {
        if (!AdvanceTop()) {
            Pop();
            continue;
        }
        const Wait wait = Peek()->Current();
        // A task that names itself as its wait pauses here instead of being pushed onto itself.
        if (!wait.NestedTask() || wait.NestedTask() == Peek())
            break;
        Push(wait.NestedTask());
    }
    return count() > 0;
}

// A task that throws has finished; its parent goes on in the next step.
bool TaskStack::AdvanceTop() {
    try {
        return Peek()->MoveNext();
    } catch (...) {
        Pop();
        throw;
    }
}

void TaskStack::Renew() {
    ClearStop();
    XStack::Renew();
}

void TaskStack::Release() {
    DisposeTasks();
    XStack::Release();
}

void TaskStack::DisposeTasks() {
    // Pop comes before Dispose, so the stack shrinks even if Dispose throws.
    while (count() > 0)
        Engine::Guarded([this] { Pop()->Dispose(); });
}

}  // namespace Zorlo
