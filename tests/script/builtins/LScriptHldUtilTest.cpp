/*
 * Tries the arithmetic, vector, random and area built-ins. A call is wrapped in keep, played in an
 * init tag, and its value compared in C++; failures are told apart by whether the tag goes on
 * after the logged error. Random results are checked by setting the seed, drawing the expected
 * numbers directly, then setting the same seed again before the script draws.
 */
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/targets/LFightScope.h"
#include "script/builtins/BuiltinCases.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/builtins/LScriptHldUtil.h"

namespace Zorlo::Testing {
namespace {

Json At(int x, int y, int z) { return Call("CreatePosition", {x, y, z}); }

class LScriptHldUtilTest : public BuiltinTest {
protected:
    LScriptHldUtilTest() {
        Define("keep", [this](const BuiltinCall& call) { m_kept = LRObj::ParseFrom(call.args[0]); });
        // GetDirVector is registered here by hand, so that the scripts of these tests can call it
        // by name.
        LInterface::ScriptHandlerMgr().Register("GetDirVector", Bind<&LScriptHldUtil::Handle_GetDirVector>(),
                                                LCSType::Object, LFuncAttr::none);
    }

    LRObj Evaluate(const Json& call) {
        // Cleared first, so that a call which ends its tag leaves an empty value and not the last
        // result.
        m_kept = {};
        PlayInit({Call("keep", {call})});
        return m_kept;
    }

private:
    LRObj m_kept;
};

TEST_F(LScriptHldUtilTest, NumbersKeepThreeDecimalsInSinglePrecision) {
    // Sums are rounded at the end and not term by term: 0.0004 twice gives 0.0008 and so 0.001.
    // max and min start from 0, hence 0 for max(-3, -1) and for min(2, 5), and their answer is not
    // rounded. In single precision 16777216 + 1 stays 16777216. mod cuts both operands to whole
    // numbers, so 7.9 and -3.9 become 7 and -3 and leave 1.
    const std::vector<std::pair<Json, float>> cases = {
        {Call("add", {0.1, 0.2}), 0.3f},
        {Call("sub", {1, 0.0004}), 1},
        {Call("mul", {1.5, -0.333}), -0.5f},
        {Call("div", {2, 3}), 0.667f},
        {Call("max", {2, 0.12345, 1}), 2},
        {Call("max", {-3, -1}), 0},
        {Call("min", {2, 5}), 0},
        {Call("min", {2, -0.12345, -0.1}), -0.12345f},
        {Call("sum"), 0},
        {Call("sum", {0.0004, 0.0004}), 0.001f},
        {Call("sum", {16777216, 1, 1}), 16777216},
        {Call("mod", {-7, 3}), -1},
        {Call("mod", {7.9, -3.9}), 1},
        {Call("mod", {-1e300, -1}), 0},
        {Call("GetXVectorMagnitude", {At(1, 1, 1), At(2, 2, 1)}), 1.41421356f},
        {Call("GetVectorField", {At(4, 5, 6), 1}), 4},
        {Call("GetVectorField", {At(4, 5, 6), 2}), 5},
        {Call("GetVectorField", {At(4, 5, 6), 0}), 6},
    };
    // Widening the expected float makes the comparison exact: a result computed as the double 0.3
    // would not equal 0.3f.
    for (const auto& [call, expected] : cases)
        EXPECT_EQ(Evaluate(call).GetDouble(), static_cast<double>(expected)) << call.text;
}

TEST_F(LScriptHldUtilTest, AnOperandThatIsNoNumberIsLoggedAndTheCallGoesOn) {
    // add gives up and answers 0, while sum skips the text and still adds 1 + 3.
    ExpectAnswers({
        {Call("add", {1, "true"}), "0", {"type is invalid,not both number"}},
        {Call("sum", {1, Text("2"), 3}), "4", {"LRObj is not number type"}},
        {Call("mod", {"self", 3}), "0", {"LRV is not number type"}},
    });
    EXPECT_EQ(PlayInit({Call("print", {"self", 1}), Call("SaveLog"), Call("trace")}), Trace{"0:"});
}

TEST_F(LScriptHldUtilTest, PositionsAreValuesThatNoCallChanges) {
    // The way from (100, 0) to (400, 400) is 300 by 400, so 500 long. A distance of 250 is half of
    // it, which gives 100 + 150 and 0 + 200; the height of 50 is dropped.
    EXPECT_EQ(Evaluate(Call("GetPointAtDir", {At(100, 50, 0), At(400, 0, 400), 250})).GetVector3(),
              XVector3(250, 0, 200));
    EXPECT_EQ(Evaluate(Call("GetDirVector", {At(0, 0, 100), At(300, 0, 500)})).GetValue<XFVector3>(),
              XFVector3(0.6f, 0, 0.8f));
    EXPECT_EQ(Evaluate(Call("SetVectorField", {At(4, 5, 6), 3, 9})).GetVector3(), XVector3(4, 5, 9));
    // Field 0 leaves the position as it was and logs an error, although GetVectorField reads z for
    // it.
    EXPECT_EQ(Evaluate(Call("SetVectorField", {At(4, 5, 6), 0, 9})).GetVector3(), XVector3(4, 5, 6));
    ExpectErrors({"Handle_SetVectorField_Real failed, field:0"});

    EXPECT_EQ(PlayInit({Set("p", At(4, 5, 6)), Call("SetVectorField", {"p", 1, 9}),
                        Call("trace", {Call("GetVectorField", {"p", 1})})}),
              Trace{"0: 4"});
}

TEST_F(LScriptHldUtilTest, DrawsComeFromTheBattleWithXBeforeZ) {
    LRandom& random = m_holder.Core().Random();
    random.SetSeed(5);
    const int32_t number = random.Range(10, 1000);
    // The point is drawn from a square around the centre: 1000 and -2000, each give or take 500. x
    // has to be drawn first, since swapping the two draws would give other numbers.
    const int32_t x = random.Range(500, 1500);
    const int32_t z = random.Range(-2500, -1500);

    random.SetSeed(5);
    EXPECT_EQ(Evaluate(Call("Random", {10, 1000})).GetInt(), number);
    EXPECT_EQ(Evaluate(Call("GetRandomPoint", {At(1000, 7, -2000), 500})).GetVector3(), XVector3(x, 7, z));
    // An empty range answers one less than its bound.
    EXPECT_EQ(Evaluate(Call("Random", {5, 5})).GetInt(), 4);
}

TEST_F(LScriptHldUtilTest, AnAreaHoldsWhatItsShapeCovers) {
    struct Case {
        std::vector<Json> args;
        XVector3 inside;
        std::vector<XVector3> outside;
    };
    const Json center = At(1000, 0, 1000);
    // The unit radius of 20 widens each shape. The circle reaches 100 + 20, so 1120 is in and 1121
    // is out, whatever the height. The sector spans 30 degrees to each side of its heading, so an
    // offset of (300, -300), at 45 degrees, is out. Shape 4 bounds z alone: 1000 - 120 = 880 is in
    // at a far x. Shape -1 and size -1 cover everything tried.
    const std::vector<Case> cases = {
        {{1, center, 200, 600, 90}, {1500, 0, 1050}, {{1000, 0, 1500}, {1700, 0, 1000}, {900, 0, 1000}}},
        {{2, center, 500, 60, 180}, {1100, 0, 600}, {{1000, 0, 1400}, {1300, 0, 700}, {1000, 0, 400}}},
        {{3, center, 100}, {1120, 999, 1000}, {{1121, 0, 1000}}},
        {{4, center, 100}, {-90000, 0, 880}, {{1000, 0, 879}}},
        {{-1, center}, {9'000'000, 0, 0}, {}},
        {{1, center, -1}, {9'000'000, 0, 0}, {}},
    };
    constexpr int32_t kUnitRadius = 20;
    for (const Case& area : cases) {
        const auto scope = Evaluate(Call("CreateScope", area.args)).GetValue<LFightScope>();
        SCOPED_TRACE(scope->ToString());
        EXPECT_TRUE(scope->CrossPosRadius(area.inside, kUnitRadius));
        for (const XVector3& position : area.outside)
            EXPECT_FALSE(scope->CrossPosRadius(position, kUnitRadius)) << position.ToString();
    }

    EXPECT_EQ(Evaluate(Call("GetScopePos", {Call("CreateScope", {3, center})})).GetVector3(),
              XVector3(1000, 0, 1000));
    // An unknown shape still gives an area object, but one with an undefined origin that does not
    // cover even its centre.
    const auto unknown = Evaluate(Call("CreateScope", {9, center, 100})).GetValue<LFightScope>();
    EXPECT_EQ(unknown->GetOriginalPoint(), XVector3::undefined);
    EXPECT_FALSE(unknown->CrossPosRadius({1000, 0, 1000}, kUnitRadius));
}

TEST_F(LScriptHldUtilTest, BadArgumentsEndTheTag) {
    const Json nowhere = At(0, -999999, 0);
    const Json origin = At(0, 0, 0);
    // A divisor of 1e-60 is no zero as a double but becomes one in single precision, and mod cuts
    // 0.5 to 0. The last case fails because a strip without an angle needs a fighting owner to
    // take it from.
    ExpectFailures({
        {Call("add", {1}), {"Handle_add failed, args not exist"}},
        {Call("sub", {1}), {"$ERR：sub "}},
        {Call("div", {1, 1e-60}), {"Handle_div_Real failed, right value is 0!!"}},
        {Call("div", {1, "true"}),
         {"LRObj is not number type", "Handle_div_Real failed, right value is 0!!"}},
        {Call("mod", {1, 0.5}), {"Handle_mod_Real failed, right value is 0!!"}},
        {Call("Random", {1, 2, 3}), {"Handle_Random failed"}},
        {Call("GetRandomPoint", {origin}), {"Handle_GetRandomPoint failed, args not exist"}},
        {Call("GetRandomPoint", {nowhere, 1}), {"Handle_GetRandomPoint failed, fromPos:"}},
        {Call("GetPointAtDir", {origin, nowhere, 1}), {"Handle_GetPointAtDir_Real failed, fromPos:"}},
        {Call("GetXVectorMagnitude", {nowhere, origin}), {"Handle_GetXVectorMagnitude_Real failed"}},
        {Call("GetDirVector", {origin, nowhere}), {"Handle_GetDirVector_Real failed, fromPos:"}},
        {Call("GetScopePos"), {"Handle_GetScopePos, args null!"}},
        {Call("GetScopePos", {"self"}), {"Handle_GetScopePos param error:"}},
        {Call("GetScopePos", {7}), {"Handle_GetScopePos param error:"}},
        {Call("CreateScope", {1, origin, 100, 100}), {"Handle_CreateScope_Real failed, fightObj is null"}},
    });
}

}  // namespace
}  // namespace Zorlo::Testing
