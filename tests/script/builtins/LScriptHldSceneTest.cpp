/*
 * Exercises the script calls by which a battlefield script fills the stage with monsters, units
 * and heroes, and asks about distances, sides and the state of the battle. The fixture plays one
 * call at a time in a script of the battlefield and catches its result, or looks up the unit that
 * came onto the field last. Tests that depend on random placement seed the battle's generator and
 * repeat its draws. Those about waiting monsters and the laying out of the stage use Deploy in
 * place of StartFight and set the player's location by hand.
 */
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/random/LRandom.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using enum LBaseState;

// Scripts name the sides by number, and 2 is LBattleSide::BSide.
constexpr int32_t kSideB = 2;
constexpr int32_t kSeed = 7;

class LScriptHldSceneTest : public BattleTest {
protected:
    LScriptHldSceneTest() {
        Define("keep", [this](const BuiltinCall& call) { m_kept = LRObj::ParseFrom(call.args[0]); });
    }

    /// In a script of the battlefield, between two frames.
    LRObj Evaluate(const Json& call) {
        Play(Field(), {{"init", {Call("keep", {call})}}});
        // Emptying the member keeps a failed call from handing out the result of an earlier one.
        return std::exchange(m_kept, {});
    }

    /// For a call without a result.
    void Run(const Json& call) { Play(Field(), {{"init", {call}}}); }

    // Throws when the call gave no unit, so that a test stops here with a clear message and does
    // not go on with a null pointer.
    std::shared_ptr<LFightObject> Create(const Json& call) {
        const auto unit = Evaluate(call).GetValue<LFightObject>();
        if (!unit)
            throw NullError("Nothing was made.");
        return unit;
    }

    /// The unit that came onto the field last.
    LFightObject& Newest() const { return *Field().GetAllSceneUnits(true).back(); }

    /// How many draws the call takes from the battle's generator.
    int Draws(const Json& call) {
        LRandom& random = m_holder.Core().Random();
        random.SetSeed(kSeed);
        Run(call);
        const int32_t next = random.Range(0, 1'000'000);
        random.SetSeed(kSeed);
        // The loop can tell 0 to 4 draws apart. A call that takes more ends in -1, which no case
        // expects.
        for (int draws = 0; draws < 5; ++draws) {
            if (random.Range(0, 1'000'000) == next)
                return draws;
        }
        return -1;
    }

    static Json At(int x, int y, int z) { return Call("CreatePosition", {x, y, z}); }

    LRObj m_kept;
};

// Builds a full call for a monster of side B at (1000, 0, 2000), leaving open just what the tests
// vary. All sixteen arguments are needed, as the case with fifteen in the last test shows.
Json MapMonster(int range, int searchRange, int modelScale, int degree) {
    return Call("CreateMapMonster", {1000, 0, 2000, kMonster, kSideB, 1, range, "false", "true", 0,
                                     Text("warden"), 50, searchRange, modelScale, degree, "false"});
}

