/*
 * Checks the built-ins that steer a unit's AI, pursuit and skill casts, by running calls as
 * scripts owned by the hero A0. The unit's own scripts keep the target that they receive, so the
 * kept values show both what a call answered and whether it started a script. Calls that fail are
 * listed with the errors they log, first for A0 as the owner and then for the field, which is no
 * unit.
 */
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LFightSkillItem.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/builtins/LScriptHldBattle.h"
#include "script/builtins/LScriptHldBattleTest.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A0 thinks with "think" and chases with "chase", both of which keep the target that they are given.
class LScriptHldBattleCastsTest : public LScriptHldBattleTest {
protected:
    LScriptHldBattleCastsTest() {
        // Rows and scripts are set before StartFight, so that A0 enters the fight with them.
        ChangeRows(R"(CfgUnitList { Id: 101 AiScriptName: "think" PursueScript: "chase" HSkillFirst: [1] })");
        AddScript("think",
                  Tags({{"init", {Call("keep", {"target"}), Call("wait", {0})}, {"destination", "target"}}}));
        AddScript("chase", Tags({{"init", {Call("keep", {"targets"}), Call("wait", {0})}, {"targets"}}}));
        StartFight({kInfantry}, {kInfantry2, kInfantry3});
        HeroA().UpdateCurrAttr(LObjectAttr::ATTR_SKILL_TIME_INTERVAL, 300);
        // Empties the record, so that a test sees only what is kept after the set-up.
        TakeKept();
    }

    static Json Nobody() {
        // With an empty table of army types no unit matches. The result is a valid but empty list,
        // which gets past the reading of the argument and fails only where a first unit is needed.
        return Call("FindEnemyList", {Call("CreateScope", {-1, At(0, 0)}), Call("tab_create")});
    }

    // Needs a running skill, as it goes through the current skill without a check.
    int32_t CurrentItemKey() const { return HeroA().currSkill()->GetCurrSkillItem()->GetSkillItemKey(); }
};

TEST_F(LScriptHldBattleCastsTest, TheAIStartsAgainstTheTargetThatItWasGiven) {
    // "think" keeps its target once for each start, so the single kept value belongs to the first
    // StartAI. The target is B1 because it leads the table.
    const std::vector<LRObj> kept =
        Kept({Call("StopAI"), Call("SetAITarget", {Units({"B1", "B0"})}), Call("StartAI"), Call("StartAI")});
    ASSERT_EQ(kept.size(), 1u) << "A running AI is not started again.";
    EXPECT_EQ(kept[0].GetValue<LFightObject>().get(), &HeroB(1));
    EXPECT_EQ(HeroA().GetAITarget().get(), &HeroB(1));
}

TEST_F(LScriptHldBattleCastsTest, APursuitFollowsTheFirstUnitOfItsList) {
    // Four values come from three keep calls: "chase" keeps its targets while ApplyPursue runs,
    // before the outer keep records the answer. It was handed B0 alone, not the whole list.
    std::vector<LRObj> kept =
        Kept({Call("keep", {Call("ApplyPursue", {Units({"B0", "B1"})})}), Call("keep", {Call("IsPursuing")}),
              Call("keep", {Call("GetNextPursueSkillId")})});
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_THAT(IdsOf(kept[0]), ElementsAre(kInfantry2));
    EXPECT_TRUE(kept[1].GetBool());
    EXPECT_FALSE(kept[2].GetBool()) << "Nothing pauses a pursuit.";
    EXPECT_EQ(kept[3].GetInt(), kSkill1);

    // False means that no new pursuit was started, yet the target does change to B1. The empty
    // record shows that "chase" did not run again.
    EXPECT_FALSE(Evaluate(Call("ChangePursueTarget", {Units({"B1", "B0"})})).GetBool()) << "It runs already.";
    EXPECT_EQ(HeroA().GetPursueTarget().get(), &HeroB(1));
    EXPECT_THAT(TakeKept(), IsEmpty());
}

TEST_F(LScriptHldBattleCastsTest, SkillsAreCastByIdOrSlotAtTheFirstUnit) {
    // The key is 0 unless the skill asked for is the one being cast: 0 before the cast, positive
    // for kSkill2 during it, and still 0 for kSkill3.
    EXPECT_EQ(Evaluate(Call("GetCurSkillItemKey", {kSkill2})).GetInt(), 0);
    EXPECT_TRUE(Evaluate(Call("ApplySkillByIndex", {2, Units({"B1", "B0"})})).GetBool());
    ASSERT_TRUE(HeroA().currSkill());
    EXPECT_EQ(HeroA().currSkill()->GetSkillId(), kSkill2);
    EXPECT_EQ(Evaluate(Call("GetCurSkillItemKey", {kSkill2})).GetInt(), CurrentItemKey());
    EXPECT_GT(CurrentItemKey(), 0);
    EXPECT_EQ(Evaluate(Call("GetCurSkillItemKey", {kSkill3})).GetInt(), 0);
}

