/*
 * Runs script calls that make and add vectors and compares the printed answers with XVector3, then
 * runs calls that must fail and lists the errors they log. The flash call gives no answer to
 * compare, so a trace after it shows that the script went on.
 */
#include "script/builtins/BuiltinCases.h"

namespace Zorlo::Testing {
namespace {

Json At(int x, int y, int z) { return Call("CreateVector", {x, y, z}); }

using LScriptHldSkillEffectsVectorsTest = BuiltinTest;

TEST_F(LScriptHldSkillEffectsVectorsTest, VectorsAreWholeCentimetresThatWrapAt32Bits) {
    // In the last sum 2147483647 + 1 wraps to -2147483648, written as a subtraction because that
    // literal does not fit an int.
    ExpectAnswers({
        {At(1, -2, 3), XVector3(1, -2, 3).ToString()},
        {Call("VectorPlus", {At(100, 0, 200), 1, 2, 3}), XVector3(101, 2, 203).ToString()},
        {Call("VectorPlus", {At(2147483647, 0, -5), 1, 0, -7}), XVector3(-2147483647 - 1, 0, -12).ToString()},
    });
    EXPECT_EQ(PlayInit({Call("FlashToUiPos", {At(100, 0, 200)}), Call("trace", {Text("went on")})}),
              Trace{"0: went on"});
}

TEST_F(LScriptHldSkillEffectsVectorsTest, AMissingComponentOrPositionEndsTheTag) {
    ExpectFailures({
        {Call("CreateVector", {1, 2}), {"$ERR：CreateVector "}},
        {Call("VectorPlus", {At(1, 2, 3), 1, 2}), {"$ERR：VectorPlus "}},
        {Call("FlashToUiPos"), {"Handle_FlashToUiPos failed, args is null !"}},
        {Call("FlashToUiPos", {At(0, -999999, 0)}), {"Handle_FlashToUiPos_Real failed, pos is undefined !"}},
    });
}

}  // namespace
}  // namespace Zorlo::Testing
