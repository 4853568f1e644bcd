/// The handle of a wait, which the running tag polls until it is over. All copies share one stop flag.
#pragma once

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
        if (!wait || wait->bStop || !wait->funcCheckIsEnd)
            return false;
        if (wait->funcCheckIsEnd())
            wait->bStop = true;
        return !wait->bStop;
    }

    void SetStop() {
        if (m_wait)
            m_wait->bStop = true;
    }

    /// This copy no longer waits.
    void Reset() { m_wait = nullptr; }

private:
    struct Wait {
        CheckIsEnd funcCheckIsEnd;
        bool bStop;
    };

    std::shared_ptr<Wait> m_wait;
};

}  // namespace Zorlo
