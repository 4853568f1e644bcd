/// The handle of a wait, which the running tag polls until it is over. All copies share one stop flag.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/Delegate.h"
#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

class LScriptEnumerator {
public:
    /// Answers true once the wait is over.
    using CheckIsEnd = Delegate<bool()>;

    LScriptEnumerator() = default;
    explicit LScriptEnumerator(CheckIsEnd funcCheckIsEnd, bool bStop = false)
        : m_wait(std::make_shared<Wait>(Wait{std::move(funcCheckIsEnd), bStop})) {}

    /// A wait on `check`, which answers as CheckIsEnd does; the wait and the check share one block of the
    /// pool.
    template <class Check>
    static LScriptEnumerator Of(ScriptPool& pool, Check check) {
        std::shared_ptr<CheckedWait<Check>> wait = pool.Make<CheckedWait<Check>>(std::move(check));
        wait->funcCheckIsEnd = CheckIsEnd::OfMethod<&Check::operator()>(wait->check);
        LScriptEnumerator handle;
        handle.m_wait = std::move(wait);
        return handle;
    }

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

    template <class Check>
    struct CheckedWait : Wait {
        explicit CheckedWait(Check check) : Wait{nullptr, false}, check(std::move(check)) {}

        Check check;
    };

    std::shared_ptr<Wait> m_wait;
    bool m_bReset = false;
};

}  // namespace Zorlo
