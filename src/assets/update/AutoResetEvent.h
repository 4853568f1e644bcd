/// A signal that wakes one waiter and then resets itself. A signal given while nobody waits is kept for the
/// next wait, so a waiter that looks, finds nothing to do and then waits misses no signal given in between.
/// Any thread may use it.
#pragma once

#include <condition_variable>
#include <mutex>

namespace Zorlo {

class AutoResetEvent {
public:
    void Set() {
        {
            const std::scoped_lock lock(m_lock);
            m_isSet = true;
        }
        m_signalled.notify_one();
    }

    void Reset() {
        const std::scoped_lock lock(m_lock);
        m_isSet = false;
    }

    /// Returns once the event is set, and resets it.
    void Wait() {
        std::unique_lock lock(m_lock);
        m_signalled.wait(lock, [this] { return m_isSet; });
        m_isSet = false;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_signalled;
    bool m_isSet = false;
};

}  // namespace Zorlo
