#include "battle/units/movement/LBazierMoveCtrl.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"

namespace Zorlo {

namespace {

// How far a control point may be shifted either way, in centimetres.
constexpr int32_t kMostShiftXY = 20;
constexpr int32_t kMostShiftZ = 4;
constexpr int32_t kLeastControlHeight = 1;

XVector3 AboveGround(XVector3 point) {
    point.y = MathX::Max(point.y, kLeastControlHeight);
    return point;
}

}  // namespace

void LBazierMoveCtrl::Reset(int32_t totalTimeMS, const XVector3& startPos, const XVector3& endPos) {
    const XVector3 third = (endPos - startPos) / 3;
    m_p0 = startPos;
    m_p1 = AboveGround(startPos + (third + DrawShift()));
    m_p2 = AboveGround(endPos - (third + DrawShift()));
    m_p3 = endPos;
    m_totalTime = totalTimeMS;
    m_escapeTime = 0;
    m_state = LMoveCtrlState::STATE_RUNNING;
}

XVector3 LBazierMoveCtrl::DrawShift() const {
    LRandom& random = m_holder.Core().Random();
    const int32_t x = random.Range(-kMostShiftXY, kMostShiftXY);
    const int32_t y = random.Range(-kMostShiftXY, kMostShiftXY);
    const int32_t z = random.Range(-kMostShiftZ, kMostShiftZ);
    return {x, y, z};
}

bool LBazierMoveCtrl::OnRun(int32_t deltaTimeMS) {
    if (!IsRunning())
        return false;
    m_escapeTime += deltaTimeMS;
    m_currPos = CalBazierPos(static_cast<float>(m_escapeTime) / static_cast<float>(m_totalTime));
    if (m_escapeTime >= m_totalTime)
        m_state = LMoveCtrlState::STATE_RUNEND;
    return true;
}

// Peers hash the result: the weights have to be multiplied out in this order, and each term truncated alone.
XVector3 LBazierMoveCtrl::CalBazierPos(float t) const {
    const float u = 1 - t;
    const float t2 = t * t;
    const float u2 = u * u;
    return m_p0 * (u * u2) + m_p1 * ((u2 * 3) * t) + m_p2 * (t2 * (u * 3)) + m_p3 * (t2 * t);
}

}  // namespace Zorlo
