/*
 * Builds the polled waits that end on a script's time-out or on a condition. The factories pack a
 * clock, a callback and a condition, either of which may be empty, into one functor held in the
 * script's pool. A poll asks the condition first and the clock second, and the clock charges a
 * frame's length at most once.
 */
#include "script/LScriptCheck.h"

#include "battle/flow/holders/LHolder.h"
#include "math/XDefine.h"
#include "script/ILScript.h"

namespace Zorlo::LScriptCheck {

namespace {

struct Tick {
    int32_t frame;
    int32_t lengthMS;
};

Tick CurrentTick(const ILScript& script) {
    if (HasAnyFlag(script.timeAxis(), TimeAxis::StrictAxis | TimeAxis::SoloLazy))
        return {script.holder().Root().NowBigFrame(), XDefine::UNIT_MS_PER_FRAME};
    const LazyClock clock = script.holder().LazyTime();
    return {clock.frame, clock.stepMS};
}

class TimedCheck {
public:
    TimedCheck(const ILScript& script, int32_t timeoutMS, Action onTimeout,
               LScriptEnumerator::CheckIsEnd condition)
        : m_clock(script, timeoutMS), m_onTimeout(std::move(onTimeout)), m_condition(std::move(condition)) {}

    bool operator()() {
        // A condition that holds ends the wait without the time-out callback.
        if (m_condition && m_condition())
            return true;
        const bool isOver = m_clock.HasRunOut();
        // This also runs the callback when the script is gone, because the clock then answers
        // true.
        if (isOver && m_onTimeout)
            m_onTimeout();
        return isOver;
    }

private:
    Detail::WaitClock m_clock;
    Action m_onTimeout;
    LScriptEnumerator::CheckIsEnd m_condition;
};

}  // namespace

namespace Detail {

WaitClock::WaitClock(const ILScript& script, int32_t timeoutMS)
    : m_script(script.weak_from_this()), m_scriptPtr(&script), m_timeoutMS(timeoutMS) {}

// Reading the clock cannot end the script, so it needs no lock of its own.
bool WaitClock::HasRunOut() {
    if (m_script.expired())
        return true;
    const Tick tick = CurrentTick(*m_scriptPtr);
    // A repeated poll within one frame neither adds time nor ends the wait.
    if (std::exchange(m_lastFrame, tick.frame) == tick.frame)
        return false;
    // Tested before this frame is added: with a 250 ms limit and 100 ms frames the polls see 0,
    // 100, 200 and 300, so the fourth ends the wait.
    const bool isOver = m_timeoutMS > 0 && m_addupTimes >= m_timeoutMS;
    m_addupTimes += tick.lengthMS;
    return isOver;
}

ScriptPool& PoolOf(const ILScript& script) { return script.holder().ScriptPool(); }

}  // namespace Detail

LScriptEnumerator CreateWaitCheck(const ILScript& script, int32_t timeoutMS, Action onTimeoutCallback) {
    return LScriptEnumerator::Of(Detail::PoolOf(script),
                                 TimedCheck(script, timeoutMS, std::move(onTimeoutCallback), nullptr));
}

LScriptEnumerator CreateTimerCheck(const ILScript& script, int32_t timeoutMS,
                                   LScriptEnumerator::CheckIsEnd condition) {
    return LScriptEnumerator::Of(Detail::PoolOf(script),
                                 TimedCheck(script, timeoutMS, nullptr, std::move(condition)));
}

}  // namespace Zorlo::LScriptCheck
