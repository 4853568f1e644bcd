/*
 * Checks the numbers behind the battle report and the tips shown for kills. Tests feed hits to the
 * statistics or set the armies' soldier counts, then build the report and compare its hero lines,
 * which come from the record that the battle started with. Some bad counts are repaired with a
 * logged error, so those tests take the log as well. Kill tips go through a queue of their own,
 * which the last test drives by events.
 */
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/flow/statistics/LSkillKillInfoMgr.h"
#include "battle/units/objects/LMonsterObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "support/BattleFixture.h"

namespace Zorlo {
namespace {

using namespace Testing;
using namespace testing;

class StatisticsTest : public BattleTest {
protected:
    LKDAMgr& Statistics() const { return m_holder.Core().KdaMgr(); }
};

// Matches four fields of a hero line as one tuple, so that whole lists can be compared in their
// order.
auto Counts(int32_t id, int32_t before, int32_t left, int32_t wounded) {
    return ResultOf(
        [](const CWarHero& hero) {
            return std::tuple(hero.Id, hero.PreSoldierNum, hero.LeftSoldierNum, hero.HurtSoldierNum);
        },
        std::tuple(id, before, left, wounded));
}

TEST_F(StatisticsTest, HitsAreCreditedToTheAttackerByTheirType) {
    StartFight();
    // The counts use different digits, so the sums show where a type went. Type 0 is a normal
    // attack (1), types 1 to 3 are skills (4320), type 4 is healing (7), and the 99 of type 5 is
    // found nowhere.
    for (const auto& [count, type] : {std::pair(1, 0), {20, 1}, {300, 2}, {4000, 3}, {7, 4}, {99, 5}}) {
        Statistics().CalcBothHeroDetail(&ArmyB(), &ArmyA(), LBattleSide::ASide, count,
                                        static_cast<Config::ECDamageType>(type));
    }
    // A hit without an attacker is credited to nobody: side B stays at 4321 and side A at 0.
    Statistics().CalcBothHeroDetail(nullptr, &ArmyA(), LBattleSide::BSide, 5, Config::DamagePhy);

    const auto result = Statistics().CreateBattleReportProto(0);
    EXPECT_EQ(result->AHeroList.at(0).KillSoldierNum, 0);
    EXPECT_EQ(result->BHeroList.at(0).CureNum, 7);
    EXPECT_EQ(result->BHeroList.at(0).ToString(),
              " ID:101 Level:1 杀敌数:4321 普攻杀敌数:1 技能杀敌数:4320 战前兵力:1000 战后兵力1000 伤兵:0");
}

TEST_F(StatisticsTest, TheResultListsTheStartRecordsHeroesByWeightWithTheirCountsRepaired) {
    // Unit 102 stands first in side A's record, but comes third in the report, behind the archer
    // and the cavalry.
    ChangeRows("CfgUnitList { Id: 102 PosWeight: 60 }");
    m_record->Index = 17;
    // Needs more than 32 bits, so a cut on the way to the report would show.
    m_record->MailSeries = 1LL << 40;
    StartFight({kInfantry2, kArcher, kInfantry, kCavalry}, {kInfantry, kArcher});
    // 600 left and 500 wounded exceed the 1000 of the start, so the wounded are cut to 400 and an
    // error is logged. The -3 below becomes 0 without one.
    ArmyA(0).SetSoldierNum(600);
    ArmyA(0).SetHurtSoldierNum(500);
    ArmyA(1).SetSoldierNum(900);
    ArmyA(1).SetHurtSoldierNum(-3);
    ArmyB(0).SetHurtSoldierNum(250);
    ArmyB(0).SetSoldierNum(0);
    EXPECT_EQ(Statistics().GetArmyHurtSNum(LBattleSide::BSide), 250);

    const auto result = Statistics().CreateBattleReportProto(2);
    EXPECT_THAT(result->AHeroList,
                ElementsAre(Counts(kArcher, 1000, 900, 0), Counts(kCavalry, 1000, 1000, 0),
                            Counts(kInfantry2, 1000, 600, 400), Counts(kInfantry, 1000, 1000, 0)));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("伤兵数有错! ID:102 Pre:1000 Left:600 Hurt:400")));
    EXPECT_THAT(result->BHeroList,
                ElementsAre(Counts(kArcher, 1000, 1000, 0), Counts(kInfantry, 1000, 0, 250)));
    // The sums use the counts of the lines: side A keeps 600 + 900 + 1000 + 1000 = 3500 of 4000.
    EXPECT_THAT(std::tie(result->ASoldierSum, result->LeftSoldierNum, result->BSoldierSum,
                         result->LeftEnemySoldierNum),
                FieldsAre(4000, 3500, 2000, 1000));
    EXPECT_THAT(std::tie(result->Result, result->Index, result->MailSeries, result->RandSeed),
                FieldsAre(2, 17, 1LL << 40, 1));
    // Compares addresses: the line shares the skill list of the start record, where the archer is
    // at index 1.
    EXPECT_EQ(result->AHeroList[0].SkillList.get(), &m_record->AHeroList[1]->SkillInfos);
}