TEST_F(LScriptHldSceneTest, AMonstersRangeOnlyDrawsWhileAMapMonstersPlacesIt) {
    StartFight();
    const Json plain = Call("CreateMonster", {1000, 0, 1000, kMonster, kSideB, 1});
    const Json ranged = Call("CreateMonster", {1000, 0, 1000, kMonster, kSideB, 1, 300});
    const Json none = Call("CreateMonster", {1000, 0, 1000, kMonster, kSideB, 1, 0});
    // For CreateMonster it counts whether the range is given, not its value: a range of 0 still
    // takes two draws. CreateMapMonster takes none for a range of 0.
    const std::pair<Json, int> cases[] = {
        {plain, 0}, {ranged, 2}, {none, 2}, {MapMonster(0, 0, 100, 0), 0}, {MapMonster(200, 0, 100, 0), 2}};
    for (const auto& [call, draws] : cases)
        EXPECT_EQ(Draws(call), draws) << call.text;

    // The two draws leave no mark on the position. They still matter, because they shift the
    // numbers that all later draws of the battle get.
    for (const Json& call : {plain, ranged, none})
        EXPECT_EQ(Create(call)->GetPosition(), XVector3(1000, 0, 1000)) << call.text;

    LRandom& random = m_holder.Core().Random();
    random.SetSeed(kSeed);
    // A range of 200 around x = 1000 and z = 2000. The x has to be drawn before the z, as the call
    // does, or the numbers would go to the wrong axes.
    const int32_t x = random.Range(800, 1200);
    const int32_t z = random.Range(1800, 2200);
    random.SetSeed(kSeed);
    Run(MapMonster(200, 0, 100, 0));
    EXPECT_EQ(Newest().GetPosition().x, x);
    EXPECT_EQ(Newest().GetPosition().z, z);
    // CreateMapMonster ran three times, twice through Draws and once directly. Each time it logs
    // the missing level row, yet the monster is made.
    ExpectErrors(std::vector<std::string>(
        3, "Handle_CreateMapMonster_Real failed, not find unitCfg, unitId:301,level:1"));
}

TEST_F(LScriptHldSceneTest, AMapMonsterTakesItsNameRangeScaleAndHeading) {
    // The second row is there so that no missing level is logged.
    ChangeRows("CfgUnitList { Id: 301 ModelScale: 75 Scan: 300 } CfgBattleOldUnitList { Id: 301 Level: 1 }");
    StartFight();
    struct Case {
        Json call;
        int32_t searchRange;
        int32_t modelScale;
        XAngle angle;
    };
    // 90 degrees are 1.5708 radians, and 200 are 3.4907.
    const Case cases[] = {
        {MapMonster(0, 0, 100, 0), 300, 75, XAngle::CreateXAngleFromXRadian(0)},
        {MapMonster(0, 700, 150, 90), 700, 112, XAngle::CreateXAngleFromXRadian(157)},
        {MapMonster(0, -5, 40, 200), -5, 30, XAngle::CreateXAngleFromXRadian(349)},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.call.text);
        Run(expected.call);
        const LFightObject& monster = Newest();
        EXPECT_EQ(monster.GetUnitId(), kMonster);
        EXPECT_EQ(monster.GetBattleSide(), LBattleSide::BSide);
        EXPECT_EQ(monster.GetUnitName(), "warden");
        EXPECT_EQ(monster.GetInitAttr(LObjectAttr::ATTR_SEARCH_RANGE), Fix64(expected.searchRange));
        EXPECT_EQ(monster.GetInitAttr(LObjectAttr::ATTR_MODEL_SCALE), Fix64(expected.modelScale));
        EXPECT_EQ(monster.GetAngle(), expected.angle);
    }

    // CreateUnit does not fall back on the row: its search range is 0 here although the row says
    // 300. The heading of 90 degrees is converted as above.
    const auto unit = Create(Call("CreateUnit", {At(-500, 0, 300), 90, 100, 0, 1, kMonster, kSideB}));
    EXPECT_EQ(unit->GetPosition(), XVector3(-500, 0, 300));
    EXPECT_EQ(unit->GetBattleSide(), LBattleSide::BSide);
    EXPECT_EQ(unit->GetInitAttr(LObjectAttr::ATTR_SEARCH_RANGE), Fix64(0));
    EXPECT_EQ(unit->GetAngle(), XAngle::CreateXAngleFromXRadian(157));
}

