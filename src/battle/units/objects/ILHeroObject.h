/// What the views and the hot-update layer may read of a hero.
#pragma once

#include "battle/units/objects/ILFightObject.h"

namespace Zorlo {

class ILHeroObject : public virtual ILFightObject {
public:
    virtual int32_t GetHeroId() const = 0;
    virtual int32_t GetSkillIdByIndex(LSkillIndex skillIndex) const = 0;
    virtual Fix64 GetHeroCurAnger() const = 0;
};

}  // namespace Zorlo
