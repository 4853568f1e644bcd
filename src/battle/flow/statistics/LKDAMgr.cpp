/*
 * Keeps one line of counts per hero and side, from the start of a battle to its result.
 * InitHeroKDA fills both maps from the start record, then the units' reports add kills and cures
 * or overwrite the soldier counts, with the army's side and hero id picking the line.
 * CalcBattleResult and CalcBattleTimeout pass the battle's end on to the root holder. DoBegin
 * clears whatever an earlier battle left, so it must run before InitHeroKDA.
 */
#include "battle/flow/statistics/LKDAMgr.h"

#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/PubWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/stage/LBattleStage.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/Map.pb.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLog.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

namespace {

// Before and left both start at the full soldier count, so a hero whose army never reports counts
// as unharmed. A unit missing from the config gets weight 0.
HeroKDA FirstLineOf(const HeroInfo& hero) {
    const auto& row = Config::PBData::UnitDic().TryGetValue(hero.Id);
    return {.HeroId = hero.Id,
            .PreSNum = hero.Soldier.SoldierNum,
            .LeftSNum = hero.Soldier.SoldierNum,
            .PosWeight = row ? row->posweight() : 0};
}

void AddLandSkills(int32_t referId, std::vector<int32_t>& skills) {
    const auto& land = Config::PBData::MapLandDic().TryGetValue(referId);
    if (!land)
        return;
    for (const Config::CfgAttrPair& attribute : land->attrs()) {
        // Of a land's attributes only those under the configured key carry a skill, whose id is
        // the attribute's value. Each call appends again, so a second call for one record would
        // double the skills.
        if (attribute.attrkey() == Config::CfgBattleSysParamsExtend::MapAttrId().valueint())
            skills.push_back(attribute.attrvalue());
    }
}

// A negative count is set to 0 on the army itself, so that army and line agree.
void RecordWounded(LArmyObject& army, HeroKDA& line) {
    if (army.HurtSoldierNum() < 0)
        army.SetHurtSoldierNum(0);
    line.HurtSNum = army.HurtSoldierNum();
}

}  // namespace

void LKDAMgr::DoBegin() {
    DoEnd();
    LeftSoldierNum = LeftEnemySoldierNum = MaxFrame = Index = AUserId = BUserId = RandSeed = 0;
}

void LKDAMgr::DoEnd() {
    m_cPushBeginWar.reset();
    m_dicASideHeroKDA.Clear();
    m_dicBSideHeroKDA.Clear();
}

void LKDAMgr::InitHeroKDA(std::shared_ptr<CPushBeginWar> cPush) {
    if (!cPush)
        throw NullError("The statistics need a start record.");
    RandSeed = cPush->RandSeed;
    for (const std::shared_ptr<HeroInfo>& hero : cPush->AHeroList)
        m_dicASideHeroKDA.TryAdd(hero->Id, FirstLineOf(*hero));
    for (const std::shared_ptr<HeroInfo>& hero : cPush->BHeroList)
        m_dicBSideHeroKDA.TryAdd(hero->Id, FirstLineOf(*hero));
    // Moved last, because the loops above still read the record.
    m_cPushBeginWar = std::move(cPush);
}

void LKDAMgr::InitPlayerSkill(CPushBeginWar& cPush) {
    AddLandSkills(cPush.AtkReferId, cPush.APlayerSkillList);
    AddLandSkills(cPush.DefReferId, cPush.BPlayerSkillList);
}

void LKDAMgr::CalcBothHeroDetail(const LArmyObject* attackObj, const LArmyObject* /*hurtObj*/,
                                 LBattleSide /*battleSide*/, int32_t deadNum,
                                 Config::ECDamageType damageType) {
    // Relies on the enum's order: the types from DamageNormalAtk to DamageCure count, both ends
    // included, and others are ignored.
    if (!attackObj || damageType < Config::DamageNormalAtk || damageType > Config::DamageCure)
        return;
    // The side comes from the attacker itself, not from the parameter.
    HeroKDA* line = LinesOf(attackObj->BattleSide()).Find(attackObj->HeroId());
    if (!line) {
        if (attackObj->BattleSide() == LBattleSide::ASide)
            XLog::LogError("heroKda not exists in m_dicASideHeroKDA");
    } else if (damageType == Config::DamageCure) {
        line->CureNum += deadNum;
    } else {
        // A kill counts in the total and in one of its two parts: 30 dead by a normal attack add
        // 30 to KillSNum and 30 to NormalAtkKillNum. Other damage types that reach this point go
        // to SkillAtkKillNum.
        line->KillSNum += deadNum;
        (damageType == Config::DamageNormalAtk ? line->NormalAtkKillNum : line->SkillAtkKillNum) += deadNum;
    }
}

// A mirror has its source's id, and must not overwrite that hero's counts.
HeroKDA* LKDAMgr::FindHeroLine(const LArmyObject* armyObj) {
    if (!armyObj || !armyObj->HeroObj() || armyObj->HeroObj()->GetUnitType() != Config::UtHero)
        return nullptr;
    return LinesOf(armyObj->BattleSide()).Find(armyObj->HeroId());
}

void LKDAMgr::UpdateArmyKDA(LArmyObject* armyObj) {
    if (HeroKDA* line = FindHeroLine(armyObj)) {
        line->PreSNum = armyObj->soldierInitNum();
        line->LeftSNum = armyObj->soldierNum();
        RecordWounded(*armyObj, *line);
    }
}

void LKDAMgr::UpdateArmyHurtNum(LArmyObject* armyObj) {
    if (HeroKDA* line = FindHeroLine(armyObj))
        RecordWounded(*armyObj, *line);
}

void LKDAMgr::CalcBattleResult(const LArmyObject* armyObj, bool bKilled) {
    if (!armyObj || !armyObj->HeroObj())
        return;
    const std::shared_ptr<LHeroObject> dead = armyObj->HeroObj();
    const LBattleSide side = dead->GetBattleSide();
    // LinesOf takes any side but A for B, so this test keeps a unit of neither side out of B's
    // lines.
    if (bKilled && (side == LBattleSide::ASide || side == LBattleSide::BSide)) {
        const int32_t heroId = armyObj->HeroId();
        // Makes sure that a line exists before its count is set to 0, even for a hero that the
        // start record did not list.
        LinesOf(side).TryAdd(heroId, {.HeroId = heroId, .PreSNum = armyObj->soldierInitNum()});
        LinesOf(side)[heroId].LeftSNum = 0;
    }
    LBattleStage& stage = m_holder.Core().BattleStage();
    // Checked even when bKilled is false; that flag governs only the counts.
    if (stage.CheckUnitCondition(LFightConditionType::KILL_ALL_ENEMY_EX, dead.get(), nullptr)) {
        // The result is seen from the local player: the deciding death on the player's own side
        // means Lost, on another side Win.
        const bool isOurs = side == m_holder.Pub().StageInfo().GetRoleSide();
        m_holder.NotifyBattleResult(isOurs ? ZProto::Lost : ZProto::Win, ZProto::Default);
    }
}

bool LKDAMgr::CalcBattleTimeout(bool bTimeout) {
    if (bTimeout)
        m_holder.NotifyBattleResult(ZProto::Draw, ZProto::Timeout);
    return false;
}

int32_t LKDAMgr::GetArmyHurtSNum(LBattleSide battleSide) const {
    int32_t wounded = 0;
    for (const auto& [heroId, line] :
         battleSide == LBattleSide::ASide ? m_dicASideHeroKDA : m_dicBSideHeroKDA)
        wounded += line.HurtSNum;
    return wounded;
}

}  // namespace Zorlo
