/// What the views and the hot-update layer may read of a timed effect.
#pragma once

#include <memory>

#include "battle/units/objects/ILBaseObject.h"
#include "config/Rows.h"
#include "config/Table.h"

namespace Zorlo {

class ILEffectObject : public virtual ILBaseObject {
public:
    /// Null for an effect that stands alone.
    virtual std::shared_ptr<ILBaseObject> GetOwner() const = 0;
    /// Null once it is destroyed.
    virtual const Config::RowPtr<Config::CfgEffect>& GetCfgEffect() const = 0;
    virtual float GetAnimSpeed() const = 0;
};

}  // namespace Zorlo
