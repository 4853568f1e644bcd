/*
 * Stores a bridge's corners with their average as the centre, and tells a unit whether to head for
 * that centre or straight for its target.
 */
#include "pathfinding/XRect.h"

namespace Zorlo {

XRect::XRect(const XVector2& lt, const XVector2& lb, const XVector2& rb, const XVector2& rt)
    : m_LT(lt), m_LB(lb), m_RT(rt), m_RB(rb), m_center((lt + lb + rb + rt) / 4) {}

int32_t XRect::GetXSize() const {
    return MathX::Max(MathX::Abs(m_LT.x - m_RT.x), MathX::Abs(m_LB.x - m_RB.x));
}

XVector3 XRect::nextPos(const XVector3& curPos, const XVector3& targetPos) const {
    // A position exactly on an edge counts as on the bridge.
    const bool isOutside = curPos.x < m_LT.x || curPos.x > m_RT.x || curPos.z > m_LT.z || curPos.z < m_LB.z;
    return isOutside ? m_center : targetPos;
}

std::string XRect::ToString() const { return m_LT.ToString() + "-" + m_RB.ToString(); }

}  // namespace Zorlo
