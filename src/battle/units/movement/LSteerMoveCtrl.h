/// Sets off toward the target, and then steers with the monsters of its side that it has in range.
#pragma once

#include "battle/units/movement/LPathMoveCtrl.h"

namespace Zorlo {

class LSteerMoveCtrl : public LPathMoveCtrl {
public:
    using LPathMoveCtrl::LPathMoveCtrl;

    void Reset(bool bDeath) override;
    bool ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos, int32_t speed,
                       int32_t minDistanceCM, LFightObject& ownerObj, LFightObject* targetObj) override;
    bool OnRun(int32_t deltaTimeMS, LFightObject& ownerObj) override;
    int32_t GetPathKey(const XVector3& /*targetPos*/) override { return kPathlessKey; }

    /// Always stops, and where it is.
    bool TryStopMoving(const XVector3& endPos, int32_t objectKey);

private:
    void SteerWithNeighbours(const LFightObject& ownerObj);
};

/// No path-find type selects it. It moves exactly as the steering mover does.
class LFollowMoveCtrl final : public LSteerMoveCtrl {
public:
    using LSteerMoveCtrl::LSteerMoveCtrl;
};

}  // namespace Zorlo
