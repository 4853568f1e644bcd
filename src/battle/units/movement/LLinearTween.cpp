/*
 * Computes the value from the total elapsed time, so no rounding builds up: 100 toward 40 at 2 per
 * millisecond gives 60 after 20 ms, and ends at 40 after 30.
 */
#include "battle/units/movement/LLinearTween.h"

namespace Zorlo {

int32_t LLinearTween::CalcuateNewValue() {
    const int32_t step = m_pastTimeMS * m_speed;
    if (m_beginValue > m_endValue && m_beginValue - step > m_endValue)
        return m_beginValue - step;
    if (m_beginValue < m_endValue && m_beginValue + step < m_endValue)
        return m_beginValue + step;
    m_state = LTweenState::STATE_END;
    return m_endValue;
}

}  // namespace Zorlo
