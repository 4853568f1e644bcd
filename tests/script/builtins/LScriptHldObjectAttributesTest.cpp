/*
 * Checks how scripts read and change unit attributes, using one attribute that is set directly
 * before a call and read back after it. Values are held as Fix64 but pass through whole 32-bit
 * numbers in a script's hands, so fractions are dropped and a sum can wrap. Further tests cover
 * which listed units a change reaches, which for SetAttr depends on the object that runs the
 * script, and how a missing list, argument or owner is reported.
 */
#include "battle/units/attributes/LObjectAttr.h"
#include "script/builtins/LScriptHldObjectCases.h"

namespace Zorlo::Testing {
namespace {

// An attribute that nothing else reads or limits.
constexpr int32_t kAttr = LObjectAttr::ATTR_HERO_DRAIN_LIFE;
constexpr int32_t kCurr = LObjectAttr::SUB_ATTR_CURR_VALUE;

class LScriptHldObjectAttributesTest : public ObjectBuiltinTest {
protected:
    Fix64 ValueOf(int32_t place) const { return Cast(place).GetAttr(kAttr, kCurr); }
    // Needs a battle of at least five heroes, since it writes to places 0 to 4 without asking how
    // many there are.
    void SetEach(Fix64 value) {
        for (int32_t place = 0; place < 5; ++place)
            Cast(place).UpdateAttr(kAttr, kCurr, value);
    }
};

TEST_F(LScriptHldObjectAttributesTest, ScriptsSeeWholeNumbersAndChangeWholeNumbers) {
    StartFight();
    struct Case {
        Fix64 before;
        Json call;
        Fix64 after;
    };
    const Json hero = Call("units", {0});
    // The old value loses its fraction toward zero before the sum: 10.75 becomes 10, plus 1 is 11,
    // and -2.5 becomes -2, minus 1 is -3. A product is cut again: 7 * 0.5 = 3.5 gives 3, and 10.9
    // gives 10 * 1.5 = 15 rather than 16. The largest int32 plus 1 wraps to the smallest.
    const Case cases[] = {
        {Fix64(10.75f), Call("AddAttr", {hero, kAttr, kCurr, 1}), Fix64(11)},
        {Fix64(-2.5f), Call("SubAttr", {hero, kAttr, kCurr, 1}), Fix64(-3)},
        {Fix64(std::numeric_limits<int32_t>::max()), Call("AddAttr", {hero, kAttr, kCurr, 1}),
         Fix64(std::numeric_limits<int32_t>::min())},
        {Fix64(7), Call("MulAttr", {hero, kAttr, kCurr, 0.5}), Fix64(3)},
        {Fix64(7), Call("MulAttr", {hero, kAttr, kCurr, -0.5}), Fix64(-3)},
        {Fix64(10.9f), Call("MulAttr", {hero, kAttr, kCurr, 1.5}), Fix64(15)},
        // 0.99999994 in single precision, which the nudge toward the sign makes 1.
        {Fix64(3), Call("MulAttr", {hero, kAttr, kCurr, 0.3333333}), Fix64(1)},
        // A float has no 16777217.
        {Fix64(16'777'217), Call("MulAttr", {hero, kAttr, kCurr, 1}), Fix64(16'777'216)},
        {Fix64(5.5f), Call("SetAttr", {hero, kAttr, kCurr, -4}), Fix64(-4)},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.call.text);
        // Written directly, the value keeps its fraction, and each case starts free of the one
        // before.
        HeroA().UpdateAttr(kAttr, kCurr, change.before);
        Play(Field(), {{"init", {change.call}}});
        EXPECT_EQ(ValueOf(0), change.after);
    }

