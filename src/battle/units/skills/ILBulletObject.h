/// What the views and the hot-update layer may read of a bullet.
#pragma once

#include "battle/units/movement/LDirectionType.h"
#include "battle/units/objects/ILFightObject.h"

namespace Zorlo {

class ILBulletObject : public virtual ILFightObject {
public:
    /// The shooter; null once the bullet is destroyed. The class hides this with one that answers the unit
    /// itself.
    std::shared_ptr<ILFightObject> GetOwner() const { return OwnerShadow(); }
    virtual const Config::RowPtr<Config::CfgBattleBullet>& GetCfgBullet() const = 0;
    virtual LDirectionType GetDirectionType() const = 0;

private:
    virtual std::shared_ptr<ILFightObject> OwnerShadow() const = 0;
};

}  // namespace Zorlo
