/// A bridge: a rectangle on the ground, in centimetres. Left is the smaller x, top the larger z.
#pragma once

#include "math/XVector2.h"

namespace Zorlo {

class XRect {
public:
    XRect(const XVector2& lt, const XVector2& lb, const XVector2& rb, const XVector2& rt);

    XVector3 center() const { return m_center; }
    int32_t GetXSize() const;
    /// Where to head for in order to cross: the bridge's centre, and once on the bridge the target.
    XVector3 nextPos(const XVector3& curPos, const XVector3& targetPos) const;
    std::string ToString() const;

private:
    XVector3 m_LT;
    XVector3 m_LB;
    XVector3 m_RT;
    XVector3 m_RB;
    XVector3 m_center;
};

}  // namespace Zorlo