    // Reads drop the fraction toward zero too, so -2.5 is seen as -2 and not -3.
    const std::pair<Fix64, int32_t> reads[] = {{Fix64(10.75f), 10}, {Fix64(-2.5f), -2}, {Fix64(0.9999f), 0}};
    for (const auto& [value, seen] : reads) {
        HeroA().UpdateAttr(kAttr, kCurr, value);
        EXPECT_EQ(Evaluate(HeroA(), Call("GetAttr", {kAttr, kCurr})).GetInt(), seen);
    }
    ExpectErrors({});
}

TEST_F(LScriptHldObjectAttributesTest, AUnitSetsOnlyTheEnemiesThatItCouldAttack) {
    ChangeRows("CfgBattleStateList { StateId: 24 CanBeNormalAttacked: 0 CanBeSkillAttacked: 0 }");
    StartFight({kInfantry, kInfantry2}, {kInfantry, kInfantry2, kCavalry});
    Cast(3).AddSubState(kUnhurtable);
    Cast(4).DoDeath(true);
    // An ally, an enemy, an enemy that cannot be attacked, a dead enemy and a null.
    const Json list = Call("units", {1, 2, 3, 4, -1});

    // Expected values for places 1 to 4 in order. A hero as owner reaches its ally but spares the
    // unattackable enemy at place 3; the field is no attacker and sets that one too. The dead hero
    // at place 4 keeps 0 under both.
    const std::pair<LScriptObject*, std::vector<Fix64>> cases[] = {
        {&HeroA(), {Fix64(9), Fix64(9), Fix64(0), Fix64(0)}},
        {&Field(), {Fix64(9), Fix64(9), Fix64(9), Fix64(0)}},
    };
    for (const auto& [owner, after] : cases) {
        // Clears what the previous owner set, which could otherwise hide that a unit was spared.
        SetEach(Fix64(0));
        Play(*owner, {{"init", {Call("SetAttr", {list, kAttr, kCurr, 9})}}});
        EXPECT_EQ((std::vector{ValueOf(1), ValueOf(2), ValueOf(3), ValueOf(4)}), after) << TextOf(owner);
    }

    // The other three spare nobody but the dead.
    SetEach(Fix64(2));
    // The living go 2 + 1 = 3, 3 * 3 = 9, 9 - 4 = 5, even the unattackable one, while the dead
    // keeps its 2.
    Play(HeroA(), {{"init",
                    {Call("AddAttr", {list, kAttr, kCurr, 1}), Call("MulAttr", {list, kAttr, kCurr, 3}),
                     Call("SubAttr", {list, kAttr, kCurr, 4})}}});
    EXPECT_EQ((std::vector{ValueOf(1), ValueOf(2), ValueOf(3), ValueOf(4)}),
              (std::vector{Fix64(5), Fix64(5), Fix64(5), Fix64(2)}));
    ExpectErrors({});
}

TEST_F(LScriptHldObjectAttributesTest, AMissingListOrOwnerEndsTheTag) {
    StartFight();
    constexpr std::string_view kNoList = "Handle_SetAttr failed, targetSelector not exist";
    // All four built-ins log the same SetAttr text, so the description tells them apart: 42 and 2
    // are kAttr and kCurr, then comes the value. SetAttr's has no leading comma, the others' do,
    // and 0.00001 is written as 1E-05.
    ExpectDescribed(
        HeroA(), {
                     {Call("SetAttr", {Json(), kAttr, kCurr, 9}), std::string(kNoList), "42,2,9"},
                     {Call("AddAttr", {Json(), kAttr, kCurr, 1}), std::string(kNoList), ",42,2,1"},
                     {Call("SubAttr", {Json(), kAttr, kCurr, -1}), std::string(kNoList), ",42,2,-1"},
                     {Call("MulAttr", {Json(), kAttr, kCurr, 0.25}), std::string(kNoList), ",42,2,0.25"},
                     {Call("MulAttr", {Json(), kAttr, kCurr, 0.00001}), std::string(kNoList), ",42,2,1E-05"},
                 });
    ExpectFailures(HeroA(), {
                                {Call("SetAttr", {Call("units", {0}), kAttr, kCurr}), {"$ERR：SetAttr "}},
                                {Call("GetAttr", {kAttr}), {"$ERR：GetAttr "}},
                            });
    // GetAttr reads from the owner of the script, and the field has no attributes to give.
    ExpectFailures(Field(), {{Call("GetAttr", {kAttr, kCurr}), {"$ERR：GetAttr "}}});
}

}  // namespace
}  // namespace Zorlo::Testing
