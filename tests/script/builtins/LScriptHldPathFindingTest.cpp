/*
 * Exercises the script calls that make units fly, find a path, walk along it and stop. The fixture
 * defines a helper that catches the result of a call and one that hands the opposing hero to a
 * script, then starts a fight. Scripts run between frames, so the tests start a movement with
 * Play, advance it with RunFrames and compare positions at 20 cm a frame.
 */
#include "battle/units/objects/LMonsterObject.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

// Heroes walk at 200 cm/s, which is 20 cm a logic frame, along their lane; side A's starts at z = -1000.
class LScriptHldPathFindingTest : public BattleTest {
protected:
    LScriptHldPathFindingTest() {
        Define("keep", [this](const BuiltinCall& call) { m_kept = LRObj::ParseFrom(call.args[0]); });
        Define("enemy", [this](const BuiltinCall& call) { call.rc.Finish(Shared(HeroB())); });
        StartFight();
    }

    // The result is moved out and the member left empty, so a call that ends its tag before keep
    // runs yields an empty value and not the one from the call before.
    LRObj Evaluate(LScriptObject& owner, const Json& call) {
        Play(owner, {{"init", {Call("keep", {call})}}});
        return std::exchange(m_kept, {});
    }

    static Json At(int x, int z) { return Call("CreatePosition", {x, 0, z}); }

    LRObj m_kept;
};

// The second argument of FlyTo is how long the script waits, not how long the flight lasts. The
// 500 ms are five frames, so the trace comes in frame 15, when the hero has gone 100 of its 1000
// cm and still moves.
TEST_F(LScriptHldPathFindingTest, AFlightRunsOnWhileTheScriptWaitsItsTime) {
    Play(HeroA(), {{"init", {Call("FlyTo", {At(0, 0), 500, 0}), Call("trace", {Call("IsMoving")})}}});
    EXPECT_THAT(RunFrames(4), ElementsAre());
    EXPECT_THAT(RunFrames(1), ElementsAre("15: True"));
    EXPECT_EQ(HeroA().GetPosition(), XVector3(0, 0, -900));
    EXPECT_TRUE(HeroA().IsMoving());

    // With a wait of zero the script goes on within Play, before any frame has moved the hero. One
    // frame then takes it from 1000 to 980.
    Play(HeroB(), {{"init", {Call("FlyTo", {At(0, 0), 0, 0}), Call("trace", {Call("IsMoving")})}}});
    EXPECT_EQ(TakeOutput(), Trace{"15: False"}) << "the hub counts the flight from its next run";
    RunFrames(1);
    EXPECT_EQ(HeroB().GetPosition(), XVector3(0, 0, 980));
}

TEST_F(LScriptHldPathFindingTest, AWayToAPointIsNoneWhereTheUnitStandsElseItsMoversKey) {
    const auto monster = Field().CreateMonster(1, kMonster, {300, 0, 0}, LBattleSide::ASide, 1, nullptr, 0);
    // The lane mover needs no path, and the grid's mover knows of none.
    constexpr int32_t kPathless = 2147483647;
    constexpr int32_t kNoGridPath = -1;
    // The hero stands at z = -1000, so its own point gives 0, while a point just 1 cm away already
    // gives a key. The monster is moved by the grid and answers -1 for a point it is not standing
    // on.
    const std::tuple<LScriptObject*, Json, int32_t> cases[] = {
        {&HeroA(), Call("GetPathTo", {At(0, -1000)}), 0},
        {&HeroA(), Call("GetPathTo", {At(0, -999), 50}), kPathless},
        {monster.get(), Call("GetPathTo", {At(300, 0)}), 0},
        {monster.get(), Call("GetPathTo", {At(0, 0)}), kNoGridPath},
    };
    for (const auto& [owner, call, key] : cases)
        EXPECT_EQ(Evaluate(*owner, call).GetInt(), key) << call.text;
}

