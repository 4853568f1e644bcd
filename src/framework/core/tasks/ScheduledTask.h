/// What XTaskMgr keeps under a key and advances once a pass: a TaskStack, which runs any task with those
/// nested in it, or an owner's own routine that never nests one and so needs no stack.
#pragma once

#include <utility>

#include "engine/base/ScopeExit.h"
#include "framework/core/containers/ActiveRuns.h"

namespace Zorlo {

class ScheduledTask {
public:
    ScheduledTask() = default;
    ScheduledTask(const ScheduledTask&) = delete;
    ScheduledTask& operator=(const ScheduledTask&) = delete;
    virtual ~ScheduledTask() = default;

    /// Advances it until something pauses: true while it still waits, false once it has finished. An error
    /// that escapes has finished it too. Nothing more is advanced after a Stop, or once `run` is interrupted.
    bool Step(const ActiveRuns::Run& run) {
        m_isRunning = true;
        const ScopeExit endStep([this] { m_isRunning = false; });
        return Advance(run);
    }

    bool IsRunning() const { return m_isRunning; }
    bool IsStopped() const { return m_isStopped; }
    void Stop() {
        if (!std::exchange(m_isStopped, true))
            OnStopped();
    }

protected:
    virtual bool Advance(const ActiveRuns::Run& run) = 0;
    /// Told once, by its first Stop. The task may be in the middle of its own step.
    virtual void OnStopped() {}
    /// For a store that renews it.
    void ClearStop() { m_isStopped = false; }

private:
    bool m_isRunning = false;
    bool m_isStopped = false;
};

}  // namespace Zorlo
