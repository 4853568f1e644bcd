#include "script/builtins/LScriptHldSkillTest.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

Json Say(std::string_view word) { return Call("trace", {Text(word)}); }

/// The rows give 300, 200 and 200 ms, so the phases wait 200, 100 and 100. A cast from before frame 11
/// starts them in frame 11, and is over in frame 16.
class LScriptHldSkillPhasesTest : public SkillBuiltinTest {
protected:
    /// `start` is the init tag's, after a wait of 100 ms.
    static void UsePhases(const Body& start, const Body& windUp = {Say("pre")}) {
        Body init = {Call("wait", {100})};
        init.insert(init.end(), start.begin(), start.end());
        // It then stays, so that a cast that outlasts the wait goes on.
        init.insert(init.end(), {Say("over"), Call("wait", {0})});
        AddScript("skill", Tags({{"init", init, {"target", "skillId", "level", "cast"}},
                                 {"skill_pre", windUp},
                                 {"skill_mid", {Say("mid")}},
                                 {"skill_aft", {Say("aft")}}}));
    }

    bool Cast() { return HeroA().ApplySkill(kSkill1, &HeroB(), nullptr); }
};

TEST_F(LScriptHldSkillPhasesTest, TheCastEndsTheWaitUnlessItsTimeOutComesFirst) {
    const std::vector<std::pair<int, Trace>> cases = {
        {0, {"11: pre", "14: mid", "15: aft", "16: over"}},
        {-5, {"11: pre", "14: mid", "15: aft", "16: over"}},
        {200, {"11: pre", "13: over", "14: mid", "15: aft"}},
        {1000, {"11: pre", "14: mid", "15: aft", "16: over"}},
    };
    for (const auto& [timeoutMS, trace] : cases) {
        UsePhases({Call("StartSkillPhase", {"skillId", "cast", timeoutMS})});
        StartFight();
        ASSERT_TRUE(Cast());
        EXPECT_EQ(RunFrames(8), trace) << timeoutMS;
    }
}

// The wind-up's timer still runs, and then moves the cast on from its strike.
TEST_F(LScriptHldSkillPhasesTest, AScriptMayEndAPhaseEarly) {
    UsePhases({Call("StartSkillPhase", {"skillId", "cast", 0})},
              {Say("pre"), Call("SkillPhaseEnd", {"skillId", "cast", 1})});
    StartFight();
    Cast();
    EXPECT_THAT(RunFrames(8), ElementsAre("11: pre", "14: aft", "15: over"));
    ExpectErrors({});
}

TEST_F(LScriptHldSkillPhasesTest, ACastThatIsNotFoundIsLoggedAndNothingWaits) {
    Define("theField", [this](const BuiltinCall& call) { call.rc.Finish(Shared(Field())); });
    Define("unskilled", [this](const BuiltinCall& call) { call.rc.Finish(Shared(HeroA(1))); });
    const std::vector<std::pair<Body, std::vector<std::string>>> cases = {
        {{Call("StartSkillPhase", {"skillId", 77, 0})},
         {"Handle_StartSkillPhase_Real failed, skillItem not found by skillItemKey 77"}},
        {{Set("field", Call("theField")), Call("field.StartSkillPhase", {"skillId", "cast", 0})},
         {"Handle_StartSkillPhase_Real failed, fightObj not exists "}},
        {{Set("bare", Call("unskilled")), Call("bare.StartSkillPhase", {"skillId", "cast", 0})},
         {"Skill List is null", "Handle_StartSkillPhase_Real failed, fightSkill not found by skillId 1001"}},
    };
    for (const auto& [start, errors] : cases) {
        UsePhases(start);
        StartFight();
        Cast();
        EXPECT_THAT(RunFrames(2), ElementsAre("11: over"));
        ExpectErrors(errors);
    }
}

}  // namespace
}  // namespace Zorlo::Testing
