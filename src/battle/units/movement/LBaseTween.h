/// An integer that runs from one value toward another, and reports each new value once per run.
#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"

namespace Zorlo {

class LHolder;

ZORLO_ENUM(LTweenState, STATE_NONE = 0, STATE_RUNNING = 1, STATE_END = 2);
ZORLO_ENUM(LTweenCalcType, Speed = 0, Timeout = 1);

class LBaseTween {
public:
    using CalcType = LTweenCalcType;
    using Callback = Delegate<void(int32_t)>;

    explicit LBaseTween(LHolder& holder) : m_holder(holder) {}
    virtual ~LBaseTween() = default;

    /// The speed is in units per millisecond. A positive time-out replaces it by the whole number of units
    /// per millisecond that the change needs, which is 0 for a change smaller than the time-out.
    void Start(int32_t beginValue, int32_t endValue, int32_t speed, int32_t timeOutMS, Callback callback);
    /// True while it is still running. The callback may call Start or Destroy, but must not free the tween.
    bool OnRun(int32_t deltaTimeMS);
    /// Ignored by a tween with a time-out.
    void UpdateEndValue(int32_t endValue);
    void Destroy();

    LTweenState state() const { return m_state; }
    bool IsRunning() const { return m_state == LTweenState::STATE_RUNNING; }

    /// Without a callback no value is computed, so only a time-out ends the tween.
    virtual void DoCallback();
    /// The value for the time that has passed. Ends the tween when that is the end value.
    virtual int32_t CalcuateNewValue() = 0;

protected:
    int32_t m_pastTimeMS = 0;
    int32_t m_beginValue = 0;
    int32_t m_endValue = 0;
    int32_t m_speed = 0;
    LTweenState m_state = LTweenState::STATE_NONE;

private:
    LHolder& m_holder;
    CalcType m_calcType = CalcType::Speed;
    int32_t m_leftTimeMS = 0;
    Callback m_intervalCallback;
};

}  // namespace Zorlo