// A timer that starts between two frames counts from the second, so 300 ms are up in the fourth.
TEST_F(LScriptHldSceneTest, WhileTheStageIsLaidOutAWaitingMonsterDeploysForItsRowsTime) {
    // Level 1 has a time to wait, level 2 a time of zero and level 3 no row at all. The cases
    // below use all three.
    ChangeRows(R"(CfgBattleOldUnitList { Id: 301 Level: 1 DeployTime: 300 }
                  CfgBattleOldUnitList { Id: 301 Level: 2 DeployTime: 0 })");
    Deploy();
    // One monster with the conditions it is made under, then its state right after creation and
    // after the deploy time.
    struct Case {
        int level;
        const char* wait;
        PlayerState location;
        bool dies;
        LBaseState atOnce;
        LBaseState later;
    };
    // A monster deploys if it is told to wait, the player is preparing the battle and its level
    // has a row. With a time of zero it is idle at once. If one of the conditions is missing, it
    // keeps STATE_NONE throughout.
    const Case cases[] = {
        {1, "true", PlayerState::PrepareBattle, false, STATE_DEPLOY, STATE_IDLE},
        {1, "true", PlayerState::PrepareBattle, true, STATE_DEATH, STATE_DEATH},
        {2, "true", PlayerState::PrepareBattle, false, STATE_IDLE, STATE_IDLE},
        {3, "true", PlayerState::PrepareBattle, false, STATE_NONE, STATE_NONE},
        {1, "false", PlayerState::PrepareBattle, false, STATE_NONE, STATE_NONE},
        {1, "true", PlayerState::InBattle, false, STATE_NONE, STATE_NONE},
    };
    std::vector<std::shared_ptr<LFightObject>> monsters;
    for (const Case& monster : cases) {
        // The location is set before the monster is made, since the call looks at it then.
        m_root.SetLocation(monster.location);
        monsters.push_back(
            Create(Call("CreateMonster", {0, 0, 0, kMonster, kSideB, monster.level, 0, monster.wait})));
        // The monster dies while its timer is running, so the end of the wait must not bring it
        // back to idle.
        if (monster.dies)
            monsters.back()->DoDeath(true);
    }
    // The last case leaves the player in battle. Setting the location back lets the frames below
    // run under one condition for all monsters.
    m_root.SetLocation(PlayerState::PrepareBattle);
    // The pointer to a member picks the column of the table, so one loop serves both moments.
    const auto expectStates = [&](LBaseState Case::*state) {
        for (size_t i = 0; i < monsters.size(); ++i)
            EXPECT_EQ(monsters[i]->GetBaseState(), cases[i].*state) << "monster " << i;
    };
    expectStates(&Case::atOnce);
    RunFrames(3);
    EXPECT_EQ(monsters[0]->GetBaseState(), STATE_DEPLOY);
    RunFrames(1);
    expectStates(&Case::later);
}

TEST_F(LScriptHldSceneTest, AWaitingMapMonsterIsReadyOnlyBeforeTheLogicRuns) {
    // This row gives no deploy time, so a ready monster is idle at once and no frames are needed.
    ChangeRows("CfgBattleOldUnitList { Id: 301 Level: 1 }");
    Deploy();
    // Only the waiting flag varies. Unlike MapMonster, this call gives a seventeenth argument,
    // which may be left out.
    const auto waiting = [](const char* wait) {
        return Call("CreateMapMonster", {0, 0, 0, kMonster, kSideB, 1, 0, wait, "false", 0, Text(""), 100, 0,
                                         100, 0, "true", 100});
    };
    m_root.SetLocation(PlayerState::PrepareBattle);
    Run(waiting("true"));
    EXPECT_EQ(Newest().GetBaseState(), STATE_IDLE);
    Run(waiting("false"));
    EXPECT_EQ(Newest().GetBaseState(), STATE_NONE);
    // The same call as the first, so the location alone makes the difference between idle and
    // none.
    m_root.SetLocation(PlayerState::InBattle);
    Run(waiting("true"));
    EXPECT_EQ(Newest().GetBaseState(), STATE_NONE);
}

