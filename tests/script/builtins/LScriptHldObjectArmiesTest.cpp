/*
 * Plays short scripts on a real battle and checks what the built-ins for anger, armies and hero
 * lists do to units or answer about them. Changes are read back from the battle objects, answers
 * are caught by a keeping or tracing call, and failures by the errors logged. The first two
 * fixtures share a battle of two heroes against one, plus a monster; the last starts its own
 * battle and notes the heroes with each side's master. In scripts, places 0 and 1 are side A's
 * heroes and place 2 is side B's.
 */
#include <fmt/format.h>

#include "battle/flow/events/ObjectEvents.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/LBaseState.h"
#include "battle/units/objects/LMonsterObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "script/builtins/LScriptHldObjectCases.h"

namespace Zorlo::Testing {
namespace {

class LScriptHldObjectArmiesTest : public ObjectBuiltinTest {
protected:
    // The view is passed through so that a derived fixture can run the same battle with one shown;
    // by default there is none.
    explicit LScriptHldObjectArmiesTest(View view = View::None) : ObjectBuiltinTest(view) {}

    void SetUp() override {
        StartFight({kInfantry, kInfantry2}, {kCavalry});
        // The monster is made on the field of the started fight, so the order matters. Cast()
        // counts heroes alone, hence the separate pointer.
        m_monster = Field().CreateMonster(1, kMonster, {}, LBattleSide::ASide, 1, nullptr, 0);
    }

    void TearDown() override { m_monster->Destroy(); }

