/// What the views and the hot-update layer may read of any battle object, and the hub of its view events.
#pragma once

#include <string>

#include "battle/flow/LBattleSide.h"
#include "battle/units/objects/LBaseState.h"
#include "battle/units/objects/LObjectType.h"
#include "framework/core/events/IXEventDispatcher.h"
#include "math/XAngle.h"
#include "math/XVector3.h"

namespace Zorlo {

namespace Config {
enum ECUnitType : int;
}

class ILBaseObject : public virtual IXEventDispatcher {
public:
    virtual int32_t GetObjectKey() const = 0;
    virtual LObjectType GetObjectType() const = 0;
    virtual XAngle GetAngle() const = 0;
    virtual LBaseState GetBaseState() const = 0;
    virtual LBattleSide GetBattleSide() const = 0;
    virtual XVector3 GetBirthPosition() const = 0;
    virtual XVector3 GetPosition() const = 0;
    /// The name of its model.
    virtual const std::string& GetTemplateName() const = 0;
    virtual Config::ECUnitType GetUnitType() const = 0;
    /// The key of its row: a unit's, a bullet's or an effect's.
    virtual int32_t GetUnitId() const = 0;
    virtual bool IsDeath() const = 0;
    virtual bool IsFightObject() const = 0;
    virtual bool IsHero() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool CheckSelfIsCanVisible() const = 0;
    virtual bool IsSoloObj() const = 0;
};

}  // namespace Zorlo
