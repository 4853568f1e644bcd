/*
 * Plays effects on units, at points and on scopes, and checks their place, side, owner and
 * lifetime, and what a failure does to the running tag. The constructor does not start the fight,
 * so each test can first change rows and then choose its own line-up. Times are in milliseconds
 * against frames of 100 ms, and an effect goes in the frame after its time is up.
 */
#include "battle/units/targets/LFightScope.h"
#include "script/builtins/LScriptHldSkillEffectsFixture.h"
#include "script/values/XTable.h"

namespace Zorlo::Testing {
namespace {

/// `units` is HeroA(0), HeroA(1) and HeroB(), each with its buff point 1.5 m over its head.
class LScriptHldSkillEffectsTimedTest : public SkillEffectsTest {
protected:
    LScriptHldSkillEffectsTimedTest() {
        // The list is built anew at each call, so it needs a line-up with two heroes on side A by
        // the time a script asks for it.
        Define("units", [this](const BuiltinCall& call) {
            call.rc.Finish(std::make_shared<XTable<LFightObject>>(
                XTable<LFightObject>::List{Shared(HeroA(0)), Shared(HeroA(1)), Shared(HeroB())}));
        });
        for (const int32_t unitId : {kInfantry, kInfantry2, kInfantry3})
            ChangeRows(
                fmt::format("CfgUnitAttachesList {{ UnitId: {} AttachId: AttachBuff Y: 150 }}", unitId));
    }

    static constexpr int kBuffPoint = Config::AttachBuff;
    static constexpr XVector3 kOverHead{0, 150, 0};

