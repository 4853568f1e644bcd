/// The arc of a jump or a lobbed bullet. Peers hash the positions, so the precision and the order of its
/// arithmetic have to stay.
#pragma once

#include "math/XVector3.h"

namespace Zorlo {

class Parabola {
public:
    Parabola(const XVector3& currPos, const XVector3& targetPos, int32_t riseHeight, int32_t timeoutMS);

    /// The position that long after the start. It goes on past the target.
    XVector3 operator()(int32_t elapsedMS) const;

private:
    XVector3 m_start;
    int32_t m_targetY;
    int32_t m_timeoutMS;
    XVector3 m_speed;   ///< At the start, in centimetres a second.
    int32_t m_gravity;  ///< The factor of the time squared.
};

}  // namespace Zorlo
