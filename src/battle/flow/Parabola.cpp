/*
 * Reduces start, target, rise and duration to whole-number speeds and a quadratic factor once,
 * then evaluates the position for any elapsed time.
 */
#include "battle/flow/Parabola.h"

#include "math/MathX.h"

namespace Zorlo {

namespace {

float Seconds(int32_t milliseconds) { return static_cast<float>(milliseconds) * 0.001f; }
int32_t Per(int32_t length, float time) { return MathX::FixToInt(static_cast<float>(length) / time); }

}  // namespace

Parabola::Parabola(const XVector3& currPos, const XVector3& targetPos, int32_t riseHeight, int32_t timeoutMS)
    : m_start(currPos), m_targetY(targetPos.y), m_timeoutMS(timeoutMS) {
    const float duration = Seconds(timeoutMS);
    // At half time the height is the start's plus riseHeight, whatever the target's. From 0 to 0
    // with a rise of 100 in 1000 ms, the speed is 400 and the factor -400, so 500 ms gives 200 -
    // 100 = 100.
    m_speed = {Per(targetPos.x - currPos.x, duration),
               Per(currPos.y + 4 * riseHeight - targetPos.y, duration),
               Per(targetPos.z - currPos.z, duration)};
    m_gravity = Per(2 * targetPos.y - 2 * currPos.y - 4 * riseHeight, duration * duration);
}

XVector3 Parabola::operator()(int32_t elapsedMS) const {
    const float t = Seconds(elapsedMS);
    const auto covered = [t](int32_t speed) { return t * static_cast<float>(speed); };
    const float height = t * covered(m_gravity) + covered(m_speed.y) + static_cast<float>(m_start.y);
    // Rounded speed and factor can miss the target's height, so the final moment takes it as
    // given.
    return {m_start.x + MathX::FixToInt(covered(m_speed.x)),
            elapsedMS == m_timeoutMS ? m_targetY : MathX::FixToInt(height),
            m_start.z + MathX::FixToInt(covered(m_speed.z))};
}

}  // namespace Zorlo