TEST_F(LScriptHldSceneTest, HeroesComeWithTheirArmiesWhereTheyAreAskedFor) {
    // The camera row matters for CreateHero, which takes no position. Side B gets the camera's
    // start point with x and z negated: (300, 0, -2000) becomes (-300, 0, 2000). The unit rows
    // cover the levels that the cases ask for.
    ChangeRows(R"(CfgBattleStageList { StageId: 1 CameraParamRule: 4 }
                  CfgCameraParamList { Id: 4 InitPosX: 300 InitPosY: 0 InitPosZ: -2000 }
                  CfgBattleOldUnitList { Id: 102 Level: 1 } CfgBattleOldUnitList { Id: 104 Level: 3 }
                  CfgBattleOldUnitList { Id: 105 Level: 4 })");
    // A unit of the layout with the key 4, set before the fight starts. The last case refers to it
    // by that key.
    m_layout.m_lisUnit = {
        {.m_unitId = kCavalry, .m_name = "", .m_level = 3, .m_randomQuality = 1, .m_mapUnitKey = 4}};
    StartFight();
    struct Case {
        Json call;
        int32_t unitId;
        int32_t level;
        LBattleSide side;
        XVector3 position;
    };
    // The last call names an archer, but with the flag and the key 4 it gets the cavalry of the
    // layout. The second call leaves both out and gets the archer it names.
    const Case cases[] = {
        {Call("CreateHero", {kInfantry2, kSideB}), kInfantry2, 1, LBattleSide::BSide, {-300, 0, 2000}},
        {Call("CreateHero2", {At(50, 0, 60), kArcher, 1, 4}), kArcher, 4, LBattleSide::ASide, {50, 0, 60}},
        {Call("CreateHero2", {At(50, 0, 60), kArcher, 1, 3, "true", 4}),
         kCavalry,
         3,
         LBattleSide::ASide,
         {50, 0, 60}},
    };
    for (const Case& hero : cases) {
        SCOPED_TRACE(hero.call.text);
        const auto created = Create(hero.call);
        EXPECT_EQ(created->GetUnitId(), hero.unitId);
        EXPECT_EQ(created->GetLevel(), hero.level);
        EXPECT_EQ(created->GetBattleSide(), hero.side);
        // Only x and z are compared, so the height is left open.
        EXPECT_EQ(created->GetPosition().x, hero.position.x);
        EXPECT_EQ(created->GetPosition().z, hero.position.z);
        ASSERT_TRUE(created->GetArmyObject());
        // Its army has no soldiers, and so is over as soon as it is made.
        ExpectErrors({"HeroObject is null ! holderKey:", "Can null == find unitId:0"});
        // The hero must also be entered with the master of its side, under its unit id.
        EXPECT_TRUE(m_holder.StageInfo().GetMasterBySide(hero.side)->m_battleHeroDic.Find(hero.unitId));
    }
}

TEST_F(LScriptHldSceneTest, ScriptsAskWhetherTheStageIsStillLaidOut) {
    // This script runs while the stage is being laid out, with no location set by the test, so its
    // trace shows the answer at frame 0.
    AddScript(
        "sceneprepare_arena",
        Tags({{"init", {Call("trace", {Call("IsInEmBattle")}), Call("next", {Text("run")})}}, {"run", {}}}));
    Deploy();
    EXPECT_EQ(TakeOutput(), Trace{"0: 1"});
    // The answer follows the player's location: 1 while preparing the battle and 2 in battle.
    m_root.SetLocation(PlayerState::PrepareBattle);
    EXPECT_EQ(Evaluate(Call("IsInEmBattle")).GetInt(), 1);
    m_root.SetLocation(PlayerState::InBattle);
    EXPECT_EQ(Evaluate(Call("IsInEmBattle")).GetInt(), 2);
    // Running past the laying out of the stage must not change the answer.
    RunFrames(LHolder::EMBATTLE_FRAME + 1);
    EXPECT_EQ(Evaluate(Call("IsInEmBattle")).GetInt(), 2);
}

