/*
 * Drives skills through a whole cast and checks the lists from which a unit picks them. Cast
 * starts a skill script, the script's RunPhases builtin starts the wind-up, strike and recovery of
 * that cast, and each phase traces a word with its skill id. The expected strings therefore give
 * both the order and the frame of each step. Rows and scripts must be changed before StartFight,
 * and the fight begins in frame 10. The second fixture needs no scripts, since it only asks about
 * slots, turns, states and attributes.
 */
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LFightSkillItem.h"
#include "battle/units/skills/LSkillIndex.h"
#include "script/LScriptCheck.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using enum LSkillIndex;
using enum LFightSkillPhase;
using testing::ElementsAre;
using testing::IsEmpty;

const std::vector<std::string> kCastArguments{"target", "skillId", "level", "cast"};

// The skill id in the trace tells overlapping casts apart.
Json Say(std::string_view word) { return Call("trace", {Text(word), "skillId"}); }

/// The rows give 300, 200 and 200 ms, so the phases wait 200, 100 and 100. A cast from before frame 11 starts
/// them in that frame, after the timers have run, so that its first wait does not count until frame 13.
class SkillCastTest : public BattleTest {
protected:
    SkillCastTest() {
        Define("RunPhases", [](const BuiltinCall& call) {
            const auto skill = As<LFightObject>(&call.owner)->GetFightSkillById(call.args[0].GetInt());
            const auto cast = skill->GetSkillItem(call.args[1].GetInt());
            // The script sleeps until the cast reports its end, which is why "over" comes after
            // the last phase. The check runs long after this call has returned, so it captures the
            // cast by value.
            call.rc.Wait(LScriptCheck::CreateTimerCheck(call.script, 0, [cast] { return cast->IsEnd(); }));
            cast->StartSkillPhase();
        });
        UsePhases();
    }

    // A test may call this again to replace the script from the constructor, for example to give
    // the wind-up another body. That body then takes the place of the "pre" trace.
    static void UsePhases(const Body& windUp = {Say("pre")}) {
        AddScript("skill", Tags({{"init",
                                  {Call("wait", {100}), Call("RunPhases", {"skillId", "cast"}), Say("over")},
                                  kCastArguments},
                                 {"skill_pre", windUp},
                                 {"skill_mid", {Say("mid")}},
                                 {"skill_aft", {Say("aft")}}}));
    }

    bool Cast(int32_t skillId) { return HeroA().ApplySkill(skillId, &HeroB(), nullptr); }
    LFightSkill& Skill(int32_t skillId) { return *HeroA().GetFightSkillById(skillId); }
    int32_t Anger() { return HeroA().GetHeroCurAnger().ToInt(); }
};

TEST_F(SkillCastTest, ACastRunsItsPhasesEarnsAngerAndReturnsTheUnitToIdle) {
    StartFight();
    ASSERT_TRUE(Cast(kSkill1));
    EXPECT_EQ(HeroA().GetBaseState(), LBaseState::STATE_ATTACK);
    EXPECT_THAT(RunFrames(3), ElementsAre("11: pre 1001"));
    EXPECT_EQ(Anger(), 0);

    // The wind-up's 200 ms end in frame 14, and 100 ms each for strike and recovery lead to 15 and
    // 16. Anger is still 0 during the wind-up and stands at 60 once the cast is over.
    EXPECT_THAT(RunFrames(5), ElementsAre("14: mid 1001", "15: aft 1001", "16: over 1001"));
    EXPECT_EQ(Anger(), 60);
    EXPECT_EQ(HeroA().currSkill(), nullptr);
    EXPECT_EQ(Skill(kSkill1).GetItemsCount(), 0);
    EXPECT_EQ(HeroA().GetBaseState(), LBaseState::STATE_IDLE);
}

