/// A flight along a cubic Bezier curve whose control points are shifted at random.
#pragma once

#include "battle/units/movement/LMoveCtrl.h"

namespace Zorlo {

class LBazierMoveCtrl final : public LMoveCtrl {
public:
    explicit LBazierMoveCtrl(LHolder& holder) : LMoveCtrl(holder, XVector3::zero) {}

    /// Starts a flight, at the cost of six draws from the battle's generator.
    void Reset(int32_t totalTimeMS, const XVector3& startPos, const XVector3& endPos);
    /// False when it is not running. A last run that overshoots the time also overshoots the end point.
    bool OnRun(int32_t deltaTimeMS);
    /// t is not clamped.
    XVector3 CalBazierPos(float t) const;

private:
    XVector3 DrawShift() const;

    XVector3 m_p0;
    XVector3 m_p1;
    XVector3 m_p2;
    XVector3 m_p3;
    int32_t m_totalTime = 0;
    int32_t m_escapeTime = 0;
};

}  // namespace Zorlo