TEST_F(LScriptHldPathFindingTest, AWalkAlongAPathStartsUnlessTheTargetIsNearEnough) {
    // This is the call itself and not its result, so each script below asks for a fresh key before
    // it walks.
    const Json key = Call("GetPathTo", {At(0, 1000)});
    // The heroes stand 2000 cm apart. MoveWithPath stays put when the distance equals the limit of
    // 2000 and starts at 1999, while MoveWithPathTargetPos starts with the limit of 2000 as well.
    const std::pair<Json, bool> cases[] = {
        {Call("MoveWithPath", {key, Call("enemy"), 2000}), false},
        {Call("MoveWithPathTargetPos", {key, Call("enemy"), 2000}), true},
        {Call("MoveWithPath", {key, Call("enemy"), 1999}), true},
    };
    for (const auto& [call, started] : cases) {
        EXPECT_EQ(Evaluate(HeroA(), call).GetBool(), started) << call.text;
        EXPECT_EQ(HeroA().GetBaseState(), started ? LBaseState::STATE_MOVE : LBaseState::STATE_IDLE);
        // Stopping resets the state for the next case. No frame runs in this loop, so the distance
        // stays 2000.
        Play(HeroA(), {{"init", {Call("StopActiveMove")}}});
        EXPECT_EQ(HeroA().GetBaseState(), LBaseState::STATE_IDLE);
    }

    // Two frames of 20 cm lead from -1000 to -960, and two more after the stop must change
    // nothing.
    Evaluate(HeroA(), Call("MoveWithPath", {key, Call("enemy"), 0}));
    RunFrames(2);
    EXPECT_EQ(HeroA().GetPosition(), XVector3(0, 0, -960));
    Play(HeroA(), {{"init", {Call("StopActiveMove")}}});
    RunFrames(2);
    EXPECT_EQ(HeroA().GetPosition(), XVector3(0, 0, -960));
}

TEST_F(LScriptHldPathFindingTest, BadArgumentsOrAnOwnerThatIsNoUnitEndTheTag) {
    const std::string outOfRange = "TryGetArg error,index is out of range";
    // A key of 0 is refused, and that is what GetPathTo answers for a unit that is already there,
    // so a script has to tell the two apart. A height of -999999 marks a position as undefined.
    const std::tuple<LScriptObject*, Json, std::vector<std::string>> cases[] = {
        {&Field(), Call("IsMoving"), {"Handle_IsMoving_Real failed, handleObj not exist"}},
        {&Field(), Call("StopActiveMove"), {"$ERR：StopActiveMove "}},
        {&Field(), Call("FlyTo", {At(0, 0), 100, 0}), {"$ERR：FlyTo "}},
        {&Field(), Call("GetPathTo", {At(0, 0)}), {"Handle_GetPathTo failed, funcObj not exist"}},
        {&HeroA(), Call("FlyTo", {At(0, 0)}), {"Handle_FlyTo failed, args not exist"}},
        {&HeroA(), Call("FlyTo", {At(0, 0), 100}), {"$ERR：FlyTo "}},
        {&HeroA(), Call("GetPathTo"), {"Handle_GetPathTo failed, args not exist"}},
        {&HeroA(),
         Call("GetPathTo", {Call("CreatePosition", {0, -999999, 0})}),
         {"Handle_GetPathTo failed, targetPos undefined"}},
        {&HeroA(),
         Call("MoveWithPath"),
         {"ValidateArg error,argsLength smaller then 0",
          "Handle_MoveWithPath failed, input args error, pathKey not exists"}},
        {&HeroA(),
         Call("MoveWithPath", {1, Call("enemy")}),
         {outOfRange, "Handle_MoveWithPath failed, input args error, minDistance not exists"}},
        {&HeroA(),
         Call("MoveWithPath", {0, Call("enemy"), 50}),
         {"Handle_MoveWithPath_Real failed, Pathkey is null. pathKey:0"}},
        {&HeroA(),
         Call("MoveWithPathTargetPos", {1}),
         {outOfRange, "Handle_MoveWithPathTargetPos failed, input args error, minDistance not exists"}},
        {&HeroA(),
         Call("MoveWithPathTargetPos", {0, "null", 50}),
         {"Handle_MoveWithPathTargetPos_Real failed, Pathkey is null. pathKey:0"}},
        {&HeroA(), Call("MoveWithPath", {1, 7, 50}), {"$ERR：MoveWithPath "}},
    };
    for (const auto& [owner, call, errors] : cases) {
        SCOPED_TRACE(call.text);
        // The trace after the call shows whether the tag ended: were the script to go on, its
        // output would not be empty.
        Play(*owner, {{"init", {call, Call("trace", {Text("went on")})}}});
        EXPECT_EQ(TakeOutput(), Trace{});
        ExpectErrors(errors);
    }
    // A frame is run so that a movement started by one of the failed calls would show.
    RunFrames(1);
    EXPECT_EQ(HeroA().GetPosition(), XVector3(0, 0, -1000));
    EXPECT_FALSE(HeroA().IsMoving());
}

}  // namespace
}  // namespace Zorlo::Testing
