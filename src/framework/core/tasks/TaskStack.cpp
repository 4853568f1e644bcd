#include "framework/core/tasks/TaskStack.h"

#include "engine/base/ScopeExit.h"
#include "engine/platform/Log.h"

namespace Zorlo {

void TaskStack::DoTask(const ActiveRuns::Run& run) {
    m_isRunning = true;
    const ScopeExit endStep([this] { m_isRunning = false; });
    while (count() > 0 && !m_isStopped && !run.IsInterrupted()) {
        if (!AdvanceTop()) {
            Pop();
            continue;
        }
        const Wait wait = Peek()->Current();
        if (!wait.NestedTask() || wait.NestedTask() == Peek())
            return;
        Push(wait.NestedTask());
    }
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
    m_isStopped = false;
    XStack::Renew();
}

void TaskStack::Release() {
    DisposeTasks();
    XStack::Release();
}

void TaskStack::DisposeTasks() {
    while (count() > 0)
        Engine::Guarded([this] { Pop()->Dispose(); });
}

}  // namespace Zorlo
