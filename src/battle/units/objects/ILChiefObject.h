/// What the views and the hot-update layer may read of a side's commander.
#pragma once

#include <span>

#include "battle/units/objects/ILHeroObject.h"

namespace Zorlo {

class ILChiefObject : public virtual ILHeroObject {
public:
    virtual void AddChiefCommSkillList(std::span<const int32_t> chiefCommSkillList) = 0;
};

}  // namespace Zorlo