TEST_F(SkillCastTest, EachPhaseLosesAFrameAndTheRecoveryPaysForAShortWindUp) {
    ChangeRows(R"(CfgSkillList { Id: 1001 BeforeAttackMS: 50 MidAttackMS: 300 AfterAttckMS: 250 }
                  CfgSkillList { Id: 1002 BeforeAttackMS: 100 MidAttackMS: 0 AfterAttckMS: 250 })");
    StartFight();
    const auto waitsOf = [](const LFightSkill& skill) {
        return std::array{skill.GetSkillPhaseTime(SKILL_PHASE_PRE), skill.GetSkillPhaseTime(SKILL_PHASE_MID),
                          skill.GetSkillPhaseTime(SKILL_PHASE_AFTER)};
    };
    // The 50 ms wind-up is shorter than the frame it should lose, so it waits 0 and the recovery
    // gives up 200 of its 250 ms.
    EXPECT_THAT(waitsOf(Skill(kSkill1)), ElementsAre(0, 200, 50));
    // A wind-up of exactly 100 ms costs the recovery nothing more than its own frame, 250 - 100. A
    // strike of 0 stays at 0 and is not charged to it either.
    EXPECT_THAT(waitsOf(Skill(kSkill2)), ElementsAre(0, 0, 150));

    Cast(kSkill2);
    // Phases without a wait follow each other within one frame. The 150 ms recovery is over at the
    // first frame that reaches it, frame 14.
    EXPECT_THAT(RunFrames(5), ElementsAre("11: pre 1002", "11: mid 1002", "11: aft 1002", "14: over 1002"));
}

TEST_F(SkillCastTest, TheCastersPaceScalesTheWaitsAndTheScriptMayChangeLaterOnes) {
    UsePhases({Set("__skill_mid_time", 500)});
    StartFight();
    HeroA().UpdateCurrAttr(LObjectAttr::ATTR_SKILL_TIME_INTERVAL,
                           HeroA().GetInitAttr(LObjectAttr::ATTR_SKILL_TIME_INTERVAL) * 2);
    Cast(kSkill1);
    // Twice the interval doubles the wind-up to 400 ms, from frame 11 to 16, and the recovery to
    // 200 ms. The 500 ms set by the script are used unscaled, from 16 to 21.
    EXPECT_THAT(RunFrames(15), ElementsAre("16: mid 1001", "21: aft 1001", "23: over 1001"));
}

TEST_F(SkillCastTest, AGeneralAttackReplacesAWindUpAndSparesAStrike) {
    StartFight();
    Cast(kNormalAttack);
    RunFrames(2);
    // The first cast is still winding up in frame 12, so it is dropped and one item remains.
    Cast(kNormalAttack);
    EXPECT_EQ(Skill(kNormalAttack).GetItemsCount(), 1);
    EXPECT_THAT(RunFrames(4), ElementsAre("13: pre 1000", "16: mid 1000"));

    // In frame 16 the first cast is in its strike and is allowed to finish, so both casts run side
    // by side for a while.
    Cast(kNormalAttack);
    EXPECT_EQ(Skill(kNormalAttack).GetItemsCount(), 2);
    EXPECT_THAT(RunFrames(3), ElementsAre("17: aft 1000", "17: pre 1000", "18: over 1000"));
    EXPECT_EQ(HeroA().GetBaseState(), LBaseState::STATE_ATTACK) << "The second cast still runs.";
}

TEST_F(SkillCastTest, AnyOtherSkillStopsTheCurrentCastEvenInItsStrike) {
    StartFight();
    Cast(kSkill1);
    RunFrames(4);
    // Frame 14 is the strike of skill 1. None of its later words appear, so its script has ended
    // too.
    Cast(kSkill2);
    EXPECT_THAT(RunFrames(8), ElementsAre("15: pre 1002", "18: mid 1002", "19: aft 1002", "20: over 1002"));
}

