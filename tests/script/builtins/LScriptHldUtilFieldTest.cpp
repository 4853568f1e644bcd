/*
 * Tries the built-ins that depend on the owner's place and heading, on the birth areas and on the
 * team formations. The fixture starts a fight and puts HeroA at (100, 0, 200) with the default
 * heading, and the expected points are reckoned from there. Results come back through the keep
 * built-in, while failures are seen by a trace that does not appear.
 */
#include "battle/units/targets/LFightScope.h"
#include "script/values/XTable.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

class LScriptHldUtilFieldTest : public BattleTest {
protected:
    LScriptHldUtilFieldTest() {
        Define("keep", [this](const BuiltinCall& call) { m_kept = LRObj::ParseFrom(call.args[0]); });
        Define("enemy", [this](const BuiltinCall& call) { call.rc.Finish(Shared(HeroB())); });
        StartFight();
        HeroA().SetPosition({100, 0, 200});
        HeroA().SetAngle({});
    }

    LRObj Evaluate(const Json& call) {
        Play(HeroA(), {{"init", {Call("keep", {call})}}});
        return std::exchange(m_kept, {});
    }

    std::vector<XVector3> Positions(const Json& call) {
        const LRObj table = Evaluate(call);
        // The list is a reference into the table, so the local variable above must hold that table
        // until the points have been copied.
        const XTable<XVector3>::List& places = table.GetValue<XTable<XVector3>>()->GetAll();
        return {places.begin(), places.end()};
    }

    static Json At(int x, int z) { return Call("CreatePosition", {x, 0, z}); }

    LRObj m_kept;
};

// 2 whole metres times 1.73, along (0.5, 0.87).
TEST_F(LScriptHldUtilFieldTest, TrianglesAndAreasFaceAsTheirOwnerDoes) {
    // The size of 299 counts as 2 metres, so the side offsets are 346 * 0.5 = 173 and 346 * 0.87 =
    // 301. That gives x = 100 - 173 and 100 + 173 with z = 200 + 301, and the owner's own place
    // comes last.
    EXPECT_THAT(Positions(Call("CreateEquilTriangle", {299})),
                ElementsAre(XVector3(-73, 0, 501), XVector3(273, 0, 501), XVector3(100, 0, 200)));

    // CreateScope gets no angle here and takes the owner's. At 90 degrees the strip runs along x,
    // so it reaches x = 400 and misses z = 400.
    HeroA().SetAngle(XAngle::CreateXAngleFromEngineDegree(90));
    const auto strip = Evaluate(Call("CreateScope", {1, At(0, 0), 100, 500})).GetValue<LFightScope>();
    EXPECT_TRUE(strip->CrossPosRadius({400, 0, 0}, 10));
    EXPECT_FALSE(strip->CrossPosRadius({0, 0, 400}, 10));
}

TEST_F(LScriptHldUtilFieldTest, OnlyAUnitAheadOfTheTargetFacesIt) {
    // HeroA looks along z from z = 200. A unit at z = 250 is ahead even when it stands far to the
    // side, while one exactly level, on the same spot or behind gives 2.
    const std::pair<XVector3, int> cases[] = {
        {{-300, 0, 250}, 1}, {{500, 0, 200}, 2}, {{100, 0, 200}, 2}, {{100, 0, 0}, 2}};
    for (const auto& [position, answer] : cases) {
        HeroB().SetPosition(position);
        EXPECT_EQ(Evaluate(Call("GetObjFaceTo", {Call("enemy"), "self"})).GetInt(), answer)
            << position.ToString();
    }
}

TEST_F(LScriptHldUtilFieldTest, BirthPointsAndFormationsFollowTheMap) {
    // The seed's first two shares are 0.668106 and 0.140907.
    m_holder.Core().Random().SetSeed(42);
    EXPECT_EQ(Evaluate(Call("GetRandomPointInBirthScope", {2})).GetVector3(), XVector3(336, 0, 1284));

    // A whole cell apart, and a battle's cell is 16 km long.
    EXPECT_THAT(Positions(Call("GetTeamShape", {3, 1, 2, kSoldier, 1, At(5, 7)})),
                ElementsAre(XVector3(-1'599'995, 0, 7), XVector3(5, 0, 7), XVector3(1'600'005, 0, 7)));
}

TEST_F(LScriptHldUtilFieldTest, AMissingUnitOrAreaEndsTheTag) {
    const std::pair<Json, std::string> cases[] = {
        {Call("CreateEquilTriangle", {100}), "Handle_CreateEquilTriangle_Real failed, fightObj is null"},
        {Call("GetObjFaceTo", {Call("enemy")}), "Handle_GetObjFaceTo failed, args not exist"},
        {Call("GetObjFaceTo", {Call("enemy"), Call("tab_create")}),
         "Handle_GetObjFaceTo failed, object is null"},
        {Call("GetRandomPointInBirthScope", {0}), "failed scope is null, battleSide:None"},
        {Call("GetTeamShape", {3, 1, 2, kSoldier, 1}), "it takes 6 args"},
    };
    for (const auto& [call, error] : cases) {
        // The call sits in a tag that next starts in a later frame, so two frames have to run
        // before the empty trace proves anything.
        Play(Field(), {{"init", {Call("next", {Text("run")})}}, {"run", {call, Call("trace")}}});
        EXPECT_EQ(RunFrames(2), Trace{});
        ExpectErrors({error});
    }
}

TEST_F(LScriptHldUtilFieldTest, AFormationOfAnUnknownUnitEndsTheTagWithoutAState) {
    // All six arguments are given, so the call gets past the count check and fails on the unit id
    // 77.
    const Json call = Call("GetTeamShape", {3, 1, 2, 77, 1, At(0, 0)});
    Play(Field(), {{"init", {Call("next", {Text("run")})}}, {"run", {call, Call("trace")}}});
    EXPECT_EQ(RunFrames(2), Trace{});
    ExpectErrors({"unitId:77", "resultData:EXECUTE_RESULT_UNKNOW"});
}

}  // namespace
}  // namespace Zorlo::Testing