TEST_F(LScriptHldBattleCastsTest, AUnitStandsOnItsLaneOnlyWhereItsArmyAimsAt) {
    HeroA().SetPosition({ArmyA().GetTargetPosX(), 0, 0});
    EXPECT_TRUE(Evaluate(Call("CheckTargetPosX")).GetBool());
    // The match is exact, and one unit off already fails.
    HeroA().SetPosition({ArmyA().GetTargetPosX() + 1, 0, 0});
    EXPECT_FALSE(Evaluate(Call("CheckTargetPosX")).GetBool());
    // For an owner that is no unit the call logs an error but answers true, so the tag goes on.
    EXPECT_TRUE(Evaluate(Call("CheckTargetPosX"), &Field()).GetBool());
    ExpectErrors({"Handle_CheckTargetPosX_Real"});
}

TEST_F(LScriptHldBattleCastsTest, BadSkillsTargetsAndOwnersEndTheTag) {
    const Json enemy = Units({"B0"});
    // A left-out skill id is read as 0 and then fails the lookup. Slot 8 appears in its message by
    // its enumeration name, and slot 7 as a number.
    ExpectFailures({
        {Call("ApplySkill", {-1, enemy}), {"skillId not found:-1"}},
        {Call("ApplySkill"), {"ValidateArg error,argsLength smaller then 0", "skillId not found:0"}},
        {Call("ApplySkill", {kSkill1}),
         {"TryGetArg error,index is out of range", "$ERR：targetSelector not found"}},
        {Call("ApplySkill", {kSkill1, Nobody()}), {"Handle_ApplySkill_Real not found"}},
        {Call("ApplySkillByIndex"),
         {"ValidateArg error,argsLength smaller then 0", "$ERR：skillIndex not found"}},
        {Call("ApplySkillByIndex", {1, Call("none")}),
         {"rvType is undefined", "TryGetArg error,base val is undefined", "$ERR：targetSelector not found"}},
        {Call("ApplySkillByIndex", {1, Nobody()}), {"Handle_ApplySkillByIndex_Real selector is null!"}},
        {Call("ApplySkillByIndex", {7, enemy}), {"Handle_ApplySkillByIndex_Real skill not found by index:7"}},
        {Call("ApplySkillByIndex", {8, enemy}),
         {"Handle_ApplySkillByIndex_Real skill not found by index:INDEX_TYPE_DEATH"}},
        {Call("GetCurSkillItemKey", {0}), {"Handle_GetCurSkillItemKey skillId not found0"}},
        {Call("ApplyPursue", {Nobody()}), {"Handle_ApplyPursue,targetSelector not found"}},
        {Call("ChangePursueTarget", {Nobody()}), {"Handle_ChangePursueTarget_Real,targetSelector not found"}},
    });
    ExpectFailures(
        {
            {Call("StartAI"), {"Handle_StartAI_Real failed, handleObj not exist "}},
            {Call("StopAI"), {"Handle_StartAI failed, handleObj not exist "}},
            {Call("SetAITarget", {enemy}), {"Handle_StartAI failed, handleObj not exist "}},
            {Call("GetNextPursueSkillId"),
             {"GetNextPursueSkillId error:", "$ERR：GetNextPursueSkillId error:"}},
            {Call("IsPursuing"), {"IsPursuing The owner is no unit"}},
            {Call("ApplySkill", {kSkill1, enemy}), {"ApplySkill The owner is no unit"}},
        },
        &Field());
}

TEST_F(LScriptHldBattleCastsTest, SightThatAHostRegistersAnswersNothingAndEndsTheTag) {
    // The name must be registered before the script that calls it runs.
    LInterface::ScriptHandlerMgr().Register("GetSight", Bind<&LScriptHldBattle::Handle_GetSight>(),
                                            LCSType::Void, LFuncAttr::none);
    ExpectFailures({{Call("GetSight", {Units({"B0"})}), {"EXECUTE_RESULT_UNKNOW"}}});
}

}  // namespace
}  // namespace Zorlo::Testing
