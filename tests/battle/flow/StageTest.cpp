/*
 * Fights small battles to check what decides them and what the layout's triggers do: time limits,
 * deaths, named units, areas and units that come later. Tests edit m_layout before StartFight,
 * then run frames or call the stage directly, and read Layout() for the triggers that are left.
 * Result() is seen from the local player's side and stays empty until the battle is decided.
 * ShownStageTest adds a view and keeps, in order, the waves and actions that it is told of.
 */
#include <fmt/core.h>

#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/flow/stage/LBattleStage.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "framework/core/events/Unbox.h"
#include "net/proto/Battle.pb.h"
#include "support/BattleFixture.h"

namespace Zorlo {
namespace {

using namespace Testing;
using namespace testing;
using enum LActionType;
using enum LBattleSide;
using enum LFightConditionType;

MapActionData Wave(int32_t number) { return {SHOW_WAVE, number, ""}; }

class StageTest : public BattleTest {
protected:
    explicit StageTest(View view = View::None) : BattleTest(view) {}

    // The reference is to the trigger behind the shared pointer, not to the list's slot, so it
    // stays good when later triggers make the list grow. Callers use it to set further fields in
    // the same statement.
    MapTriggerData& AddTrigger(LFightConditionType type, std::vector<MapActionData> actions,
                               std::string watched = "") {
        return *m_layout.m_lisTrigger.emplace_back(std::make_shared<MapTriggerData>(MapTriggerData{
            .m_type = type, .m_unitName = std::move(watched), .m_lisAction = std::move(actions)}));
    }

    void AddCondition(LFightConditionType type, std::string unitName) {
        m_layout.m_lisCondition.push_back({.m_type = type, .m_unitName = std::move(unitName)});
    }

    LBattleStage& Stage() const { return m_holder.Core().BattleStage(); }
    MapData& Layout() const { return m_holder.MapDataMgr().GetCurMapData(); }

    /// None while the battle is undecided.
    std::optional<int32_t> Result() const {
        const auto& record = m_holder.Core().BattleResult().Result;
        return record ? std::optional(record->Result) : std::nullopt;
    }
};

/// Notes the waves and the actions that the view is told of.
class ShownStageTest : public StageTest {
protected:
    ShownStageTest() : StageTest(View::Shown) {}

    void StartAndListen() {
        // Listening starts only after this, so nothing that the start itself shows gets into
        // m_told.
        StartFight();
        m_holder.RegisterEvent(ColdEventId::ShowBattleWave, [this](const EventPtr& wave) {
            m_told.push_back(fmt::format("wave {}/{} at {}", Unbox<int32_t>(wave->param1()),
                                         Unbox<int32_t>(wave->param2()), m_holder.GetBattleTimeMS()));
        });
        m_holder.RegisterEvent(ColdEventId::Battle_ActionOnTrigger, [this](const EventPtr& event) {
            // Casting to a reference throws when the event is of another type, so a wrong event
            // cannot pass unnoticed.
            const auto& action = dynamic_cast<BattleEventArgs_OnTriggerAction&>(*event);
            m_told.push_back(fmt::format("action {} {}", action.m_actType, action.m_actVal));
        });
    }

