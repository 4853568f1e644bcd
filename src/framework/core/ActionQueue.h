/// Work that any thread leaves for the main thread.
#pragma once

#include <mutex>
#include <vector>

#include "engine/base/Delegate.h"

namespace Zorlo {

class ActionQueue {
public:
    void Append(Action action);

    /// Runs what has been appended so far, in order and outside the lock; what is appended meanwhile waits
    /// for the next call. An error reaches the caller, and the actions behind it wait for the next call too.
    void RunAll();

private:
    std::mutex m_lock;
    std::vector<Action> m_waiting;
};

}  // namespace Zorlo
