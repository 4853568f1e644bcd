/// Keeps a battle's scripts from overflowing the stack, however they start and stop one another. It counts
/// levels instead of measuring bytes, so that every machine refuses the same start.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <string_view>

#include "engine/base/Delegate.h"
#include "script/values/LRVHeap.h"

namespace Zorlo {

class ILScriptMgr;

class ScriptLimits {
public:
    /// A statement inside another takes one level, and the start of a tag or of a script takes this many.
    static constexpr int32_t kLevelsPerStart = 5;
    /// Enough for some 200 ordinary tags that call one another, in half of an 8 MB stack under the
    /// sanitizers.
    static constexpr int32_t kMaxLevels = 2048;

    static constexpr std::string_view kTooDeep = "scripts are nested too deeply";
    static constexpr std::string_view kOutOfWork = "scripts have used up their work budget";

    /// Takes levels for as long as it lives.
    class Nesting {
    public:
        Nesting(ScriptLimits& limits, int32_t levels) : m_limits(limits), m_levels(levels) {
            limits.m_levels += levels;
        }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        ~Nesting() {
            m_limits.m_levels -= m_levels;
            if (m_limits.m_levels == 0)
                m_limits.m_isUnwinding = false;
        }

    private:
        ScriptLimits& m_limits;
        int32_t m_levels;
        /// The script's calls hold slots of the thread's pool, which any battle's end would otherwise clear.
        LRVHeap::Use m_poolUse;
    };

    /// Why a start that needs so many levels must not happen; empty when it may. After one that was too deep
    /// all are refused until the outermost script returns, or a recursion that forks would never unwind.
    std::string_view Refusal(int32_t levels);

    /// Stops a parent's child script now. Only far down a chain of such stops does it wait until the
    /// outermost one has returned.
    void StopChild(ILScriptMgr& scripts, int32_t scriptKey);

    // A step has no bound on its length: two tags that queue each other never let it end. Whoever runs
    // scripts that nobody has checked, as a fuzzer does, sets one. Each start and each element of a loop
    // counts as 1.

    void SetWorkBudget(int64_t work) { m_workLeft = work; }
    /// False once the budget is used up.
    bool Spend(int32_t work) { return (m_workLeft -= work) >= 0; }

private:
    int32_t m_levels = 0;
    bool m_isUnwinding = false;
    int32_t m_nestedStops = 0;
    struct ChildStop {
        ILScriptMgr* scripts;
        int32_t scriptKey;
    };

    std::deque<ChildStop> m_waitingStops;
    int64_t m_workLeft = std::numeric_limits<int64_t>::max();
};

}  // namespace Zorlo
