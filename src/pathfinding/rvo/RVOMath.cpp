#include "pathfinding/rvo/RVOMath.h"

#include <fmt/format.h>

namespace Zorlo::RVO {

std::string Vector2::ToString() const { return fmt::format("({},{})", m_x.ToString(), m_y.ToString()); }

// c is projected on the line through the segment; a projection outside it falls back to the nearer end.
Fix64 RVOMath::distSqPointLineSegment(const Vector2& a, const Vector2& b, const Vector2& c) {
    const Vector2 segment = b - a;
    const Fix64 lengthSq = absSq(segment);
    if (lengthSq == Fix64::Zero)
        return absSq(c - a);
    const Fix64 along = ((c - a) * segment) / lengthSq;
    if (along < Fix64::Zero)
        return absSq(c - a);
    if (along > Fix64::One)
        return absSq(c - b);
    return absSq(c - (a + along * segment));
}

}  // namespace Zorlo::RVO
