/// The heroes' lane walk: along x to the army's line, whatever the target's x, and along z to within the
/// minimum distance of the target. Each axis covers a full step per frame.
#pragma once

#include <memory>

#include "battle/units/movement/LPathMoveCtrl.h"

namespace Zorlo {

class LStraightMoveCtrl final : public LPathMoveCtrl {
public:
    using LPathMoveCtrl::LPathMoveCtrl;

    bool ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos, int32_t speed,
                       int32_t minDistanceCM, LFightObject& ownerObj, LFightObject* targetObj) override;
    /// Throws NullError for an owner without an army.
    bool OnRun(int32_t deltaTimeMS, LFightObject& ownerObj) override;
    int32_t GetPathKey(const XVector3& /*targetPos*/) override { return kPathlessKey; }
    void CutLinks() override { m_targetObj.reset(); }

    /// Always stops, and where it is.
    bool TryStopMoving(const XVector3& endPos, int32_t objectKey);

private:
    std::shared_ptr<LFightObject> m_targetObj;  ///< Its z is followed while it lives.
};

}  // namespace Zorlo
