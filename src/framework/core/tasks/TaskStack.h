/// One of XTaskMgr's tasks, at the bottom, with the tasks that it is waiting on above it.
#pragma once

#include "engine/tasks/Task.h"
#include "framework/core/containers/ActiveRuns.h"
#include "framework/core/containers/XStack.h"

namespace Zorlo {

class TaskStack final : public XStack<Task> {
public:
    ~TaskStack() override { DisposeTasks(); }

    /// Advances the top task until something pauses. A nested task starts at once, and its parent goes on
    /// in the step in which it ends. Nothing more is advanced after a Stop, or once `run` is interrupted.
    void DoTask(const ActiveRuns::Run& run);

    bool IsRunning() const { return m_isRunning; }
    bool IsStopped() const { return m_isStopped; }
    void Stop() { m_isStopped = true; }

    void Renew() override;
    /// Not while it is running: a task that has stopped itself still needs its frame.
    void Release() override;

private:
    bool AdvanceTop();
    void DisposeTasks();

    bool m_isRunning = false;
    bool m_isStopped = false;
};

}  // namespace Zorlo
