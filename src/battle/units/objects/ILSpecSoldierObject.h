/// What the views and the hot-update layer may read of one of an army's soldier models.
#pragma once

#include "battle/units/objects/ILFightObject.h"

namespace Zorlo {

class ILSpecSoldierObject : public virtual ILFightObject {
public:
    virtual int32_t GetPosRow() const = 0;
    virtual int32_t GetPosCol() const = 0;
    virtual int32_t GetSoldierIndex() const = 0;
    /// Where its place in the formation is now; XVector3::undefined while its army has no hero.
    virtual XVector3 GetCurTargetPos() const = 0;
};

}  // namespace Zorlo
