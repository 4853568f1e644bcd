/*
 * Drives an integer from a begin value toward an end value over successive runs. Start chooses the
 * mode: a positive time-out adds a countdown that ends the tween, otherwise the end comes from
 * CalcuateNewValue in the subclass. OnRun advances the elapsed time first, because the value
 * handed to the callback is computed from it.
 */
#include "battle/units/movement/LBaseTween.h"

#include "battle/flow/holders/LHolder.h"
#include "math/MathX.h"

namespace Zorlo {

void LBaseTween::Start(int32_t beginValue, int32_t endValue, int32_t speed, int32_t timeOutMS,
                       Callback callback) {
    m_beginValue = beginValue;
    m_endValue = endValue;
    m_speed = speed;
    m_intervalCallback = std::move(callback);
    m_pastTimeMS = 0;
    m_calcType = timeOutMS > 0 ? CalcType::Timeout : CalcType::Speed;
    if (m_calcType == CalcType::Timeout) {
        m_leftTimeMS = timeOutMS;
        // Going from 0 to 900 in 300 ms gives 3 units per millisecond. The sign is dropped, so a
        // subclass has to take the direction from the two end values.
        m_speed = MathX::AbsToInt(static_cast<float>(endValue - beginValue) / static_cast<float>(timeOutMS));
    }
    m_state = LTweenState::STATE_RUNNING;
}

bool LBaseTween::OnRun(int32_t deltaTimeMS) {
    if (!IsRunning())
        return false;
    m_pastTimeMS += deltaTimeMS;
    if (m_calcType == CalcType::Speed) {
        DoCallback();
        return IsRunning();
    }

    // The time-out counts frames, however long they are said to be.
    m_leftTimeMS -= m_holder.SyncIntervalMS();
    DoCallback();
    if (m_leftTimeMS <= 0)
        m_state = LTweenState::STATE_END;
    return IsRunning();
}

void LBaseTween::UpdateEndValue(int32_t endValue) {
    if (m_calcType == CalcType::Speed)
        m_endValue = endValue;
}

void LBaseTween::Destroy() {
    m_state = LTweenState::STATE_NONE;
    m_intervalCallback = nullptr;
}

void LBaseTween::DoCallback() {
    if (m_intervalCallback)
        m_intervalCallback(CalcuateNewValue());
}

}  // namespace Zorlo
