/// One of XTaskMgr's tasks, at the bottom, with the tasks that it is waiting on above it.
#pragma once

#include "engine/tasks/Task.h"
#include "framework/core/containers/XStack.h"
#include "framework/core/tasks/ScheduledTask.h"

namespace Zorlo {

class TaskStack final : public XStack<Task>, public ScheduledTask {
public:
    ~TaskStack() override { DisposeTasks(); }

    void Renew() override;
    /// Not while it is running: a task that has stopped itself still needs its frame.
    void Release() override;

private:
    /// Advances the top task until something pauses. A nested task starts at once, and its parent goes on
    /// in the step in which it ends.
    bool Advance(const ActiveRuns::Run& run) override;
    bool AdvanceTop();
    void DisposeTasks();
};

}  // namespace Zorlo
