/*
 * Plays skill scripts on heroes and checks which calls reach the views of the units, beside what
 * happens in the battle's logic. In the watched battle the views record what they are told, and
 * the tests take these records after the script has run. One test hides a unit's view, which makes
 * the call fail. The unwatched fixture then runs the same kinds of call without a view and expects
 * the scripts to go on.
 */
#include "battle/units/skills/LBaseMotion.h"
#include "script/builtins/LScriptHldSkillEffectsFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const Json kLineOn = Call("IsActiveTowerAtkLine", {1, "self", Call("enemy")});
const Json kLineOff = Call("IsActiveTowerAtkLine", {0, "self", Call("enemy")});
const Json kPartShown = Call("IsActiveModelPart", {1, Text("wing"), "self"});
const Json kMotion = Call("PlayMotion", {Text("skill01"), 1.5, 0.2});

class LScriptHldSkillEffectsViewsTest : public WatchedEffectsTest {
protected:
    LScriptHldSkillEffectsViewsTest() { StartFight(); }

    // The text that a recorded view call has: the key of the unit or effect whose view was called,
    // then the call with its arguments.
    std::string Of(const LBaseObject& object, std::string_view call) const {
        return fmt::format("{} {}", object.GetObjectKey(), call);
    }
};

TEST_F(LScriptHldSkillEffectsViewsTest, SkillScriptsSignalTheViewsOfTheirUnits) {
    const int32_t a = HeroA().GetObjectKey();
    const int32_t b = HeroB().GetObjectKey();
    const std::pair<Json, Trace> cases[] = {
        {kLineOn, {Of(HeroA(), fmt::format("SetTowerAtkLine {} {}", a, b))}},
        {kLineOff, {Of(HeroA(), "CloseTowerAtkLine")}},
        {Call("IsActiveTowerAtkLine", {2, "self", Call("enemy")}), {}},
        {kPartShown, {Of(HeroA(), fmt::format("SetModelPart true {} wing", a))}},
        {Call("IsActiveModelPart", {3, Text("wing"), "self"}),
         {Of(HeroA(), fmt::format("SetModelPart false {} wing", a))}},
        {kMotion, {Of(HeroA(), fmt::format("PlayAnimation 1.5 {} 0.2", LBaseMotion::MOTIOIN_HASH_SKILL1))}},
        {Call("enemy.PlayMotion", {Text("skill01"), 1.5, 0.2}),
         {Of(HeroB(), fmt::format("PlayAnimation 1.5 {} 0.2", LBaseMotion::MOTIOIN_HASH_SKILL1))}},
        {Call("FlashToUiPos", {At(100, 0, 200)}), {}},
    };
    for (const auto& [call, shown] : cases) {
        // The variable has to be set first, because "enemy.PlayMotion" takes its unit from it and
        // so moves HeroB's view instead of the owner's.
        EXPECT_TRUE(GoesOn(HeroA(), {Set("enemy", Call("enemy")), call})) << call.text;
        EXPECT_EQ(TakeViewCalls(), shown) << call.text;
    }
}

// The logic's effect has no heading: only its view turns.
TEST_F(LScriptHldSkillEffectsViewsTest, AnEffectAtAPointHasItsViewTurnedToTheYawGiven) {
    // The 7 counts only together with the 30: given four arguments the view gets 0 for both, the
    // same as with two.
    const std::pair<Json, std::string> cases[] = {
        {Call("PlayEffectOnPos", {At(100, 0, 200), kEffect, 1000, 7, 30}), "InitOther 1 1 7 1 30"},
        {Call("PlayEffectOnPos", {At(100, 0, 200), kEffect, 1000, 7}), "InitOther 1 1 0 1 0"},
        {Call("PlayEffectOnPos", {At(100, 0, 200), kEffect}), "InitOther 1 1 0 1 0"},
    };
    for (const auto& [call, shown] : cases) {
        const auto effect = Made<LEffectObject>(HeroA(), call);
        EXPECT_THAT(TakeViewCalls(), ElementsAre(Of(*effect, shown))) << call.text;
        EXPECT_EQ(effect->GetAngle(), XAngle());
    }
    Made<LEffectObject>(HeroA(),
                        Call("PlayEffectOnScope", {Call("CreateScope", {3, At(0, 0, 0), 100}), kEffect, 0}));
    EXPECT_THAT(TakeViewCalls(), IsEmpty()) << "An effect on an area is left as it is.";
}

TEST_F(LScriptHldSkillEffectsViewsTest, AViewThatIsMissingFromAShownBattleEndsTheTag) {
    // `ofTarget` tells whose view is hidden, the enemy's or the owner's. Closing the line needs
    // the owner's view alone, so hiding the enemy's leaves that call without an error.
    struct Case {
        bool ofTarget;
        Json call;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {false, kLineOn, {" failed, srcuiObj not exist"}},
        {false, kLineOff, {" failed, srcuiObj not exist"}},
        {true, kLineOn, {" failed, targetuiObj not exist"}},
        {true, kLineOff, {}},
        {false, kPartShown, {" failed, uiObj not exist"}},
        {false, kMotion, {"Handle_PlayMotion_Real failed, uiObj not exist"}},
    };
    for (const auto& [ofTarget, call, errors] : cases) {
        // Without this the views hidden by earlier cases would still be missing, and the owner's
        // error would come where the target's is expected.
        Views().hidden.clear();
        Hide(ofTarget ? static_cast<LBaseObject&>(HeroB()) : HeroA());
        EXPECT_EQ(GoesOn(HeroA(), {call}), errors.empty()) << call.text;
        ExpectErrors(errors);
        EXPECT_EQ(TakeViewCalls(), errors.empty() ? Trace{Of(HeroA(), "CloseTowerAtkLine")} : Trace{});
    }

    // Where the call is an argument, the log tells what it was given, with numbers written as in a script.
    Evaluate(HeroA(), {Call("keep", {kMotion})});
    ExpectErrors({"runtime:skill01,1.5,0.2"});
    Evaluate(HeroA(), {Call("keep", {Call("PlayMotion", {Text("skill01"), 0.00001, 0.2})})});
    ExpectErrors({"runtime:skill01,1E-05,0.2"});
}

/// A battle that nobody watches: one of the server's, or the displayed one without a presentation. The
/// parameter is whether it is displayed.
class UnwatchedEffectsTest : public SkillEffectsTest, public testing::WithParamInterface<bool> {
protected:
    // GetParam is static, so it can be read here although the base that offers it is constructed
    // after SkillEffectsTest.
    UnwatchedEffectsTest() : SkillEffectsTest(GetParam() ? View::Shown : View::None) { StartFight(); }
};

TEST_P(UnwatchedEffectsTest, SignalsToTheViewChangeNothingInABattleWithoutOne) {
    for (const Json& call :
         {kLineOn, kLineOff, kPartShown, kMotion, Call("PlayMotion", {Text("skill01"), 1, 0})})
        EXPECT_TRUE(GoesOn(HeroA(), {call})) << call.text;
    // The logic makes the effect at its place even though there is no view to turn.
    const auto effect =
        Made<LEffectObject>(HeroA(), Call("PlayEffectOnPos", {At(100, 0, 200), kEffect, 0, 7, 30}));
    EXPECT_EQ(effect->GetPosition(), XVector3(100, 0, 200));
}

INSTANTIATE_TEST_SUITE_P(LScriptHldSkillEffectsViewsTest, UnwatchedEffectsTest, testing::Bool());

}  // namespace
}  // namespace Zorlo::Testing
