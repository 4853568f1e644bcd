/*
 * Checks how a unit's AI pursues a target and decides which skill is due. The fixture changes unit
 * row 101 and adds a thinking and a chasing script before the fight starts. The tests then
 * alternate between asking the unit a question and running frames, because pursuits and skill
 * turns both depend on the battle clock. A frame is 100 ms.
 */
#include "battle/flow/agency/LServerAgency.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LMonsterObject.h"
#include "battle/units/skills/LAIPursue.h"
#include "battle/units/targets/LSelector.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

class LAIPursueTest : public BattleTest {
protected:
    LAIPursueTest() {
        // The opening list holds skill 1 and the round holds 2 and 3, so the turns come out as
        // kSkill1, kSkill2, kSkill3.
        ChangeRows(
            R"(CfgUnitList { Id: 101 AiScriptName: "think" PursueScript: "chase" HSkillFirst: [1] HSkillOrder: [2, 3] })");
        // A wait of 0 sets no timer and leaves the script parked, whereas the 300 in the chase
        // script ends that pursuit after a few frames.
        AddScript("think", Tags({{"init", {Call("wait", {0})}, {"destination", "target"}}}));
        AddScript("chase",
                  Tags({{"init", {Call("trace", {Text("chase")}), Call("wait", {300})}, {"targets"}}}));
        StartFight({kInfantry}, {kInfantry2, kInfantry3});
        HeroA().UpdateCurrAttr(LObjectAttr::ATTR_SKILL_TIME_INTERVAL, 300);
    }

    bool Pursue(LFightObject& target) { return HeroA().ApplyPursue(m_holder.Make<LSelector>(&target).get()); }
    int32_t NextSkill() { return HeroA().GetNextPursueSkillId(); }
};

TEST_F(LAIPursueTest, ARunningPursuitOnlyChangesItsTargetAndItsEndIsAnnounced) {
    Play(HeroA(),
         {{"init",
           {Call("reg_event", {0, Text("EVENT_AI_PURSUE_END"), Text("OnEnd"), "self"}), Call("wait", {0})}},
          {"OnEnd", {Call("trace", {Text("end")})}}});
    EXPECT_TRUE(Pursue(HeroB(0)));
    // False means that no new script was started, although the target does change. The single
    // chase trace below confirms it.
    EXPECT_FALSE(Pursue(HeroB(1)));
    EXPECT_EQ(HeroA().GetPursueTarget().get(), &HeroB(1));
    EXPECT_TRUE(HeroA().aiPursue()->IsPusuing());

    EXPECT_THAT(RunFrames(6), ElementsAre("10: chase", testing::EndsWith("end")));
    EXPECT_FALSE(HeroA().aiPursue()->IsPusuing());
    EXPECT_TRUE(Pursue(HeroB(0)));
}

TEST_F(LAIPursueTest, OneSkillIsDueInEachIntervalAndAStoppedAILosesItsTurns) {
    std::vector<int32_t> answers;
    // The skill is asked for before the frame runs, so answers fall at 0, 100, 200 ms and so on.
    // With an interval of 300 ms, turns are due at frames 0, 3 and 6.
    for (int frame = 0; frame < 7; ++frame) {
        answers.push_back(NextSkill());
        RunFrames(1);
    }
    EXPECT_THAT(answers, ElementsAre(kSkill1, 0, 0, kSkill2, 0, 0, kSkill3));

    HeroA().StopAI();
    RunFrames(2);
    EXPECT_EQ(HeroA().GetCurQueueSkillId(), kSkill3);
}

TEST_F(LAIPursueTest, TheSidesModeDecidesWhoCastsTheBigSkill) {
    HeroA().SetAnger(1000, true);
    EXPECT_EQ(NextSkill(), kBigSkill);
    EXPECT_EQ(NextSkill(), kBigSkill) << "It uses no turn.";

    m_holder.SetAiType(EAiSkillType::SectionManual);
    EXPECT_EQ(NextSkill(), kSkill1);

    m_holder.SetAiType(EAiSkillType::SectionAuto);
    // The 0 alone would prove little, since kSkill1 has just used this interval's turn. The
    // message to the server agency shows that the big skill was requested there.
    EXPECT_EQ(NextSkill(), 0);
    EXPECT_EQ(m_holder.ServerAgency().MsgList().size(), 1u);
}

TEST_F(LAIPursueTest, TheBigSkillNeedsFullAngerAndALivingTarget) {
    HeroA().SetAnger(1000, true);
    // Anger is full here, but without a pursuit there is no target yet.
    EXPECT_FALSE(HeroA().CheckCanUseBigSkill());
    Pursue(HeroB());
    EXPECT_TRUE(HeroA().CheckCanUseBigSkill());
    HeroA().SubAnger(1, true);
    EXPECT_FALSE(HeroA().CheckCanUseBigSkill());
    // Gain is capped at 1000, so anger is full again and only the dead target can cause the
    // refusal.
    HeroA().AddAnger(60, true);
    HeroB().DoDeath(true);
    EXPECT_FALSE(HeroA().CheckCanUseBigSkill());
}

TEST_F(LAIPursueTest, AMonsterHasNeitherTurnsNorAPursuitScript) {
    const auto monster = Field().CreateMonster(1, kMonster, {}, LBattleSide::ASide, 1, nullptr, 0);
    EXPECT_EQ(monster->GetNextPursueSkillId(), 0);
    EXPECT_FALSE(monster->ApplyPursue(m_holder.Make<LSelector>(&HeroB()).get()));
    ExpectErrors({"GetCfgScript failed", "StartScript failed", "falied to start SCRIPT_TYPE_SKILL_AI:"});
}

}  // namespace
}  // namespace Zorlo::Testing