TEST_F(SkillCastTest, ABigSkillSpendsAllAngerScalesTheModelAndCannotBeInterrupted) {
    ChangeRows("CfgSkillList { Id: 1004 ModelScale { Numerator: 150 } }");
    StartFight();
    HeroA().SetAnger(5000, true);
    // Anger is capped at 1000.
    EXPECT_EQ(Anger(), 1000);

    ASSERT_TRUE(Cast(kBigSkill));
    // The scale changes within the cast call, before a frame runs, and must be back at 100 when
    // the cast is over.
    EXPECT_EQ(HeroA().GetCurrAttr(LObjectAttr::ATTR_MODEL_SCALE), 150);
    EXPECT_FALSE(Cast(kBigSkill));
    EXPECT_FALSE(Cast(kNormalAttack));

    RunFrames(8);
    EXPECT_EQ(Anger(), 0);
    EXPECT_EQ(HeroA().GetCurrAttr(LObjectAttr::ATTR_MODEL_SCALE), 100);
    EXPECT_TRUE(Cast(kNormalAttack));
}

TEST_F(SkillCastTest, ABigSkillsPhasesRunOnItsSolosClock) {
    ChangeRows("CfgSkillList { Id: 1004 ShowTime: 1500 }");
    StartFight();
    const int32_t battleTime = m_holder.GetBattleTimeMS();
    Cast(kBigSkill);
    EXPECT_THAT(RunFrames(6), ElementsAre("11: pre 1004", "14: mid 1004", "15: aft 1004", "16: over 1004"));
    // The battle clock stands still during the solo, yet the phases keep their usual frames. Phase
    // timers on the battle clock would never run out.
    EXPECT_EQ(m_holder.GetBattleTimeMS(), battleTime);
}

TEST_F(SkillCastTest, AScriptThatCannotStartLeavesNoSoloAndNoCurrentSkill) {
    ChangeRows(R"(CfgSkillList { Id: 1004 ShowTime: 1500 SkillHurt: "absent" })");
    StartFight();
    // The cast reports success even though its script is missing, so the result alone does not
    // tell whether a skill is running. What matters is that the solo, the current skill and the
    // attack state are all undone.
    EXPECT_TRUE(Cast(kBigSkill));
    ExpectErrors(
        {"GetCfgScript failed", "StartScript failed", "falied to start SCRIPT_TYPE_SKILL_HURT:absent"});
    EXPECT_FALSE(m_holder.SoloMgr().IsActive());
    EXPECT_EQ(HeroA().currSkill(), nullptr);
    EXPECT_EQ(HeroA().GetBaseState(), LBaseState::STATE_IDLE);
}

TEST_F(SkillCastTest, AScriptMayEndInsideItsInitTag) {
    AddScript("skill", Tags({{"init", {Call("trace", {"skillId", "level"})}, kCastArguments}}));
    StartFight();
    HeroA().UpdateSkill(kSkill1, 7, false);
    EXPECT_TRUE(Cast(kSkill1));
    // The script ran to its end inside the Cast call, still in frame 10. The cast therefore has to
    // cope with a script that is finished before the call returns.
    EXPECT_THAT(RunFrames(3), ElementsAre("10: 1001 7"));
    EXPECT_EQ(Skill(kSkill1).GetItemsCount(), 0);
    EXPECT_EQ(HeroA().GetBaseState(), LBaseState::STATE_IDLE);
}

TEST_F(SkillCastTest, AReadyTimeDelaysTheScriptAndDeathCancelsIt) {
    ChangeRows("CfgSkillList { Id: 1001 Readytime: 300 }");
    AddScript("skill", Tags({{"init", {Say("start")}, kCastArguments}}));
    StartFight({kInfantry, kInfantry2}, {kInfantry});
    Cast(kSkill1);
    EXPECT_THAT(RunFrames(5), ElementsAre("14: start 1001"));

    Cast(kSkill1);
    // The second cast is still in its ready time, so its script has not started and must not start
    // after the death.
    HeroA().DoDeath(true);
    EXPECT_THAT(RunFrames(5), IsEmpty());
    EXPECT_FALSE(Cast(kSkill1));
}

