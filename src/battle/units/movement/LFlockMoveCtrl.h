/// Walks a unit as a member of its army's flock: its boid steers for the target and keeps apart from the
/// others, and the unit goes where the boid goes.
#pragma once

#include <memory>

#include "battle/units/movement/LPathMoveCtrl.h"

namespace Zorlo {

class XBoid;
class XFlock;

class LFlockMoveCtrl final : public LPathMoveCtrl {
public:
    using LPathMoveCtrl::LPathMoveCtrl;
    ~LFlockMoveCtrl() override;

    /// Without a flock the unit has no boid and stands.
    void Init(LFightObject& ownerObj, const std::shared_ptr<XFlock>& flock, int32_t memberIndex);

    void Destroy() override;
    void ReleaseOnReplace() override { DropBoid(); }
    bool ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos, int32_t speed,
                       int32_t minDistanceCM, LFightObject& ownerObj, LFightObject* targetObj) override;
    bool OnRun(int32_t deltaTimeMS, LFightObject& ownerObj) override;
    int32_t GetPathKey(const XVector3& /*targetPos*/) override { return kPathlessKey; }

    /// Always stops, and where it is.
    bool TryStopMoving(const XVector3& endPos, int32_t objectKey);

    const std::shared_ptr<XBoid>& Boid() const { return m_boid; }
    int32_t GetFlockId() const { return m_flockId; }

private:
    void DropBoid();

    std::shared_ptr<XBoid> m_boid;
    int32_t m_flockId = 0;
    std::shared_ptr<XFlock> m_flock;
    int32_t m_memberIndex = 0;
};

}  // namespace Zorlo
