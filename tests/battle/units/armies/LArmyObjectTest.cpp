/*
 * Checks how an army turns damage into dead and wounded soldiers, cures them, dies with its hero,
 * arranges its models and picks the lane it marches in. Each test sets up its records first,
 * because StartFight builds the heroes and armies from them, and then drives the armies directly
 * with calls such as DoHurt and Cure. The amounts returned are compared with the counters left
 * behind: soldiers standing, wounded that a cure can bring back, models, and the hero's anger.
 * Time matters too, since the share of wounded falls with the frames run.
 */
#include "battle/flow/events/ObjectEvents.h"
#include "battle/units/objects/LSpecSoldierObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "script/values/LRVRun.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

using LArmyObjectTest = BattleTest;
using ShownArmyTest = ShownBattleTest;

TEST_F(LArmyObjectTest, FewerAreOnlyWoundedAsTheArmyThinsAndTimeGoesBy) {
    m_record->AHeroList = {NewHero(kInfantry, 350)};
    StartFight();
    RunFrames(300);
    // Nothing has been lost before this hit, so the wounded share is still the full 0.4, and 50
    // lost give 20 wounded. Counting this hit's own loss would give 0.4 - 1/7 * 0.01 * 30 = 0.357,
    // and so 17.
    EXPECT_EQ(ArmyA().DoHurt(50, Config::DamagePhy), 50);
    EXPECT_EQ(ArmyA().HurtSoldierNum(), 20);
    EXPECT_EQ(HeroA().GetHeroCurAnger().ToInt(), 142);  // A seventh of the army, and so of 1000.

    // 0.4 - 1/7 * 0.01 * 40 s = 0.343.
    RunFrames(100);
    // 50 * 0.343 is a little over 17, and the fraction is dropped. Only the first hit's loss, 50
    // of 350, counts in the share.
    EXPECT_EQ(ArmyA().DoHurt(50, Config::DamageNormalAtk), 50);
    EXPECT_EQ(ArmyA().HurtSoldierNum(), 20 + 17);

    // A negative loss and a damage type cast from the bare number 9 both come back as 0 and leave
    // the count at 350 - 2 * 50 = 250.
    EXPECT_EQ(ArmyA().DoHurt(-5, Config::DamageMag), 0);
    EXPECT_EQ(ArmyA().DoHurt(5, static_cast<Config::ECDamageType>(9)), 0);
    EXPECT_EQ(ArmyA().soldierNum(), 250);
}

TEST_F(LArmyObjectTest, ACureUsesUpTheWoundedAndBringsNoModelBack) {
    StartFight();
    // The fight has just begun, so 0.4 of the 300 lost are wounded: 120 that can be cured.
    ArmyA().DoHurt(300, Config::DamageRealDmg);
    EXPECT_EQ(ArmyA().GetSoldierList().size(), 3u);
    EXPECT_EQ(ArmyA().DoHurt(-1, Config::DamageCure), 0);
    EXPECT_EQ(ArmyA().DoHurt(90, Config::DamageCure), 90);
    EXPECT_EQ(ArmyA().soldierNum(), 790);

    ArmyA().SetSoldierNum(990);
    // 120 - 90 = 30 wounded are left. The cure spends and returns all 30, though only 10 fit below
    // the full 1000.
    EXPECT_EQ(ArmyA().Cure(100), 30);
    EXPECT_EQ(ArmyA().soldierNum(), 1000);
    EXPECT_EQ(ArmyA().HurtSoldierNum(), 0);
    EXPECT_EQ(ArmyA().GetSoldierList().size(), 3u);
}

TEST_F(LArmyObjectTest, TheLastSoldierTakesTheHeroWithHimUnlessItCannotDie) {
    StartFight({kInfantry, kInfantry2, kArcher}, {kInfantry});
    HeroA(0).AddSubState(kUnhurtable);
    // The blow is larger than the army, but one soldier is held back, so 1000 - 1 = 999 is what it
    // reports.
    EXPECT_EQ(ArmyA(0).DoHurt(5000, Config::DamagePhy), 999);
    EXPECT_FALSE(ArmyA(0).IsDeath());

    // Kept here because the army is destroyed below, and its model must still be there to be
    // asked.
    const auto model = ArmyA(1).GetSoldierList().front();
    // The script registers for the hero's event and then sits in a wait, so the trace can only
    // come from the event that the killing blow raises.
    Play(Field(),
         {{"init",
           {Call("reg_event", {0, Text("EVENT_UNIT_FINALATTACK"), Text("struck"), "hero", 0}),
            Call("next", {Text("idle")})},
           {"hero"}},
          {"idle", {Call("wait", {1000})}},
          {"struck", {Call("trace", {Text("struck")})}}},
         LRVRun{Shared(HeroA(1))});
    EXPECT_EQ(ArmyA(1).DoHurt(5000, Config::DamagePhy), 1000);
    EXPECT_THAT(RunFrames(1), ElementsAre("10: struck"));
    // 0.4 of the 1000 lost would be 400 wounded, but 100 of them no longer count once the army is
    // dead.
    EXPECT_EQ(ArmyA(1).HurtSoldierNum(), 400 - 100);
    EXPECT_TRUE(ArmyA(1).IsDestroyed() && ArmyA(1).IsDeath() && model->IsDestroyed());
    EXPECT_FALSE(Field().Contains(HeroA(1)));

    // 300 wounded are still on the count, yet a dead army gets no soldier back.
    ArmyA(1).Cure(100);
    EXPECT_EQ(ArmyA(1).soldierNum(), 0);
}