TEST_F(SkillCastTest, ACasterMayDieInsideAPhaseTag) {
    Define("Die", [](const BuiltinCall& call) { As<LFightObject>(&call.owner)->DoDeath(true); });
    // The caster dies while its own script is running the wind-up tag. The later phases would
    // trace if they still ran, so an empty result shows that the death stopped them.
    UsePhases({Call("Die")});
    StartFight({kInfantry, kInfantry2}, {kInfantry});
    Cast(kSkill1);
    EXPECT_THAT(RunFrames(8), IsEmpty());
    EXPECT_TRUE(HeroA().IsDeath());
}

TEST_F(SkillCastTest, PassiveSkillsRunWithoutTakingTheUnitOver) {
    ChangeRows(
        "CfgSkillList { Id: 1002 IsActive: ActTypePassive } CfgSkillList { Id: 1003 IsActive: ActTypePassive "
        "}");
    StartFight();
    // Skill 3 is passive too, but it is locked here, so only skill 2 starts.
    HeroA().UpdateSkill(kSkill3, 1, true);
    HeroA().ApplyAllPassiveSkill();
    EXPECT_EQ(HeroA().GetBaseState(), LBaseState::STATE_IDLE);
    // Stopping the AI does not stop a passive skill's script.
    HeroA().StopAI();
    EXPECT_THAT(RunFrames(1), ElementsAre("11: pre 1002"));
}

TEST_F(SkillCastTest, APhaseEndedEarlyIsMovedOnAgainByItsWait) {
    StartFight();
    Cast(kSkill1);
    RunFrames(1);
    const int32_t key = Skill(kSkill1).GetCurrSkillItem()->GetSkillItemKey();
    // This moves the cast on from the wind-up but leaves the wind-up's timer running. The timer
    // still fires in frame 14 and moves the cast on once more, so "mid" is never traced.
    EXPECT_TRUE(Skill(kSkill1).SetPhaseEnd(key, SKILL_PHASE_PRE));
    EXPECT_FALSE(Skill(kSkill1).SetPhaseEnd(key, SKILL_PHASE_PRE));
    EXPECT_FALSE(Skill(kSkill1).SetPhaseEnd(key, LFightSkillPhase{4}));
    // The key names one cast of the skill, so a key that matches no running cast is refused.
    EXPECT_FALSE(Skill(kSkill1).SetPhaseEnd(key + 1, SKILL_PHASE_MID));
    ExpectErrors(
        {"SetPhaseEnd error,newPhaseId:", "unsupport skill phase", "currItemKey not exist!!! skillId1001"});
    EXPECT_THAT(RunFrames(6), ElementsAre("14: aft 1001", "15: over 1001"));
}

using SkillListTest = BattleTest;

TEST_F(SkillListTest, AnEmptySlotShiftsPositionsButNotSlots) {
    ChangeRows("CfgUnitList { Id: 101 HSkill: [1000, 0, 1002, 1003, 1004] }");
    StartFight();
    EXPECT_EQ(HeroA().GetSkillIndexById(kBigSkill), INDEX_TYPE_BIG);
    EXPECT_EQ(HeroA().GetFightSkillByIndex(INDEX_TYPE_SKILL1), nullptr);
    // By slot, skill 1 is empty. This lookup counts positions in the list without the gap, so the
    // second place holds skill 2, and the big skill's place lies past the end and gives 0.
    EXPECT_EQ(HeroA().GetSkillIdByIndex(INDEX_TYPE_SKILL1), kSkill2);
    EXPECT_EQ(HeroA().GetSkillIdByIndex(INDEX_TYPE_BIG), 0);
    EXPECT_TRUE(HeroA().CheckBigSkillLock());
    // An id that the unit does not have falls back to the general attack instead of null.
    EXPECT_EQ(HeroA().GetFightSkillById(kSkill1)->GetSkillId(), kNormalAttack);
}

