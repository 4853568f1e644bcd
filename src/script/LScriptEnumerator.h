/// The handle of a wait, which the running tag polls until it is over. All copies share one stop flag.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/Delegate.h"

namespace Zorlo {

class LScriptEnumerator {
public:
    /// Answers true once the wait is over.
    using CheckIsEnd = Delegate<bool()>;

    LScriptEnumerator() = default;
    explicit LScriptEnumerator(CheckIsEnd funcCheckIsEnd, bool bStop = false)
        : m_wait(std::make_shared<Wait>(Wait{std::move(funcCheckIsEnd), bStop})) {}

    /// True while the wait goes on. The check may destroy this handle.
    bool Poll() {
        const std::shared_ptr<Wait> wait = m_wait;
        if (!wait || wait->bStop || m_bReset || !wait->funcCheckIsEnd)
            return false;
        if (wait->funcCheckIsEnd())
            wait->bStop = true;
        return !wait->bStop;
    }

    void SetStop() {
        if (m_wait)
            m_wait->bStop = true;
    }

    /// This copy no longer waits; it still shares the stop flag, so stopping it stops the other copies.
    void Reset() { m_bReset = true; }

    /// A wait hands out no value while it goes on.
    std::nullptr_t Current() const { return nullptr; }
    /// The handle itself: a copy that shares the wait.
    LScriptEnumerator GetEnumerator() const { return *this; }

private:
    struct Wait {
        CheckIsEnd funcCheckIsEnd;
        bool bStop;
    };

    std::shared_ptr<Wait> m_wait;
    bool m_bReset = false;
};

}  // namespace Zorlo