TEST_F(LArmyObjectTest, ModelsFollowTheBandsAndShareTheLastPlace) {
    ChangeRows(R"(CfgArmyList { ArmyId: 2 MaxColumn: 5
                                ArmyDistribution { MinLimit: 0 MaxLimit: 100 Divisor: 10 }
                                ArmyDistribution { MinLimit: 100 MaxLimit: 1000 Divisor: 100 }
                                ArmyDistribution { MinLimit: 1000 MaxLimit: 5000 Divisor: 1 } })");
    // 350 soldiers fill the first band with 100 / 10 = 10 models and reach 250 into the second,
    // where 250 / 100 is rounded up to 3. The third band starts above them and adds none.
    m_record->BHeroList = {NewHero(kCavalry, 350)};
    StartFight();
    // Four of the 13 models get a place without complaint; each of the other nine logs one error.
    EXPECT_THAT(m_log.TakeErrors(), testing::AllOf(testing::SizeIs(13 - 4),
                                                   testing::Each(testing::HasSubstr("ModelNum  Error ! "))));
    ASSERT_EQ(ArmyB().GetModelInitNum(), 13);

    // Side B's offsets point the other way.
    const LSpecSoldierObject& model = *ArmyB().GetSoldierList().at(7);
    EXPECT_EQ(model.GetPosition(), XVector3(40, 0, 1200));
    EXPECT_EQ(model.TargetPos(), XVector3(40, 0, 80));
    EXPECT_EQ(std::pair(model.GetPosRow(), model.GetPosCol()), std::pair(2, 2));

    ArmyB().SetSoldierNum(175);
    // Models shrink with the share of soldiers left, not by the bands: 13 * 175 / 350 = 6.5,
    // rounded up to 7. Going through the bands again would give 11.
    EXPECT_EQ(ArmyB().GetSoldierList().size(), 7u);
    EXPECT_EQ(ArmyB().CalcuAddNum(1000, 350, 100), 1);
}

TEST_F(LArmyObjectTest, AnArmyWithoutSoldiersOrRowsSaysSo) {
    StartFight();
    // The empty hero record leads to lookups of id 0. Creation logs its errors and still returns
    // an object, but one already destroyed: its anger rate reads 0, while hurting it throws.
    const auto army = Field().CreateArmyObject(1, std::make_shared<HeroInfo>(), LBattleSide::ASide);
    ExpectErrors({"HeroObject is null ! holderKey:", "Hero ID is not exist!!! UnitDic   ID:0  Level:0",
                  "CreateMonster failed. Can null == find unitId:0", "Army id is not exist!!!  id:0"});
    EXPECT_TRUE(army->IsDestroyed());
    EXPECT_EQ(army->GetHeroAngerRate(), 0);
    EXPECT_THROW(army->DoHurt(1, Config::DamagePhy), NullError);
}

TEST_F(LArmyObjectTest, TheFrontRowClosesUpOnWhatIsLeftOfTheEnemy) {
    // One character for each place: "-" is dead, and a digit is the place that the army then marches for.
    const struct {
        // Only the dashes count here, as the loop below asks for nothing else; a digit just marks
        // a living enemy at its own place.
        std::string_view enemy;
        // The index is where the army stands and the digit where it goes. In "-0-1" the army at
        // place 1 heads for -150 and the one at place 3 for 150.
        std::string_view own;
    } cases[] = {
        {"-1-3", "01--"}, {"---3", "1---"}, {"-1--", "0---"}, {"-1--", "1-0-"}, {"--2-", "-0--"},
        {"0---", "-1--"}, {"0---", "-0-1"}, {"0---", "--0-"}, {"0---", "-12-"}, {"---3", "--13"},
        {"--2-", "--20"}, {"-1--", "---1"}, {"0123", "0123"}, {"0123", "0-21"},
    };
    const UnitIds row = {kInfantry, kInfantry2, kInfantry3, kCavalry};
    // Places 0 and 1 are the inner lanes, 2 and 3 the outer ones, and the even places lie on the
    // negative side.
    constexpr int32_t kLaneX[] = {-150, 150, -450, 450};
    for (const auto& [enemy, own] : cases) {
        SCOPED_TRACE(std::string(own) + " against " + std::string(enemy));
        StartFight(row, row);
        for (size_t place = 0; place < row.size(); ++place) {
            if (own[place] == '-')
                ArmyA(place).Destroy();
            if (enemy[place] == '-')
                ArmyB(place).Destroy();
        }
        // Called on one army once all the losses are in, this settles the whole row: the target of
        // every living army on side A is checked afterwards.
        ArmyA().ResetHeroPosIndex();
        for (size_t place = 0; place < row.size(); ++place) {
            if (own[place] != '-') {
                EXPECT_EQ(ArmyA(place).GetTargetPosX(), kLaneX[own[place] - '0']) << place;
            }
        }
    }
}

TEST_F(ShownArmyTest, TheViewSeesTheCountAndTheAngerOfEachLoss) {
    StartFight();
    std::shared_ptr<BattleEventArgs_UpdateHp> last;
    HeroA().RegisterEvent(ColdEventId::FightObj_UpdateHp, [&](const EventPtr& event) {
        last = std::dynamic_pointer_cast<BattleEventArgs_UpdateHp>(event);
    });
    ArmyA().DoHurt(250, Config::DamagePhy);
    ASSERT_TRUE(last);
    // 250 of 1000 lost leave 0.75 of the army and bring a quarter of the anger. Both fractions are
    // exact in binary, so they can be compared for equality.
    EXPECT_EQ(std::tuple(last->m_hpTo, last->currBooldNum, last->angerRate), std::tuple(0.75f, 750, 0.25f));
}

}  // namespace
}  // namespace Zorlo::Testing