TEST_F(LScriptHldSceneTest, DistancesSidesAndStates) {
    StartFight();
    // Heights are ignored, and two points that coincide on the ground give -1, not 0. The sides
    // 300 and 400 give 500, and the diagonal of 1.41 is cut to 1.
    const std::pair<Json, int> numbers[] = {
        {Call("FlatDistance", {At(100, 5, 200), At(100, 5, 200)}), -1},
        {Call("FlatDistance", {At(100, 900, 200), At(100, -900, 200)}), -1},
        {Call("FlatDistance", {At(0, 0, 0), At(300, 70, -400)}), 500},
        {Call("FlatDistance", {At(0, 0, 0), At(1, 0, 1)}), 1},
        {Call("GetSelfBattleSide"), 1},
    };
    for (const auto& [call, answer] : numbers)
        EXPECT_EQ(Evaluate(call).GetInt(), answer) << call.text;

    // The own side is looked up through the stage's own master, so pointing that at the opponent
    // turns the answer to 2.
    m_holder.StageInfo().m_selfMaster = m_holder.StageInfo().m_oppMaster;
    EXPECT_EQ(Evaluate(Call("GetSelfBattleSide")).GetInt(), 2);

    // For this monster the position comes back unchanged.
    EXPECT_EQ(Evaluate(Call("ReviseBirthPosition", {kMonster, 1, 1, At(-7, 8, 9)})).GetVector3(),
              XVector3(-7, 8, 9));

    Define("enemy", [this](const BuiltinCall& call) { call.rc.Finish(Shared(HeroB())); });
    // The state is passed as a plain number, because scripts have no names for the states.
    Run(Call("SetObjBaseState", {Call("enemy"), static_cast<int>(STATE_WIN)}));
    EXPECT_EQ(HeroB().GetBaseState(), STATE_WIN);
}

TEST_F(LScriptHldSceneTest, BadArgumentsEndTheTag) {
    StartFight();
    const std::string outOfRange = "TryGetArg error,index is out of range";
    // The calls that are too short lack their last required argument: CreateMonster needs six,
    // CreateMapMonster sixteen and CreateUnit seven. Unit 77 is in no table, and the two calls
    // that look it up fail with different messages.
    const std::pair<Json, std::vector<std::string>> cases[] = {
        {Call("CreateMonster", {0, 0, 0, kMonster, kSideB}),
         {outOfRange, "Handle_CreateMonster failed, args error. "}},
        {Call("CreateMonster", {0, 0, 0, 77, kSideB, 1}),
         {"$ERR：CreateMonster The unit table has no monster 77."}},
        {Call("CreateMapMonster",
              {0, 0, 0, kMonster, kSideB, 1, 0, "false", "false", 0, Text(""), 100, 0, 100, 0}),
         {outOfRange, "Handle_CreateMapMonster failed, args error. "}},
        {Call("CreateUnit", {At(0, 0, 0), 0, 100, 0, 1, kMonster}),
         {outOfRange, "Handle_CreateUnit failed, args error. "}},
        {Call("CreateHero", {kInfantry}), {"$ERR：CreateHero "}},
        {Call("SetObjBaseState", {"null", 4}),
         {"Handle_SetObjBaseState_Real, fightObj not found for fightObj:"}},
        {Call("FlatDistance", {At(0, 0, 0)}), {"$ERR：FlatDistance "}},
        {Call("ReviseBirthPosition", {kMonster, 1, 1}), {"ReviseBirthPosition args length error"}},
        {Call("ReviseBirthPosition", {77, 1, 1, At(0, 0, 0)}), {"resultData:EXECUTE_RESULT_UNKNOW"}},
    };
    for (const auto& [call, errors] : cases) {
        SCOPED_TRACE(call.text);
        Play(Field(), {{"init", {call, Call("trace", {Text("went on")})}}});
        // Empty output means that the trace after the failed call was not reached.
        EXPECT_EQ(TakeOutput(), Trace{});
        ExpectErrors(errors);
    }
}

}  // namespace
}  // namespace Zorlo::Testing
