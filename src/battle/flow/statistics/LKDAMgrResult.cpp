// How the statistics become the result record.
#include <fmt/core.h>

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/units/objects/LFightObject.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

namespace {

// One side's half of the record: its heroes in display order and its soldier totals.
struct SideResult {
    std::vector<CWarHero> heroes;
    int32_t soldiersBefore = 0;
    int32_t soldiersLeft = 0;
};

// Joins the hero's fixed data from the start record with the counts from its line. The skill and
// equipment lists are not copied: each pointer shares ownership of the hero and points at the list
// inside it, so the result keeps the HeroInfo alive, and a later change to those lists would show
// in it.
CWarHero ResultLineOf(const std::shared_ptr<HeroInfo>& hero, const HeroKDA& line) {
    return {.Id = hero->Id,
            .Level = hero->Level,
            .Star = hero->Star,
            .Grade = hero->Grade,
            .SkillList = {hero, &hero->SkillInfos},
            .EquipList = {hero, &hero->EquipInfos},
            .KillSoldierNum = line.KillSNum,
            .PreSoldierNum = line.PreSNum,
            .LeftSoldierNum = line.LeftSNum,
            .HurtSoldierNum = line.HurtSNum,
            .ArmyPos = hero->ArmyPos,
            .NormalAtkKillNum = line.NormalAtkKillNum,
            .SkillAtkKillNum = line.SkillAtkKillNum,
            .CureNum = line.CureNum,
            .SoldierId = hero->Soldier.Id,
            .SoldierDmg = hero->Soldier.Dmg,
            .SoldierDef = hero->Soldier.Def,
            .SoldierRes = hero->Soldier.Res,
            .SoldierHp = hero->Soldier.Hp,
            .PosWeight = line.PosWeight};
}

/// The living and the wounded together cannot be more than went into the battle.
void RepairCounts(CWarHero& hero, XLogInAbstract& logger) {
    // With 100 before, 70 left and 50 wounded, the sum of 120 is too high: 70 stay left and the
    // wounded drop to 30. With 130 left, the living are cut to 100 and the wounded come to 0. The
    // log shows the repaired numbers.
    if (hero.PreSoldierNum >= hero.LeftSoldierNum + hero.HurtSoldierNum)
        return;
    hero.LeftSoldierNum = std::min(hero.LeftSoldierNum, hero.PreSoldierNum);
    hero.HurtSoldierNum = hero.PreSoldierNum - hero.LeftSoldierNum;
    logger.LogError(fmt::format("伤兵数有错! ID:{} Pre:{} Left:{} Hurt:{}", hero.Id, hero.PreSoldierNum,
                                hero.LeftSoldierNum, hero.HurtSoldierNum));
}

SideResult ResultOfSide(const CPushBeginWar::HeroList& heroes, const XMap<int32_t, HeroKDA>& lines,
                        XLogInAbstract& logger) {
    SideResult side;
    for (const std::shared_ptr<HeroInfo>& hero : heroes) {
        const HeroKDA& line = lines[hero->Id];
        // Works on the element already stored in the list, so the repair reaches the result but
        // not the hero's line.
        RepairCounts(side.heroes.emplace_back(ResultLineOf(hero, line)), logger);
        side.soldiersBefore += line.PreSNum;
        side.soldiersLeft += line.LeftSNum;
    }
    // Lowest weight first. The sort is stable, so heroes of equal weight keep the order of the
    // start record.
    StableSort(side.heroes, [](const CWarHero& a, const CWarHero& b) { return a.PosWeight < b.PosWeight; });
    return side;
}

}  // namespace

// Gathers the last counts, then builds each side and joins both with the start record. Side A's
// totals go to ASoldierSum and LeftSoldierNum whichever side the local player is on.
std::shared_ptr<CBattleResultProto> LKDAMgr::CreateBattleReportProto(int32_t result) {
    if (!m_cPushBeginWar)
        throw NullError("There is no battle to report on.");
    for (const std::shared_ptr<LFightObject>& unit :
         m_holder.LogicHolder().BattleServerMgr().GetAllSceneUnits(true)) {
        // The living are read once more, since their lines are only as fresh as their last report.
        // The dead are skipped so that the 0 left from CalcBattleResult stands. Units that are not
        // heroes pass through without effect, because FindHeroLine gives null for them.
        if (!unit->IsDeath())
            UpdateArmyKDA(unit->GetArmyObject().get());
    }

    const CPushBeginWar& start = *m_cPushBeginWar;
    SideResult a = ResultOfSide(start.AHeroList, m_dicASideHeroKDA, m_holder.Logger());
    SideResult b = ResultOfSide(start.BHeroList, m_dicBSideHeroKDA, m_holder.Logger());
    return std::make_shared<CBattleResultProto>(CBattleResultProto{
        .Index = start.Index,
        .AUserId = start.AUserId,
        .BUserId = start.BUserId,
        .ASoldierSum = a.soldiersBefore,
        .BSoldierSum = b.soldiersBefore,
        .LeftSoldierNum = a.soldiersLeft,
        .LeftEnemySoldierNum = b.soldiersLeft,
        .Result = result,
        .MaxFrame = m_holder.ServerAgency().GetCurFrame(),
        .RandSeed = start.RandSeed,
        .BattleType = start.BattleType,
        .SectionId = start.SectionId,
        .MailSeries = start.MailSeries,
        .AtkReferId = start.AtkReferId,
        .DefReferId = start.DefReferId,
        .EqualTimes = start.EqualTimes,
        .AarmyId = start.AarmyId,
        .BarmyId = start.BarmyId,
        .AHeroList = std::move(a.heroes),
        .BHeroList = std::move(b.heroes),
        .MsgList = m_holder.ServerAgency().MsgList(),
    });
}

}  // namespace Zorlo
