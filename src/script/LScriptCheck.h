/// Waits that count a script's time: logic frames of 100 ms on the strict axis and during a solo, rendered
/// frames otherwise. A frame counts once if the wait is polled in it, and not at all if not. The first poll
/// counts its own frame, and the wait is over in the frame after enough has been counted.
///
/// A time-out of 0 or less never runs out. A wait whose script is gone is over.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>

#include "script/LScriptEnumerator.h"

namespace Zorlo {

class ILScript;

namespace LScriptCheck {

namespace Detail {

/// A wait's time-out, counted in the frames in which it is polled.
class WaitClock {
public:
    WaitClock(const ILScript& script, int32_t timeoutMS);

    /// Whether the time had run out before this poll; true once the script is gone.
    bool HasRunOut();

private:
    std::weak_ptr<const ILScript> m_script;  ///< Weak, because the script's tag holds the wait.
    const ILScript* m_scriptPtr;             ///< Read while m_script has not expired.
    int32_t m_timeoutMS;
    int32_t m_addupTimes = 0;
    int32_t m_lastFrame = -1;
};

template <class Condition>
class ConditionedWait {
public:
    ConditionedWait(WaitClock clock, Condition condition)
        : m_clock(std::move(clock)), m_condition(std::move(condition)) {}

    bool operator()() { return m_condition() || m_clock.HasRunOut(); }

private:
    WaitClock m_clock;
    Condition m_condition;
};

ScriptPool& PoolOf(const ILScript& script);

}  // namespace Detail

/// The callback, if there is one, runs in the poll that ends the wait.
LScriptEnumerator CreateWaitCheck(const ILScript& script, int32_t timeoutMS, Action onTimeoutCallback = {});
/// Also ends as soon as the condition holds.
LScriptEnumerator CreateTimerCheck(const ILScript& script, int32_t timeoutMS,
                                   LScriptEnumerator::CheckIsEnd condition);
/// The same, with the condition kept in the wait's own block.
template <std::invocable Condition>
requires(!std::same_as<Condition, LScriptEnumerator::CheckIsEnd>) LScriptEnumerator
    CreateTimerCheck(const ILScript& script, int32_t timeoutMS, Condition condition) {
    return LScriptEnumerator::Of(Detail::PoolOf(script), Detail::ConditionedWait<Condition>(
                                                             {script, timeoutMS}, std::move(condition)));
}

}  // namespace LScriptCheck

}  // namespace Zorlo
