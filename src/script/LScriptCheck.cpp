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
        : m_script(script.weak_from_this()),
          m_onTimeout(std::move(onTimeout)),
          m_condition(std::move(condition)),
          m_timeoutMS(timeoutMS) {}

    bool operator()() {
        if (m_condition && m_condition())
            return true;
        const std::shared_ptr<const ILScript> script = m_script.lock();
        if (!script)
            return true;
        const bool isOver = Count(CurrentTick(*script));
        if (isOver && m_onTimeout)
            m_onTimeout();
        return isOver;
    }

private:
    /// Whether the time had run out before this tick.
    bool Count(Tick tick) {
        if (std::exchange(m_lastFrame, tick.frame) == tick.frame)
            return false;
        const bool isOver = m_timeoutMS > 0 && m_addupTimes >= m_timeoutMS;
        m_addupTimes += tick.lengthMS;
        return isOver;
    }

    std::weak_ptr<const ILScript> m_script;  ///< Weak, because the script's tag holds the wait.
    Action m_onTimeout;
    LScriptEnumerator::CheckIsEnd m_condition;
    int32_t m_timeoutMS;
    int32_t m_addupTimes = 0;
    int32_t m_lastFrame = -1;
};

}  // namespace

LScriptEnumerator CreateWaitCheck(const ILScript& script, int32_t timeoutMS, Action onTimeoutCallback) {
    return LScriptEnumerator::Of(script.holder().ScriptPool(),
                                 TimedCheck(script, timeoutMS, std::move(onTimeoutCallback), nullptr));
}

LScriptEnumerator CreateTimerCheck(const ILScript& script, int32_t timeoutMS,
                                   LScriptEnumerator::CheckIsEnd condition) {
    return LScriptEnumerator::Of(script.holder().ScriptPool(),
                                 TimedCheck(script, timeoutMS, nullptr, std::move(condition)));
}

}  // namespace Zorlo::LScriptCheck