    std::shared_ptr<LMonsterObject> m_monster;
};

TEST_F(LScriptHldObjectArmiesTest, OnlyLivingHeroesGainAngerAndAFullOneIsFull) {
    HeroA(1).DoDeath(true);
    const Json monster = Call("monster");
    // Cast() holds no monsters, so the script needs this extra call to hand the monster to
    // AddAnger.
    Define("monster", [this](const BuiltinCall& call) { call.rc.Finish(m_monster); });
    // Place 1 is dead and -1 is null: both are passed over without an error, and place 2, listed
    // after the dead hero, still gets its 400. The monster is no hero and stays at 0.
    Play(Field(),
         {{"init",
           {Call("AddAnger", {Call("units", {0, 1, 2, -1}), 400}), Call("AddAnger", {monster, 400})}}});
    EXPECT_EQ(HeroA(0).GetHeroCurAnger(), Fix64(400));
    EXPECT_EQ(HeroA(1).GetHeroCurAnger(), Fix64(0));
    EXPECT_EQ(HeroB().GetHeroCurAnger(), Fix64(400));
    EXPECT_EQ(m_monster->GetHeroCurAnger(), Fix64(0));

    // The battle's most is 1000.
    const std::pair<Fix64, bool> angers[] = {{Fix64(999), false}, {Fix64(1000), true}};
    for (const auto& [anger, full] : angers) {
        HeroA().SetAnger(anger, true);
        EXPECT_EQ(Evaluate(HeroA(), Call("CheckAngerIsFull")).GetBool(), full) << anger.ToString();
    }
    ExpectErrors({});
}

TEST_F(LScriptHldObjectArmiesTest, TheWoundedComeBackToEveryHerosArmy) {
    // Dead, but not yet gone from the field with its army.
    ArmyA(1).DoHurt(400, Config::DamagePhy);
    // Setting the state alone marks the hero dead and leaves its army in place, whereas
    // DoDeath(true) makes it let go of the army, as the end of this test shows.
    HeroA(1).UpdateBaseState(LBaseState::STATE_DEATH);
    ASSERT_TRUE(HeroA(1).IsDeath());
    const int32_t soldiers = ArmyA(1).soldierNum();
    const int32_t wounded = ArmyA(1).GetHurtSoldierNum();
    // The first cure asks for 100, so more than that must be wounded, or the second cure would
    // have nobody left to bring back.
    ASSERT_GT(wounded, 100);

    Play(Field(), {{"init", {Call("CureArmy", {Call("units", {1, -1}), 100})}}});
    EXPECT_EQ(ArmyA(1).soldierNum(), soldiers + 100);
    // 5000 is more than are left, so the cure stops at the wounded: after the first 100 it brings
    // back wounded - 100, for a total of soldiers + wounded.
    Play(Field(), {{"init", {Call("CureArmy", {Call("units", {1}), 5000})}}});
    EXPECT_EQ(ArmyA(1).soldierNum(), soldiers + wounded);
    EXPECT_EQ(ArmyA(1).GetHurtSoldierNum(), 0);

    // The initial number stays kSoldierCount whatever the army has lost, while the current one
    // follows the cures. Place 0 was not hurt, so its current number is still the initial one.
    const std::pair<Json, int32_t> counts[] = {
        {Call("GetSoldierNum", {Call("unit", {1})}), soldiers + wounded},
        {Call("GetSoldierInitNum", {Call("unit", {1})}), kSoldierCount},
        {Call("GetSoldierNum", {Call("unit", {0})}), kSoldierCount},
    };
    for (const auto& [call, count] : counts)
        EXPECT_EQ(Evaluate(Field(), call).GetInt(), count) << call.text;
    // A monster answers 0 for the initial number without an error, whereas GetSoldierNum on the
    // same monster ends the tag, as the next test checks.
    EXPECT_EQ(Evaluate(*m_monster, Call("GetSoldierInitNum", {"self"})).GetInt(), 0);
    ExpectErrors({});

    // One that has left the field has let go of its army.
    HeroA(1).DoDeath(true);
    // The hero is still found by its place, but here a dead one is an error and not passed over as
    // in AddAnger.
    ExpectFailures(Field(), {{Call("CureArmy", {Call("units", {1}), 1}), {"leads no army"}}});
}

TEST_F(LScriptHldObjectArmiesTest, WithoutAListAHeroOrAnArmyTheTagEnds) {
    // Each call stands as a statement, and the trace that ExpectFailures puts after it must not be
    // reached. Json() passes a null in place of a list or unit, which the _Real step reports,
    // while a missing argument is reported one step earlier. The field is no hero, so
    // CheckAngerIsFull has nothing to ask.
    ExpectFailures(
        Field(),
        {
            {Call("AddAnger", {Call("units", {0})}), {"Handle_AddAnger failed, args is null"}},
            {Call("CureArmy", {Call("units", {0})}), {"Handle_CureArmy failed, args not exist"}},
            {Call("CureArmy", {Json(), 1}), {"Handle_CureArmy_Real failed, selector is null"}},
            {Call("UpdateArmyState", {Call("units", {0})}),
             {"Handle_UpdateArmyState failed, args not exist"}},
            {Call("UpdateArmyState", {Json(), 1}), {"Handle_UpdateArmyState_Real failed, selector is null"}},
            {Call("GetSoldierNum"), {"Handle_GetSoldierNum failed, args not exist"}},
            {Call("GetSoldierNum", {Json()}), {"Handle_GetSoldierNum_Real failed, srcObj is null"}},
            {Call("GetSoldierInitNum"), {"Handle_GetSoldierInitNum failed, args not exist"}},
            {Call("GetSoldierInitNum", {Json()}), {"Handle_GetSoldierInitNum_Real failed, srcObj is null"}},
            {Call("CheckAngerIsFull"), {"Handle_CheckAngerIsFull failed, handleObj not exist"}},
        });
    // As arguments of another call, failures also show their description: the null list is
    // described as heroObj, the missing amount as args.
    ExpectDescribed(
        Field(),
        {
            {Call("AddAnger", {Json(), 1}), "Handle_AddAnger_Real failed, handleObj not exist", "heroObj"},
            {Call("AddAnger", {Call("units", {0})}), "Handle_AddAnger failed, args is null", "args"},
        });
    // The monster does exist; it is reported as null or missing because these calls work on
    // heroes.
    ExpectFailures(
        *m_monster,
        {
            {Call("GetSoldierNum", {"self"}), {"Handle_GetSoldierNum_Real failed, srcObj is null"}},
            {Call("CheckAngerIsFull"), {"Handle_CheckAngerIsFull failed, handleObj not exist"}},
        });
}

class LScriptHldObjectShownArmiesTest : public LScriptHldObjectArmiesTest {
protected:
    LScriptHldObjectShownArmiesTest() : LScriptHldObjectArmiesTest(View::Shown) {}
};

TEST_F(LScriptHldObjectShownArmiesTest, TheSoldiersViewHearsOfTheirState) {
    // Place 1 is dead but keeps its army, so its event in the expected list shows that the state
    // update does not spare the dead.
    HeroA(1).UpdateBaseState(LBaseState::STATE_DEATH);
    std::vector<std::string> states;
    for (const size_t place : {0, 1}) {
        // The handler keeps place by value, since the loop variable is gone when the script runs,
        // and states by reference, so both armies write to one list in the order in which the
        // events come.
        ArmyA(place).RegisterEvent(ColdEventId::ArmyObj_ChangeState, [&states, place](const EventPtr& evt) {
            const auto& change = dynamic_cast<const BattleEventArgs_ArmyObjChangeState&>(*evt);
            states.push_back(fmt::format("{} {} {}", place, EnumName(change.newState), change.TimeOutMS));
        });
    }
    // The second call leaves out the time, which arrives as 0, and its null is skipped. Events
    // come call by call, and in list order within a call.
    Play(Field(),
         {{"init",
           {Call("UpdateArmyState", {Call("units", {0, 1}), static_cast<int>(LBaseState::STATE_MOVE), 700}),
            Call("UpdateArmyState", {Call("units", {-1, 0}), static_cast<int>(LBaseState::STATE_IDLE)})}}});
    EXPECT_EQ(states, (std::vector<std::string>{"0 STATE_MOVE 700", "1 STATE_MOVE 700", "0 STATE_IDLE 0"}));
}

class LScriptHldObjectHeroesTest : public ObjectBuiltinTest {
protected:
    void SetUp() override {
        ChangeRows(R"(
            CfgBattleOldUnitList { Id: 101 Level: 1 } CfgBattleOldUnitList { Id: 102 Level: 1 }
            CfgBattleOldUnitList { Id: 104 Level: 1 })");
        StartFight({kInfantry, kInfantry2}, {kCavalry});
        // As the deployment of their cards would note them.
        for (const auto& [side, heroes] : {std::pair{LBattleSide::ASide, UnitIds{kInfantry2, kInfantry}},
                                           std::pair{LBattleSide::BSide, UnitIds{kCavalry}}}) {
            // Side A's heroes are noted in the opposite order to the field's, kInfantry2 first, so
            // an answer in field order would fail the test.
            for (const int32_t hero : heroes)
                m_holder.StageInfo().GetMasterBySide(side)->CreateHeroData(hero, 1, 0);
        }
    }

