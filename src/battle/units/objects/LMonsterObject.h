/// A unit made from its row alone, without skills: a monster, a tower or a camp. A monster leaves the field
/// when it dies; a building stays as a ruin that no longer blocks the ground.
#pragma once

#include "battle/units/objects/ILMonsterObject.h"
#include "battle/units/objects/LFightObject.h"

namespace Zorlo {

class LHeroObject;
namespace RVO {
class Agent;
}

class LMonsterObject final : public LFightObject, public ILMonsterObject {
public:
    explicit LMonsterObject(LHolder& holder);

    /// False, and logged, if there is no such row. Neither the level nor the cloth makes a difference.
    bool Init(int32_t userId, int32_t unitId, XVector3 position, LBattleSide battleSide, int32_t level,
              LHeroObject* owner, int32_t clothID);
    /// Always true.
    bool InitAttrs(const Config::CfgUnit& cfgUnit, int32_t unitLv);
    /// Gives it a body for the crowd to walk around, if the battle has a crowd simulator.
    void CreateAgent();

    void OnRun(int32_t deltaTimeMS) override;
    /// Once a second, takes the share of its life that the row's LiveTime says.
    void UpdateHpByPercent();
    int32_t CalcuDeathEndTime() const override { return GetAddupLivedTimeMS() + kBodyTimeMS; }
    /// Towers are not rebuilt.
    void OnTimeToRebuildTower() {}
    void Destroy() override;
    void CutLinks() override;

    /// The hero that summoned it, or null.
    const std::shared_ptr<LHeroObject>& GetOwner() const { return m_owner; }
    /// That hero's army. As a plain unit a monster has none, since it does not lead it.
    const std::shared_ptr<LArmyObject>& GetArmyObject() const { return m_ownerArmy; }

private:
    /// Life is counted in percent.
    static constexpr int32_t kFullLife = 100;

    void AfterDeath() override;

    std::shared_ptr<LHeroObject> m_owner;
    std::shared_ptr<LArmyObject> m_ownerArmy;
    std::shared_ptr<RVO::Agent> m_rvoAgent;  ///< Its body in the crowd simulator, if the battle has one.
    int32_t m_blockedRadius = 0;
    int32_t m_life = kFullLife;    ///< Only time takes it, and it is no part of the digest.
    int32_t m_updateHpTimeMS = 0;  ///< When it last did, on the battle's clock; 0 for never.
};

}  // namespace Zorlo
