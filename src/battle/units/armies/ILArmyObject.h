/// What the presentation and the hot-update layer may ask of an army.
#pragma once

#include <memory>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "config/Rows.h"
#include "config/Table.h"
#include "framework/core/events/IXEventDispatcher.h"

namespace Zorlo {

namespace Config {
enum ECArmyType : int;
}

class ILSpecSoldierObject;
class LArmyObject;
class LHeroObject;
struct HeroInfo;

class ILArmyObject : public virtual IXEventDispatcher {
public:
    /// A new list of the soldiers that it shows.
    virtual std::vector<std::shared_ptr<ILSpecSoldierObject>> GetSpecSoldierList() const = 0;
    /// The army of the living unit that its hero pursues, or null.
    virtual std::shared_ptr<LArmyObject> GetEnemyArmyObject() const = 0;
    /// Throws NullError without a hero.
    virtual int32_t GetHeroObjKey() const = 0;
    virtual LBattleSide GetBattleSide() const = 0;
    /// Heroes are created, and given their drawing layers, in rising order of it.
    virtual int32_t GetAttackWeight() const = 0;
    virtual int32_t GetHeroLayer() const = 0;
    virtual Config::ECArmyType GetArmyType() const = 0;
    /// The living, the wounded whom a cure can bring back, and those it started with.
    virtual int32_t GetSoldierNum() const = 0;
    virtual int32_t GetHurtSoldierNum() const = 0;
    virtual int32_t GetInitSoldierNum() const = 0;
    virtual int32_t GetHeroId() const = 0;
    /// 1 is full anger; 0 without a hero.
    virtual float GetHeroAngerRate() const = 0;
    // A row that the config lacks is null, as is the hero until the battlefield has made it.
    virtual Config::RowPtr<Config::CfgUnit> GetHeroCfgUnit() const = 0;
    virtual const Config::RowPtr<Config::CfgUnit>& GetCfgSoldierUnit() const = 0;
    virtual const std::shared_ptr<LHeroObject>& GetHeroObj() const = 0;
    virtual const std::shared_ptr<HeroInfo>& GetHeroInfo() const = 0;
    virtual const Config::RowPtr<Config::CfgArmy>& GetCfgArmy() const = 0;
    /// The soldiers with which its whole group started; 0 without a group.
    virtual int32_t totalSoldierNum() const = 0;
    virtual Config::ECArmyType armyType() const = 0;
    /// The soldiers that it showed at first.
    virtual int32_t GetModelInitNum() const = 0;
    /// The armies of its group; 0 without a group.
    virtual int32_t GetArmyGroupNum() const = 0;
};

}  // namespace Zorlo