    // The script's way of writing MathX::UNDEFINE_POS, the position that counts as not given.
    static Json Undefined() { return At(0, -999999, 0); }
};

TEST_F(LScriptHldSkillEffectsTimedTest, EachLivingUnitGetsAnEffectThatFollowsItAndTheLastIsTheAnswer) {
    StartFight({kInfantry, kInfantry2}, {kInfantry3});
    // The dead hero stands in the middle of the list, so reaching HeroB shows that the walk skips
    // the dead and does not stop at them.
    HeroA(1).DoDeath(true);
    const auto effect =
        Made<LEffectObject>(HeroA(), Call("PlayEffectOnObj", {Call("units"), kBuffPoint, kEffect, 300}));
    // Owner and side come from the unit that wears the effect, although HeroA's script plays it.
    EXPECT_EQ(effect->GetOwner(), Shared(HeroB()));
    EXPECT_EQ(effect->GetBattleSide(), LBattleSide::BSide);
    EXPECT_EQ(effect->GetPosition(), HeroB().GetPosition() + kOverHead);

    RunFrames(3);
    EXPECT_FALSE(effect->IsDestroyed());
    RunFrames(1);
    EXPECT_TRUE(effect->IsDestroyed()) << "Its time is up.";
}

TEST_F(LScriptHldSkillEffectsTimedTest, AFailureEndsTheWalkButNotTheTag) {
    // Gives HeroB's unit a buff point at the undefined height, so the walk succeeds on HeroA and
    // fails on HeroB.
    ChangeRows("CfgUnitAttachesList { UnitId: 103 AttachId: AttachBuff Y: -999999 }");
    StartFight({kInfantry, kInfantry2}, {kInfantry3});
    HeroA(1).DoDeath(true);
    const auto onFirst =
        Made<LEffectObject>(HeroA(), Call("PlayEffectOnObj", {Call("units"), kBuffPoint, kEffect, 0}));
    // The effect made before the failure stays the answer.
    EXPECT_EQ(onFirst->GetOwner(), Shared(HeroA()));
    ExpectErrors({"Handle_PlayEffectOnObj_Real failed!attachIndex:AttachBuff"});

    HeroB().DoDeath(true);
    // The dead `enemy` in the last case is skipped without an error of its own; the call just has
    // no effect to answer with.
    const std::pair<Json, std::vector<std::string>> cases[] = {
        {Call("PlayEffectOnObj", {Call("units"), kBuffPoint, 99, 0}),
         {"effectId not found:99", "effect not found, effectId: 99",
          "Handle_PlayEffectOnObj_Real failed for effectId:99"}},
        {Call("PlayEffectOnObj", {"null", kBuffPoint, kEffect, 0}),
         {"Handle_PlayEffectOnObj_Real failed, targetSelector not exist"}},
        {Call("PlayEffectOnObj", {Call("enemy"), kBuffPoint, kEffect, 0}), {}},
    };
    for (const auto& [call, errors] : cases) {
        EXPECT_TRUE(AnswersNothing(HeroA(), call)) << call.text;
        // `keep` is handed the missing answer in every case, which logs one more error after the
        // call's own.
        std::vector<std::string> logged = errors;
        logged.emplace_back(kNothingHandedOn);
        ExpectErrors(logged);
    }
}

TEST_F(LScriptHldSkillEffectsTimedTest, AnEffectAtAPointStandsForItsTimeOnItsMakersSide) {
    StartFight();
    // The last value is the number of frames the effect survives. With no time given, this effect
    // lasts ten frames, or 1000 ms; on a scope it stands at the scope's centre.
    const std::tuple<Json, XVector3, int> cases[] = {
        {Call("PlayEffectOnPos", {At(100, 0, 200), kEffect, 300}), {100, 0, 200}, 3},
        {Call("PlayEffectOnPos", {At(100, 0, 200), kEffect}), {100, 0, 200}, 10},
        {Call("PlayEffectOnScope", {Call("CreateScope", {3, At(-50, 0, 70), 100}), kEffect, 200}),
         {-50, 0, 70},
         2},
    };
    for (const auto& [call, position, frames] : cases) {
        SCOPED_TRACE(call.text);
        const auto effect = Made<LEffectObject>(HeroB(), call);
        EXPECT_EQ(effect->GetPosition(), position);
        EXPECT_EQ(effect->GetBattleSide(), LBattleSide::BSide);
        // An effect at a point belongs to no unit, yet takes its side from HeroB, whose script
        // made it.
        EXPECT_FALSE(effect->GetOwner());
        RunFrames(frames);
        EXPECT_FALSE(effect->IsDestroyed());
        RunFrames(1);
        EXPECT_TRUE(effect->IsDestroyed());
    }
}

TEST_F(LScriptHldSkillEffectsTimedTest, AnEffectWithNowhereToStandEndsTheTag) {
    StartFight();
    const Json scope = Call("CreateScope", {3, At(0, 0, 0), 100});
    const std::string noEffect = "Handle_PlayEffectOnPos_Real failed for effectId:99";
    // An unknown effect id ends the tag here, while PlayEffectOnObj logs it and goes on. The time
    // may be left out for a point but not for a scope.
    const std::pair<Json, std::vector<std::string>> cases[] = {
        {Call("PlayEffectOnPos", {Undefined(), kEffect}),
         {"Handle_PlayEffectOnPos_Real failed, effectPos not exist,effectPos:" +
          MathX::UNDEFINE_POS.ToString()}},
        {Call("PlayEffectOnPos", {At(0, 0, 0), 99}), {"effectId not found:99", "effectId: 99", noEffect}},
        {Call("PlayEffectOnScope", {scope, 99, 0}), {"effectId not found:99", "effectId: 99", noEffect}},
        {Call("PlayEffectOnScope", {scope, kEffect}),
         {"Handle_FindUnitListByArmyType failed, args not exist"}},
        {Call("PlayEffectOnScope", {"null", kEffect, 0}), {"Handle_FindEnemy param error:"}},
        {Call("RemoveEffect"), {"Handle_RemoveEffect failed, args is null"}},
    };
    for (const auto& [call, errors] : cases) {
        EXPECT_FALSE(GoesOn(HeroA(), {call})) << call.text;
        ExpectErrors(errors);
    }

    // The battlefield, which owns the stage's scripts, is no object on the field to make an effect.
    EXPECT_FALSE(GoesOn(Field(), {Call("PlayEffectOnPos", {At(0, 0, 0), kEffect})}));
    ExpectErrors({"PlayEffectOnPos An effect at a point comes from its owner"});
}

TEST_F(LScriptHldSkillEffectsTimedTest, AnEffectIsRemovedAtOnceAndOneWhoseTimeIsUpIsNoError) {
    StartFight();
    std::shared_ptr<LEffectObject> effect;
    // Captures the variable by reference, so scripts get whichever effect it holds when they run,
    // including the second one made below.
    Define("effect", [&](const BuiltinCall& call) { call.rc.Finish(effect); });
    const Json make = Call("PlayEffectOnPos", {At(0, 0, 0), kEffect, 100});

    effect = Made<LEffectObject>(HeroA(), make);
    EXPECT_TRUE(GoesOn(HeroA(), {Call("RemoveEffect", {Call("effect")})}));
    EXPECT_TRUE(effect->IsDestroyed());
    EXPECT_FALSE(Field().Contains(*effect));

    effect = Made<LEffectObject>(HeroA(), make);
    // 100 ms are one frame, so the effect is gone in the second.
    RunFrames(2);
    ASSERT_TRUE(effect->IsDestroyed());
    // Removing an expired effect or null lets the tag go on; leaving the argument out ends it.
    EXPECT_TRUE(GoesOn(HeroA(), {Call("RemoveEffect", {Call("effect")}), Call("RemoveEffect", {"null"})}));
}

}  // namespace
}  // namespace Zorlo::Testing