TEST_F(StatisticsTest, AMirrorAStrangerAndAnArmyWithoutAHeroLeaveTheLinesAlone) {
    StartFight();
    const auto armyOf = [&](int32_t unitId) {
        return Field().CreateArmyObject(m_record->AUserId, NewHero(unitId, 10), LBattleSide::ASide);
    };
    // Has the unit id of side A's listed hero but no hero of its own yet, so the next two calls
    // must leave that hero's line as it is.
    const auto mirror = armyOf(kInfantry);
    Statistics().UpdateArmyKDA(mirror.get());
    Statistics().CalcBattleResult(mirror.get(), true);
    Statistics().CalcBattleResult(nullptr, true);
    Field().CreateHeroMirrorByArmy(HeroA(), *mirror, 5000);
    Field().CreateMonster(m_record->AUserId, kMonster, {}, LBattleSide::ASide, 1, nullptr, 0);
    // An archer is not in the start record, so there is no line to credit. This is the one call
    // here that logs an error.
    Statistics().CalcBothHeroDetail(armyOf(kArcher).get(), nullptr, LBattleSide::ASide, 5, Config::DamagePhy);

    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("heroKda not exists in m_dicASideHeroKDA")));
    EXPECT_THAT(Statistics().CreateBattleReportProto(0)->AHeroList,
                ElementsAre(Counts(kInfantry, 1000, 1000, 0)));
}

TEST_F(StatisticsTest, MapLandsGrantChiefSkills) {
    ChangeRows(
        R"(CfgMapLandList { ReferId: 3 Attrs { AttrKey: 1 AttrValue: 70 } Attrs { AttrKey: 2 AttrValue: 80 }
                                   Attrs { AttrKey: 1 AttrValue: 90 } })");
    // Land 4 has no row, so the attacker gets nothing. The defender's land 3 adds the values under
    // key 1, 70 and 90, after the 60 that is there, and passes over the 80 under key 2.
    m_record->AtkReferId = 4;
    m_record->DefReferId = 3;
    m_record->BPlayerSkillList = {60};
    LKDAMgr::InitPlayerSkill(*m_record);
    EXPECT_THAT(m_record->APlayerSkillList, IsEmpty());
    EXPECT_THAT(m_record->BPlayerSkillList, ElementsAre(60, 70, 90));
}

TEST_F(StatisticsTest, KillTipsAreShownOneAtATimeAndOnlyForAHerosFall) {
    StartFight();
    int tips = 0;
    m_holder.RegisterEvent(ColdEventId::BattleKillInfo, [&](const EventPtr&) { ++tips; });
    // Stands in for the view's word that a tip has gone, which lets the next one in the queue come
    // up.
    const auto tipIsGone = [&] { m_holder.SendEvent(ColdEventId::BattleKillInfoTip, nullptr); };
    const auto monster = [&](LHeroObject* owner) {
        return Field().CreateMonster(m_record->AUserId, kMonster, {}, LBattleSide::ASide, 1, owner, 0);
    };
    LSkillKillInfoMgr& queue = m_holder.Core().SkillKillInfoMgr();

    queue.KillInfo_Enqueue({Shared(HeroA()), Shared(HeroB())});
    queue.KillInfo_Enqueue({monster(nullptr), Shared(HeroB())});
    queue.KillInfo_Enqueue({Shared(HeroB()), monster(nullptr)});
    queue.KillInfo_Enqueue({monster(&HeroA()), Shared(HeroB())});
    // The first kill is shown at once, and the other three wait behind it.
    EXPECT_EQ(tips, 1);
    tipIsGone();
    // One of the three waiting kills comes up. The next call finds nothing more to show, so the
    // count stays at 2.
    EXPECT_EQ(tips, 2);
    tipIsGone();
    EXPECT_EQ(tips, 2);
    // The queue is empty and no tip is showing, so this one appears without waiting.
    queue.KillInfo_Enqueue({Shared(HeroB()), Shared(HeroA())});
    EXPECT_EQ(tips, 3);
}

}  // namespace
}  // namespace Zorlo
