/// A straight run at constant speed toward a point, which may follow a unit: a bullet's flight.
#pragma once

#include <memory>

#include "battle/units/movement/LMoveCtrl.h"

namespace Zorlo {

class LBaseObject;

class LDirectMoveCtrl final : public LMoveCtrl {
public:
    explicit LDirectMoveCtrl(LHolder& holder) : LMoveCtrl(holder, XVector3::undefined) {}

    void Reset();
    void Destroy() {}

    /// A hero or a monster that is hit at its attach points is followed while it lives. The run ends on the
    /// aim point itself, whatever the minimum distance. The sign of the speed is ignored.
    void DirectMoveTo(const XVector3& beginPos, const XVector3& targetPos, int32_t speed,
                      int32_t minDistanceCM, LBaseObject* atkTarget);
    void UpdateTargetPos(const XVector3& targetPos) { m_targetPos = targetPos; }
    void UpdateSpeed(int32_t speed) { m_speed = speed; }

    /// False when it is not running. The end is reported one run after the aim point was reached.
    bool OnRun(int32_t deltaTimeMS);

private:
    XVector3 AimPoint() const;

    int32_t m_speed = 0;
    XVector3 m_targetPos = XVector3::undefined;
    std::shared_ptr<LBaseObject> m_followedObj;
    bool m_runEnd = false;
};

}  // namespace Zorlo