    // Empties the list as it hands it over, so a check sees only what came since the last one.
    Trace TakeTold() { return std::exchange(m_told, {}); }

private:
    Trace m_told;
};

TEST_F(StageTest, TheTimeLimitEndsTheBattleAsADraw) {
    // In the third case the countdown belongs to side B and sets no limit: the stage answers 0
    // seconds, and the battle is drawn in the first frame after the start.
    const struct {
        LFightConditionType type;
        LBattleSide side;
        bool isCountdown;
        int32_t limit;
        int32_t lastFrame;
    } cases[] = {{TIME_COUNTDOWN, ASide, true, 3, 30},
                 {TIME_GROWUP, None, false, 3, 30},
                 {TIME_COUNTDOWN, BSide, false, 0, 11}};
    for (const auto& [type, side, isCountdown, limit, lastFrame] : cases) {
        // Replaces the fixture's conditions altogether, so that no other condition can end the
        // battle.
        m_layout.m_lisCondition = {{.m_type = type, .m_value = 3, .m_battleSide = side, .m_unitName = ""}};
        StartFight();
        EXPECT_EQ(Stage().IsCountdown(), isCountdown);
        EXPECT_EQ(Stage().GetMaxConditionSec(), limit);
        // The start has used up EMBATTLE_FRAME frames already, so this stops one short of the
        // deciding frame. Three seconds at 100 ms a frame end at frame 30.
        RunFrames(lastFrame - LHolder::EMBATTLE_FRAME - 1);
        EXPECT_EQ(Result(), std::nullopt);
        RunFrames(1);
        EXPECT_EQ(Result(), ZProto::Draw);
    }
}

TEST_F(ShownStageTest, TimeTriggersCountFromEitherEndAndRunTheirActionsLastToFirst) {
    m_layout.m_lisCondition[0].m_value = 10;
    // The value counts back from the limit for this type: 3 of 10 seconds fires at 7000 ms. The
    // TIME_COUNTDOWN triggers with the same 3 fire at 3000 ms.
    AddTrigger(TIME_GROWUP, {Wave(4)}).m_value = 3;
    AddTrigger(TIME_COUNTDOWN, {Wave(1), Wave(2)}).m_value = 3;
    AddTrigger(TIME_COUNTDOWN, {Wave(3)}).m_value = 3;
    // A trigger with more than one use stays in the list after it has fired. The last check finds
    // this one alone, with its 2 unchanged.
    m_layout.m_lisTrigger.back()->m_times = 2;
    StartAndListen();
    RunFrames(70);
    EXPECT_THAT(TakeTold(),
                ElementsAre("wave 2/4 at 3000", "wave 1/4 at 3000", "wave 3/4 at 3000", "wave 4/4 at 7000"));
    EXPECT_THAT(Layout().m_lisTrigger, ElementsAre(Pointee(testing::Field(&MapTriggerData::m_times, 2))));
}

TEST_F(StageTest, ASoloHoldsTheStagesClock) {
    // The start brings the clock to 1000 ms, so the next frame that the stage counts ends the
    // battle. The 30 frames of solo below count for nothing.
    m_layout.m_lisCondition[0].m_value = 1;
    StartFight();
    TimeAxis axis = TimeAxis::StrictAxis;
    m_holder.SoloMgr().TryStartSolo(Shared(HeroA()), 60'000, axis);
    RunFrames(30);
    EXPECT_EQ(Result(), std::nullopt);
    m_holder.SoloMgr().StopAllSolo();
    RunFrames(1);
    EXPECT_EQ(Result(), ZProto::Draw);
}

TEST_F(ShownStageTest, AreaTriggersFireByNameAndAUsedUpTargetTriggerEndsTheCheck) {
    // Two scopes share the name, and only the second is found open later, so the name alone does
    // not choose the scope.
    m_layout.m_lisScope[0].m_name = m_layout.m_lisScope[1].m_name = "ford";
    AddTrigger(REACH_TRIGGER_AREA, {{CREATE_BIRTH_SCOPE, 0, "ford"}}, "ford").m_battleSide = BSide;
    // Nobody reaches this area, but its 9 is the highest wave number in the layout, which is the
    // total that the view is told: 1/9, then 2/9.
    AddTrigger(REACH_TRIGGER_AREA, {Wave(9)}, "hill");
    AddTrigger(REACH_TARGET_AREA, {Wave(1), {REMOVE_UNIT, 0, ""}}, "ford");
    AddTrigger(REACH_TARGET_AREA, {Wave(2)}, "ford").m_battleSide = ASide;
    // The first unit of side A is removed by a trigger, so a second is needed to arrive after it
    // and to keep the side alive.
    LineUp({kInfantry, kArcher}, {kInfantry});
    StartAndListen();
    const std::vector<MapScopeData>& scopes = Layout().m_lisScope;

    Stage().OnReachTriggerScope(&scopes[0], &HeroA());
    EXPECT_THAT(TakeTold(), IsEmpty()) << "the other side's trigger";
    EXPECT_THAT(std::pair(scopes[0].m_bOpen, scopes[1].m_bOpen), Pair(false, true));
    EXPECT_THAT(Layout().m_lisTrigger, SizeIs(4)) << "opening a scope does not use a trigger up";

    Stage().OnReachTargetScope(&scopes[0], &HeroA());
    // The view hears of both actions in the order of their list, before the wave itself is shown.
    EXPECT_THAT(TakeTold(), ElementsAre("action 6 1", "action 5 0", "wave 1/9 at 1000"));
    EXPECT_TRUE(HeroA().IsDeath());
    // The first call stopped when it had used up its trigger, so wave 2 is still there for the
    // next arrival.
    Stage().OnReachTargetScope(&scopes[0], &HeroA(1));
    EXPECT_THAT(TakeTold(), ElementsAre("action 6 2", "wave 2/9 at 1000"));
    EXPECT_THAT(Layout().m_lisTrigger, SizeIs(2));
}

TEST_F(StageTest, ASideLosesWithItsLastUnitThoughItsChiefLives) {
    for (const LBattleSide localSide : {ASide, BSide}) {
        StartFight({kInfantry}, {kInfantry, kArcher});
        StageInfo& players = m_holder.StageInfo();
        // Makes side B the local player's. The same deaths on side B must then read as Lost, since
        // results are told from the local player's view.
        if (localSide == BSide)
            std::swap(players.m_selfMaster, players.m_oppMaster);
        HeroB(0).DoDeath(true);
        EXPECT_EQ(Result(), std::nullopt);
        HeroB(1).DoDeath(true);
        EXPECT_EQ(Result(), localSide == ASide ? ZProto::Win : ZProto::Lost);
    }
}

// A death condition on a name is met only when nobody else on the field carries that name.
TEST_F(StageTest, ANamedUnitDecidesOnlyOnceNoOtherHasItsName) {
    AddCondition(FIGHT_BEGIN, "");
    AddCondition(UNIT_DEAD, "twin");
    AddCondition(FIGHT_BEGIN, "twin");
    const auto startWithTwins = [&] {
        StartFight({kInfantry}, {kInfantry, kArcher});
        EXPECT_EQ(Result(), std::nullopt) << "a condition that names nobody";
        // Nobody has the name while the fight starts, so the FIGHT_BEGIN condition on it stays
        // unmet until the test asks again.
        HeroB(0).SetUnitName("twin");
        HeroB(1).SetUnitName("twin");
    };
    startWithTwins();
    EXPECT_FALSE(Stage().CheckUnitCondition(UNIT_DEAD, &HeroB(0), nullptr));
    // With the second twin renamed, the same call on the same unit now decides the battle.
    HeroB(1).SetUnitName("other");
    EXPECT_TRUE(Stage().CheckUnitCondition(UNIT_DEAD, &HeroB(0), nullptr));
    EXPECT_EQ(Result(), ZProto::Win);

    startWithTwins();
    // No unit is passed, so the stage looks for the name itself. It is found on side B, which
    // wins, and the local side A has lost.
    EXPECT_TRUE(Stage().CheckUnitCondition(FIGHT_BEGIN, nullptr, nullptr));
    EXPECT_EQ(Result(), ZProto::Lost) << "without a given unit, the side that has it wins";
}

// Killing side B's only unit sets off a trigger that creates two more, which must happen before
// the side is judged beaten.
TEST_F(StageTest, TheLastDeathCanBringReinforcementsThatKeepTheBattleOpen) {
    ChangeRows("CfgBattleOldUnitList { Id: 301 Level: 1 UnitType: UtMonster }");
    MapUnitData& wolves = m_layout.m_lisUnit.emplace_back();
    wolves.m_unitId = kMonster;
    wolves.m_name = "wolves";
    wolves.m_initPos = {1000, 5, 3000};
    wolves.m_cnt = 2;
    wolves.m_range = 200;
    wolves.m_modelPercent = 150;
    wolves.m_guardScope = 777;
    wolves.m_angle = 90;
    AddTrigger(KILL_ALL_ENEMY_EX, {{CREATE_UNIT, 0, "wolves"}}).m_battleSide = ASide;
    StartFight();
    // False while a trigger still owes units, and true once the death has brought them.
    EXPECT_FALSE(Layout().IsAllTriggeUnitBirthDone());

    LRandom& random = m_holder.Core().Random();
    std::vector<XVector3> places(2, wolves.m_initPos);
    // Works out the places in advance. With the seed set again before the death, the stage has to
    // draw x and then z for one unit after the other, within 200 of 1000 and 3000. A further draw
    // in between, or another order, would move the wolves.
    random.SetSeed(5);
    for (XVector3& place : places) {
        place.x = random.Range(800, 1200);
        place.z = random.Range(2800, 3200);
    }
    random.SetSeed(5);
    HeroB().DoDeath(true);

    EXPECT_EQ(Result(), std::nullopt);
    EXPECT_TRUE(Layout().IsAllTriggeUnitBirthDone());
    EXPECT_EQ(Stage().triggerCreateCnt(), 2);
    std::vector<XVector3> found;
    for (const auto& unit : Field().GetAllSceneUnits(false)) {
        if (unit->GetUnitName() != "wolves")
            continue;
        found.push_back(unit->GetPosition());
        // The trigger is side A's, but the wolves belong to side B's player, whose last unit fell.
        EXPECT_EQ(unit->GetUserId(), m_record->BUserId);
        EXPECT_EQ(unit->GetInitAttr(LObjectAttr::ATTR_MODEL_SCALE), Fix64(150));
        EXPECT_EQ(unit->GetInitAttr(LObjectAttr::ATTR_SEARCH_RANGE), Fix64(777));
        EXPECT_EQ(unit->GetAngle(), XAngle::CreateXAngleFromEngineDegree(90));
    }
    EXPECT_EQ(found, places);
    EXPECT_THAT(m_log.TakeErrors(), Each(HasSubstr("invalid"))) << "the hit points' slot is no attribute";
}

TEST_F(StageTest, ACountBelowOneCreatesNothingAndANegativeScatterDrawsFromItsEndsTurnedRound) {
    ChangeRows("CfgBattleOldUnitList { Id: 301 Level: 1 UnitType: UtMonster }");
    MapUnitData& none = m_layout.m_lisUnit.emplace_back();
    none.m_unitId = kMonster;
    none.m_name = "wolves";
    none.m_cnt = -3;
    MapUnitData& wolves = m_layout.m_lisUnit.emplace_back(none);
    wolves.m_initPos = {1000, 5, 3000};
    wolves.m_cnt = 2;
    wolves.m_range = -200;
    AddTrigger(FIGHT_BEGIN, {{CREATE_UNIT, 0, "wolves"}});
    StartFight();

    // Both entries are called wolves, so one trigger handles both. The counter adds their counts
    // as they stand, -3 + 2 = -1, though two units appear.
    EXPECT_EQ(Stage().triggerCreateCnt(), -1);
    int found = 0;
    for (const auto& unit : Field().GetAllSceneUnits(false)) {
        if (unit->GetUnitName() != "wolves")
            continue;
        ++found;
        const XVector3 at = unit->GetPosition();
        // A scatter of -200 turns the ends round, from 1200 to 800. The upper end can then be
        // drawn and the lower one cannot, unlike with a positive scatter.
        EXPECT_TRUE(at.x > 800 && at.x <= 1200 && at.y == 5 && at.z > 2800 && at.z <= 3200)
            << at.x << " " << at.z;
    }
    EXPECT_EQ(found, 2);
    EXPECT_THAT(m_log.TakeErrors(), Each(HasSubstr("invalid"))) << "the hit points' slot is no attribute";
}

TEST_F(StageTest, ALayoutHeroJoinsItsPlayerAndWaitsForATriggerToStartItsAI) {
    ChangeRows(R"(CfgBattleOldUnitList { Id: 104 Level: 2 UnitType: UtHero }
                  CfgUnitList { Id: 104 AiScriptName: "guard" })");
    AddScript("guard",
              Tags({{"init", {Call("trace", {Text("awake")}), Call("wait", {0})}, {"goal", "target"}}}));
    MapUnitData& guard = m_layout.m_lisUnit.emplace_back();
    guard.m_unitId = kCavalry;
    guard.m_level = 2;
    guard.m_name = "guard";
    // Keeps the unit idle after its creation until a START_UNIT_AI action names it.
    guard.m_bStartAI = false;
    m_layout.m_lisUnit.push_back(guard);
    m_layout.m_lisUnit.back().m_level = 3;  // It has no row.
    AddTrigger(FIGHT_BEGIN, {{CREATE_UNIT, 0, "guard"}});
    // Finds no unit to start, so it is not used up and is the one trigger left at the end.
    AddTrigger(FIGHT_BEGIN, {{START_UNIT_AI, 0, "nobody"}});
    AddTrigger(TIME_COUNTDOWN, {{START_UNIT_AI, 0, "guard"}}).m_value = 2;
    StartFight();

    const auto hero = Stage().GetFightObjByUnitName("guard");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetLevel(), 2);
    // The level 3 copy shares the name, so this shows that it was not created.
    EXPECT_FALSE(Stage().CheckHaveOtherUnitBySameName(*hero));
    EXPECT_TRUE(m_holder.StageInfo().GetOpponentMaster()->m_battleHeroDic.ContainsKey(kCavalry));
    // Nine frames lead up to frame 19. The trigger set at two seconds then starts the AI in frame
    // 20.
    EXPECT_THAT(RunFrames(9), IsEmpty());
    EXPECT_THAT(RunFrames(2), ElementsAre("20: awake"));
    EXPECT_THAT(Layout().m_lisTrigger, SizeIs(1)) << "the one that found nobody";
    EXPECT_THAT(m_log.TakeErrors(), Each(Not(HasSubstr("guard")))) << "only its lack of soldiers is logged";
}

}  // namespace
}  // namespace Zorlo