    // Wraps the call in a trace and returns the first line printed, or an empty string when the
    // call ended the tag before the trace could run.
    std::string Answer(const Json& call) {
        Play(Field(), {{"init", {Call("trace", {call})}}});
        const Trace lines = TakeOutput();
        return lines.empty() ? "" : lines.front();
    }
};

TEST_F(LScriptHldObjectHeroesTest, ASidesHeroesAreListedAsTheyJoined) {
    const std::string sideA = fmt::format("10: XTable size:2,  {} {}", kInfantry2, kInfantry);
    // Side 1 is A and side 2 is B. A second argument of 0 or 1 gives the same list here, and 2 or
    // -1 gives an empty one without an error.
    const std::pair<Json, std::string> cases[] = {
        {Call("GetBattleUnitList", {1, 0}), sideA},
        {Call("GetBattleUnitList", {1, 1}), sideA},
        {Call("GetBattleUnitList", {2, 0}), fmt::format("10: XTable size:1,  {}", kCavalry)},
        {Call("GetBattleUnitList", {1, 2}), "10: XTable size:0, "},
        {Call("GetBattleUnitList", {1, -1}), "10: XTable size:0, "},
    };
    for (const auto& [call, answer] : cases)
        EXPECT_EQ(Answer(call), answer) << call.text;
    ExpectErrors({});
}

TEST_F(LScriptHldObjectHeroesTest, AHeroIsDeadWhenItsSideHasNoneOfItAlive) {
    HeroA(1).DoDeath(true);
    // A hero that the side never had also counts as dead: kInfantry lives on side 1 but is dead
    // for side 2, which fielded the cavalry alone.
    const std::pair<Json, std::string> cases[] = {
        {Call("IsHeroDead", {1, kInfantry}), "10: False"}, {Call("IsHeroDead", {1, kInfantry2}), "10: True"},
        {Call("IsHeroDead", {2, kInfantry}), "10: True"},  {Call("IsHeroDead", {2, kCavalry}), "10: False"},
        {Call("IsHeroDead", {1, kMonster}), "10: True"},
    };
    for (const auto& [call, answer] : cases)
        EXPECT_EQ(Answer(call), answer) << call.text;

    ExpectFailures(Field(),
                   {
                       {Call("GetBattleUnitList", {1}), {"Handle_GetBattleUnitList failed, args not exist"}},
                       {Call("IsHeroDead", {1}), {"Handle_IsHeroDead failed, args not exist"}},
                   });
}

}  // namespace
}  // namespace Zorlo::Testing
