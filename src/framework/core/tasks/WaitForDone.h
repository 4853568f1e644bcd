/// What a task hands out to wait until somebody else says that the work is done, or until a time-out.
#pragma once

#include <atomic>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/tasks/Task.h"

namespace Zorlo {

class WaitForDone : public IWaitCondition {
public:
    using TimeoutHandler = Delegate<void(WaitForDone&)>;

    WaitForDone() = default;
    /// `timeout` is in seconds of real time from now. `onTimeout` may be empty.
    WaitForDone(int32_t timeout, TimeoutHandler onTimeout);

    bool keepWaiting() override;

    /// Any thread may call it; the waiting task sees whatever that thread wrote before.
    void Done() { m_isDone = true; }
    /// Waits again, with the whole time-out.
    void ReSet();

    bool IsDone() const { return m_isDone; }
    bool IsTimeout() const { return m_isTimeout; }

    std::string ID;  ///< For the owner's use.

private:
    TimeoutHandler m_onTimeout;
    float m_creatTime = 0;
    int32_t m_timeout = 0;
    std::atomic<bool> m_isDone = false;
    bool m_isTimeout = false;
    bool m_isUseTimeOut = false;
};

}  // namespace Zorlo
