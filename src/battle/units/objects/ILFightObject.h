/// What the views and the hot-update layer may read of a unit, a bullet or a soldier model.
#pragma once

#include <memory>

#include "battle/units/objects/ILBaseObject.h"
#include "battle/units/objects/LDeployType.h"
#include "config/Rows.h"
#include "config/Table.h"
#include "math/Fix64.h"

namespace Zorlo {

class ILArmyObject;
enum class LSkillIndex : int32_t;
namespace Config {
enum ECAttachId : int;
}

class ILFightObject : public virtual ILBaseObject {
public:
    virtual void InitAttackPoints() = 0;
    /// From the unit's position to that point of its model; zero if it has no such point.
    virtual XVector3 GetAttachDiffPos(Config::ECAttachId attachId) const = 0;
    virtual Fix64 GetCurrAttr(int32_t index) const = 0;
    /// Null for a bullet, and for a unit that is destroyed.
    virtual const Config::RowPtr<Config::CfgUnit>& GetCfgUnit() const = 0;
    virtual bool IsSkillAvail(int32_t newSkillId) const = 0;
    virtual bool CheckEnemyInSkillRange(int32_t skillId) const = 0;
    virtual LDeployType GetDeployType() const = 0;
    virtual const std::string& GetSubStateAnimation() const = 0;
    virtual bool HasSubState(int32_t stateId) const = 0;
    /// Null for monsters and towers. The classes hide this with one that answers the army itself.
    std::shared_ptr<ILArmyObject> GetArmyObject() const { return ArmyShadow(); }
    virtual bool CheckSkillIsLockByIndex(LSkillIndex index) const = 0;
    virtual bool CheckCanUseBigSkill() const = 0;

private:
    virtual std::shared_ptr<ILArmyObject> ArmyShadow() const = 0;
};

}  // namespace Zorlo
