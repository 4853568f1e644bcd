/// The plain facts of an army: whose it is, who leads it, where it stands and how many it counts.
#pragma once

#include "battle/flow/LBattleSide.h"
#include "battle/units/armies/ArmyPosType.h"
#include "framework/core/events/XEventDispatcher.h"
#include "math/XVector3.h"

namespace Zorlo {

namespace Config {
enum ECArmyType : int;
}

class LHolder;
struct HeroInfo;

class LArmyInfo : public XEventDispatcher {
public:
    LHolder& holder() const { return m_holder; }
    int32_t UserId() const { return m_userId; }
    LBattleSide BattleSide() const { return m_battleSide; }
    Config::ECArmyType ArmyType() const { return m_armyType; }

    // The hero.

    /// Never null.
    const std::shared_ptr<HeroInfo>& HeroData() const { return m_heroData; }
    int32_t HeroId() const { return m_heroId; }
    int32_t HeroLevel() const { return m_heroLevel; }
    int32_t HeroRadius() const { return m_heroRadius; }
    int32_t HeroLayer() const { return m_heroLayer; }
    void SetHeroLayer(int32_t heroLayer) { m_heroLayer = heroLayer; }

    // Its place.

    ArmyPosType armyPosType() const { return m_armyPosType; }
    /// The weightiest army stands foremost.
    int32_t PosWeight() const { return m_posWeight; }
    /// Where the hero appears.
    XVector3 HeroPos() const { return m_heroPos; }
    void SetHeroPos(XVector3 heroPos) { m_heroPos = heroPos; }
    /// The hero's place at the deployment, and the one that it now marches for.
    EHeroPosIndex initHeroPosIndex() const { return m_initHeroPosIndex; }
    EHeroPosIndex curHeroPosIndex() const { return m_curHeroPosIndex; }

    // The soldiers.

    int32_t SoldierId() const { return m_soldierId; }
    int32_t SoldierRadius() const { return m_soldierRadius; }
    int32_t soldierInitNum() const { return m_soldierInitNum; }
    virtual void SetSoldierInitNum(int32_t value) { m_soldierInitNum = value; }
    int32_t soldierNum() const { return m_soldierNum; }
    virtual void SetSoldierNum(int32_t value) { m_soldierNum = value; }
    /// The wounded, whom a cure can bring back. An army's fall can take it below 0.
    int32_t HurtSoldierNum() const { return m_hurtSoldierNum; }
    void SetHurtSoldierNum(int32_t value) { m_hurtSoldierNum = value; }

protected:
    LArmyInfo(LHolder& holder, int32_t userId, LBattleSide battleSide, std::shared_ptr<HeroInfo> heroInfo);

    LHolder& m_holder;
    int32_t m_userId;
    LBattleSide m_battleSide;
    Config::ECArmyType m_armyType{};
    ArmyPosType m_armyPosType = ArmyPosType::FrontRow;
    EHeroPosIndex m_initHeroPosIndex = EHeroPosIndex::first;
    EHeroPosIndex m_curHeroPosIndex = EHeroPosIndex::first;
    int32_t m_posWeight = 0;
    int32_t m_heroId = 0;
    int32_t m_heroLevel = 0;
    int32_t m_heroRadius = 0;
    XVector3 m_heroPos;
    std::shared_ptr<HeroInfo> m_heroData;
    int32_t m_soldierNum = 0;
    int32_t m_soldierInitNum = 0;
    int32_t m_hurtSoldierNum = 0;
    int32_t m_soldierId = 0;
    int32_t m_soldierRadius = 0;
    int32_t m_heroLayer = 0;
    int32_t m_soldierInitModelNum = 1;
};

}  // namespace Zorlo