TEST_F(SkillListTest, TheOpeningRunsOnceThenTheRoundRepeatsAndALockedSkillGivesWay) {
    ChangeRows("CfgUnitList { Id: 101 HSkillFirst: [3, 2] HSkillOrder: [0, 1, 2] }");
    StartFight();
    std::vector<int32_t> used;
    for (int turn = 0; turn < 8; ++turn) {
        if (turn == 5)
            HeroA().UpdateSkill(kSkill2, 1, true);
        used.push_back(HeroA().GetSkillIdByQueue());
    }
    // The opening 3, 2 is used once, then 0, 1, 2 repeats. Skill 2 is locked from turn 5 on, so
    // its place in turn 7 goes to the general attack, 1000.
    EXPECT_THAT(used, ElementsAre(1003, 1002, 1000, 1001, 1002, 1000, 1001, 1000));
}

TEST_F(SkillListTest, StatesDecideByTheKindOfDamageWhatCanBeCast) {
    ChangeRows(
        "CfgSkillList { Id: 1002 DamageType: DamageMag } CfgSkillList { Id: 1003 DamageType: DamageRealDmg }"
        "CfgBattleStateList { StateId: 24 CanSkillAttack: 0 }");
    StartFight();
    const auto available = [&] {
        // CheckSkillAvail returns the id to cast: the one asked for, the general attack in its
        // place, or 0 for none.
        return std::array{HeroA().CheckSkillAvail(kSkill1), HeroA().CheckSkillAvail(kSkill2),
                          HeroA().CheckSkillAvail(kSkill3)};
    };
    EXPECT_THAT(available(), ElementsAre(kSkill1, kSkill2, kSkill3));
    HeroA().AddSubState(kUnhurtable);
    EXPECT_THAT(available(), ElementsAre(kSkill1, kNormalAttack, kSkill3));
    // IsSkillAvail can say no to a skill whose id CheckSkillAvail still returns, so the two are
    // not interchangeable.
    EXPECT_FALSE(HeroA().IsSkillAvail(kSkill1));
    EXPECT_TRUE(HeroA().IsSkillAvail(kNormalAttack));
    HeroA().AddSubState(kStun);
    EXPECT_THAT(available(), ElementsAre(0, 0, kSkill3));
}

TEST_F(SkillListTest, AttributesComeFromBothRowsAndChangePerUnit) {
    using Attr = LFightSkillAttr;
    StartFight();
    LFightSkill& skill = *HeroA().GetFightSkillById(kSkill1);
    EXPECT_EQ(skill.GetCurAttr(Attr::SKILL_ATTR_COLDDOWN), 1000 - 300);
    skill.UpdateSkillAttr(Attr::SKILL_ATTR_RADIUS, Attr::SUB_ATTR_CURR_VALUE, 9);
    // Only this unit's current value changes. The configured 5000 stays readable, and hero B's
    // copy of the skill is untouched.
    EXPECT_EQ(skill.GetCurAttr(Attr::SKILL_ATTR_RADIUS), 9);
    EXPECT_EQ(skill.GetAttr(Attr::SKILL_ATTR_RADIUS, Attr::SUB_ATTR_CFG_VALUE), 5000);
    EXPECT_EQ(HeroB().GetFightSkillById(kSkill1)->GetCurAttr(Attr::SKILL_ATTR_RADIUS), 5000);

    EXPECT_EQ(skill.GetCurAttr(0), 0);
    // Indexes 0 and 34 are out of range, and reading them logs an error and gives 0.
    EXPECT_EQ(skill.GetAttr(34, Attr::SUB_ATTR_CURR_VALUE), 0);
    skill.UpdateSkillAttr(Attr::SKILL_ATTR_RADIUS, 3, 1);
    ExpectErrors({"GetCurAttr failed,index invalid:0", "GetAttr failed,index invalid:34",
                  "InitAttrVal failed,index:3"});
}

}  // namespace
}  // namespace Zorlo::Testing
