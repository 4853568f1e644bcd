/// A hero with its soldiers. Their count is the hero's life: hurt takes soldiers, some of whom are only
/// wounded, and the hero dies with the last. A few figures, the "models", show the count.
#pragma once

#include "battle/units/armies/ILArmyObject.h"
#include "battle/units/armies/LArmyInfo.h"
#include "script/values/ScriptReferent.h"

namespace Zorlo {

namespace Config {
enum ECDamageType : int;
enum ECSoldierAffectType : int;
}  // namespace Config

class LArmyGroup;
class XFlock;
class LSpecSoldierObject;
enum class LBaseState : int32_t;

class LArmyObject final : public ScriptReferent, public LArmyInfo, public ILArmyObject {
public:
    using SoldierList = std::vector<std::shared_ptr<LSpecSoldierObject>>;

    /// Missing rows are logged. An army without soldiers is destroyed from the start.
    LArmyObject(LHolder& holder, int32_t userId, LBattleSide battleSide, std::shared_ptr<HeroInfo> heroInfo);

    std::string ToString() const override;
    /// Its hero and its models die.
    void Destroy() override;
    void CutLinks() override;
    /// Whether its hero is dead. Throws NullError without one.
    bool IsDeath() const;

    const std::shared_ptr<LHeroObject>& HeroObj() const { return m_heroObj; }
    void SetHeroObj(std::shared_ptr<LHeroObject> heroObj) { m_heroObj = std::move(heroObj); }
    /// Null unless it was deployed with the start record's armies.
    const std::shared_ptr<LArmyGroup>& ArmyGroup() const { return m_armyGroup; }
    void SetArmyGroup(std::shared_ptr<LArmyGroup> armyGroup) { m_armyGroup = std::move(armyGroup); }

    // The count.

    /// Sets the living too.
    void SetSoldierInitNum(int32_t value) override;
    /// Kept between 0 and the initial count. Losses anger the hero and cost models; 0 destroys the army.
    void SetSoldierNum(int32_t value) override;
    /// The soldiers lost or, for DamageCure, cured.
    int32_t DoHurt(int32_t hurtValue, Config::ECDamageType dmgType);
    /// The wounded that were used up, which can be more than there was room for.
    int32_t Cure(int32_t num);

    // The models.

    /// Works out, and keeps, how many show the full army.
    int32_t CalcuInitModelNum();
    /// How many show the living.
    int32_t CalcuModelNum() const;
    /// How many show the soldiers between two counts, `divisor` to a model.
    int32_t CalcuAddNum(int32_t upper, int32_t lower, float divisor) const;
    void SetModelInitNum(int32_t num);
    void AddSoldier(std::shared_ptr<LSpecSoldierObject> soldierObj, int32_t index);
    const SoldierList& GetSoldierList() const { return m_specSoldierList; }
    /// The models have no movement of their own to stop.
    void StopAllSoldier() {}

    // The lane.

    /// The x that the hero marches for.
    int32_t GetTargetPosX() const { return m_targetPosX; }
    void SetInitHeroPosIndex(EHeroPosIndex pos);
    /// Only the front row changes lanes.
    void SetTargetPosIndex(EHeroPosIndex pos);
    /// After a death, moves this side's front row into the lanes where it is needed.
    void ResetHeroPosIndex();

    // For the view.

    void UpdateHud(bool immediately);
    void UpdateBaseState(LBaseState newState, int32_t timeoutMS);
    void SoldierAffect(Config::ECSoldierAffectType type, int32_t speed, int32_t timeoutMS, int32_t dirt);

    // ILArmyObject.

    std::vector<std::shared_ptr<ILSpecSoldierObject>> GetSpecSoldierList() const override;
    std::shared_ptr<LArmyObject> GetEnemyArmyObject() const override;
    int32_t GetHeroObjKey() const override;
    LBattleSide GetBattleSide() const override { return m_battleSide; }
    int32_t GetAttackWeight() const override { return static_cast<int32_t>(m_armyType); }
    int32_t GetHeroLayer() const override { return m_heroLayer; }
    Config::ECArmyType GetArmyType() const override { return m_armyType; }
    int32_t GetSoldierNum() const override { return m_soldierNum; }
    int32_t GetHurtSoldierNum() const override { return m_hurtSoldierNum; }
    int32_t GetInitSoldierNum() const override { return m_soldierInitNum; }
    int32_t GetHeroId() const override { return m_heroId; }
    float GetHeroAngerRate() const override;
    Config::RowPtr<Config::CfgUnit> GetHeroCfgUnit() const override;
    const Config::RowPtr<Config::CfgUnit>& GetCfgSoldierUnit() const override { return m_cfgSoldier; }
    const std::shared_ptr<LHeroObject>& GetHeroObj() const override { return m_heroObj; }
    const std::shared_ptr<HeroInfo>& GetHeroInfo() const override { return m_heroData; }
    const Config::RowPtr<Config::CfgArmy>& GetCfgArmy() const override { return m_cfgArmy; }
    int32_t totalSoldierNum() const override;
    Config::ECArmyType armyType() const override { return m_armyType; }
    int32_t GetModelInitNum() const override { return m_soldierInitModelNum; }
    int32_t GetArmyGroupNum() const override;
    /// Its units' flock, made with it. None in a battle without a flock manager.
    const std::shared_ptr<XFlock>& Flock() const { return m_flock; }

private:
    void InitCfgHero();
    void InitCfgSoldier();
    void InitCfgArmy();
    LHeroObject& Hero() const;

    int32_t TakeHurt(int32_t hurtValue);
    /// Not a number for an army that never had soldiers.
    float LivingShare() const {
        return static_cast<float>(m_soldierNum) / static_cast<float>(m_soldierInitNum);
    }
    float WoundRatio() const;
    void AddAngerForLoss(int32_t lost);
    void KeepModels(int32_t count);

    Config::RowPtr<Config::CfgUnit> m_cfgSoldier;
    Config::RowPtr<Config::CfgArmy> m_cfgArmy;
    std::shared_ptr<LHeroObject> m_heroObj;
    std::shared_ptr<LArmyGroup> m_armyGroup;
    std::shared_ptr<XFlock> m_flock;
    SoldierList m_specSoldierList;
    int32_t m_targetPosX = 0;
};

}  // namespace Zorlo
