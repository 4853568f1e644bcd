/*
 * Asks units about their skills from a script: ids, slots, levels, locks, times, target types and
 * the order of the queue. Rows are changed before the fight starts when the skills should be made
 * from them, and afterwards when a call should meet a changed table. The failure tests run the
 * same calls without arguments, with unknown skills, and on owners that have no skills, are no
 * unit or are dead. They expect the exact errors and the end of the tag.
 */
#include "script/builtins/LScriptHldSkillTest.h"

#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LMonsterObject.h"
#include "script/values/XTable.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

using LScriptHldSkillTest = SkillBuiltinTest;

TEST_F(LScriptHldSkillTest, AUnitTellsOfItsSkillsByPositionIdAndSlot) {
    // This has to come before StartFight, since the heroes' skills are made from the rows as they
    // are then.
    ChangeRows(R"(CfgSkillList { Id: 1002 ColdDowmMS: 2000 SkillTargetId: 2 }
                  CfgSkillTargetList { Id: 2 ArmyType: [4, 2] MaxNum: 3 }
                  CfgUnitList { Id: 101 HSkillFirst: [2] HSkillOrder: [3, 1] })");
    StartFight();
    // Sets skill 1002 to level 3 and locks it, which the level query and the last check of this
    // test read back.
    HeroA().UpdateSkill(kSkill2, 3, true);
    // One and a half times the initial value, which GetAtkSpeed answers as 1.5.
    HeroA().UpdateCurrAttr(LObjectAttr::ATTR_SKILL_TIME_INTERVAL,
                           HeroA().GetInitAttr(LObjectAttr::ATTR_SKILL_TIME_INTERVAL) * 3 / 2);

    // Skill 1002 has 2000 ms of cool-down less 300 of wind-up, so 1700. With frames of 100 ms its
    // neighbour's phases answer 300 - 100 = 200 and 200 - 100 = 100. The 3 for the hurt number is
    // the MaxNum of the target row. An empty slot or unknown id is no error in these queries: the
    // answer is 0, or 1 for a level.
    const std::vector<std::pair<Json, std::string>> cases = {
        {Call("GetSkillIdByIndex", {4}), "1004"},
        {Call("GetSkillIdByIndex", {5}), "0"},
        {Call("GetSkillIndexById", {kSkill3}), "3"},
        {Call("GetSkillIndexById", {77}), "0"},
        {Call("CheckSkillIsLockById", {kSkill1}), "False"},
        {Call("CheckSkillIsLockById", {0}), "True"},
        {Call("IsSkillAvail", {kSkill1}), "True"},
        {Call("IsSkillAvail", {0}), "False"},
        {Call("GetSkillLevelBySkillId", {kSkill2}), "3"},
        {Call("GetSkillLevelBySkillId", {77}), "1"},
        // 300 + 200 + 200 as configured; the wind-up comes off the cool-down.
        {Call("GetSkillTime", {kSkill1}), "700"},
        {Call("GetSkillCdTime", {kSkill1}), "700"},
        {Call("GetSkillCdTime", {kSkill2}), "1700"},
        // A frame less than the wind-up and the recovery.
        {Call("GetSkillPhaseTime", {kSkill1, 1}), "200"},
        {Call("GetSkillPhaseTime", {kSkill1, 3}), "100"},
        {Call("GetSkillHurtNumber", {kSkill1}), "1"},
        {Call("GetSkillHurtNumber", {kSkill2}), "3"},
        {Call("GetAtkSpeed"), "1.5"},
    };
    for (const auto& [call, answer] : cases)
        EXPECT_EQ(Answer(call), answer) << call.text;
    ExpectErrors({});

    // The answer is a table, so it is read entry by entry; the types keep the order of the row, 4
    // before 2.
    const auto armyTypes = Evaluate(HeroA(), Call("GetSkillArmyType", {kSkill2})).GetValue<XTable<IXData>>();
    ASSERT_TRUE(armyTypes);
    EXPECT_THAT(armyTypes->EachFunc([](const auto& type) { return type->GetInt(); }), ElementsAre(4, 2));
    EXPECT_EQ(Answer(Call("CheckSkillIsLockById", {kSkill2})), "True");
}

TEST_F(LScriptHldSkillTest, TheQueueOpensOnceAndThenGoesRound) {
    // The entries are slots: 2 stands for skill 1002, which comes once at the start, and then 3
    // and 1 alternate for the rest of the fight.
    ChangeRows("CfgUnitList { Id: 101 HSkillFirst: [2] HSkillOrder: [3, 1] }");
    StartFight();
    // GetCurQueueSkillId only looks, while GetSkillIdByQueue answers and moves on. The arguments
    // run from left to right: look 1002, take 1002, look 1003, then take 1003, 1001 and, after
    // going round, 1003 again.
    Play(HeroA(), {{"init",
                    {Call("trace", {Call("GetCurQueueSkillId"), Call("GetSkillIdByQueue"),
                                    Call("GetCurQueueSkillId"), Call("GetSkillIdByQueue"),
                                    Call("GetSkillIdByQueue"), Call("GetSkillIdByQueue")})}}});
    EXPECT_THAT(TakeOutput(), ElementsAre("10: 1002 1002 1003 1003 1001 1003"));
}

TEST_F(LScriptHldSkillTest, MissingArgumentsAndSkillsEndTheTag) {
    // The MaxNum of -1 makes the hurt number of skill 1003 fail below.
    ChangeRows("CfgSkillList { Id: 1003 SkillTargetId: 3 } CfgSkillTargetList { Id: 3 MaxNum: -1 }");
    StartFight();
    // The skills keep the rows that they were made with.
    ChangeRows("CfgSkillList { Id: 1002 SkillTargetId: 9 }");
    // GetSkillArmyType looks up the skill's row when it is called and so meets the target id 9
    // that was set after the start. For the phases, 4 and 5 both have no time; the log names 5 as
    // SKILL_PHASE_FINISHED and writes 4 as a number.
    ExpectFailures(
        HeroA(),
        {
            {Call("GetSkillIdByIndex"), {"Handle failed, args not exist"}},
            {Call("GetSkillIdByIndex", {-1}), {"$ERR：GetSkillIdByIndex "}},
            {Call("GetSkillIndexById"), {"Handle_GetSkillIndexById failed, args not exist"}},
            {Call("CheckSkillIsLockById"), {"Handle_CheckSkillIsLockById failed, args not exist"}},
            {Call("GetBuffIdByBuff"), {"Handle_GetBuffIdByBuff failed, args not exist"}},
            {Call("GetBuffIdByBuff", {"self"}), {"Handle_GetBuffIdByBuff_Real failed, buff is null!"}},
            {Call("GetSkillLevelBySkillId"), {"Handle_GetSkillLevelBySkillId failed, args not exist"}},
            {Call("IsSkillAvail"), {"$ERR：IsSkillAvail "}},
            {Call("GetSkillArmyType"), {"Handle_GetSkillArmyType failed, args is null"}},
            {Call("GetSkillArmyType", {77}), {"Handle_GetSkillArmyType_Real failed, skill is not exist"}},
            {Call("GetSkillArmyType", {kSkill2}),
             {"Handle_GetSkillArmyType_Real SkillTarget not found by SkillTargetId:9"}},
            {Call("GetSkillCdTime"), {"Handle_GetSkillCdTime failed, args not exist"}},
            {Call("GetSkillTime"), {"Handle_GetSkillTime failed, args not exist"}},
            {Call("GetSkillPhaseTime", {kSkill1}), {"Handle_GetSkillPhaseTime failed, args not exist"}},
            {Call("GetSkillPhaseTime", {kSkill1, 4}),
             {"GetSkillPhaseTime error,time < 0", "Handle_GetSkillPhaseTime_Real exec failed, phase:4"}},
            {Call("GetSkillPhaseTime", {kSkill1, 5}),
             {"GetSkillPhaseTime error,time < 0", "exec failed, phase:SKILL_PHASE_FINISHED"}},
            {Call("GetSkillHurtNumber"), {"Handle_GetSkillHurtNumber failed, args not exist"}},
            {Call("GetSkillHurtNumber", {kSkill3}), {"Handle_GetSkillHurtNumber exec failed, skillId:1003"}},
            {Call("SkillPhaseEnd", {kSkill1, 2}), {"Handle_SkillPhaseEnd failed, args not exist"}},
        });

    // One without skills.
    ExpectFailures(
        HeroA(1),
        {
            {Call("GetSkillCdTime", {kSkill1}),
             {"Skill List is null", "Handle_GetSkillCdTime_Real skill not found by skillId:1001"}},
            {Call("GetSkillTime", {kSkill1}),
             {"Skill List is null",
              "Handle_GetSkillTime_Real but skill info null == exist,currSkillId:1001"}},
            {Call("GetSkillPhaseTime", {kSkill1, 1}),
             {"Skill List is null",
              "Handle_GetSkillPhaseTime_Real but skill info null == exist,currSkillId:1001"}},
            {Call("GetSkillHurtNumber", {kSkill1}),
             {"Skill List is null", "GetSkillHurtNumber but skill info not exist,skillId:1001"}},
            {Call("SkillPhaseEnd", {kSkill1, 1, 1}),
             {"Skill List is null", "Handle_SkillPhaseEnd_Real but skill info not exist,skillId:1001"}},
            {Call("GetSkillLevelBySkillId", {kSkill1}),
             {"Skill List is null", "LFightSkill is null !!!", "EXECUTE_RESULT_UNKNOW"}},
        });

    // And an owner that is no unit at all.
    ExpectFailures(
        Field(),
        {
            {Call("GetSkillIdByQueue"), {"$ERR：GetSkillIdByQueue "}},
            {Call("GetCurQueueSkillId"), {"$ERR：GetCurQueueSkillId "}},
            {Call("CheckSkillIsLockById", {kSkill1}), {"$ERR：CheckSkillIsLockById "}},
            {Call("GetSkillIdByIndex", {0}), {"$ERR：GetSkillIdByIndex "}},
            {Call("ApplyAllPassiveSkill"), {"Handle_GetSkillLevelBySkillId failed, HeroObject is null !!!"}},
            {Call("GetSkillLevelBySkillId", {kSkill1}), {"HeroObject is null !!!", "EXECUTE_RESULT_UNKNOW"}},
            {Call("GetAtkSpeed"), {"Handle_GetAtkSpeed_Real failed, srcuiObj not exist"}},
            {Call("GetSkillArmyType", {kSkill1}),
             {"Handle_GetSkillArmyType_Real failed, srcuiObj not exist"}},
        });
}

TEST_F(LScriptHldSkillTest, ARuinHasNoPace) {
    StartFight();
    const auto tower = Field().CreateMonster(2, kTower, {}, LBattleSide::BSide, 1, nullptr, 0);
    tower->DoDeath(true);
    // The script gets the dead tower through this function. The capture by reference holds because
    // each script is played while `tower` is still in scope.
    Define("body", [&](const BuiltinCall& call) { call.rc.Finish(tower); });
    // std::pair turns the two literals of different length into const char*, so both entries have
    // one type and can stand in one list. The errors are those of an owner that is no unit, so a
    // dead unit counts as none.
    for (const auto& [call, error] :
         {std::pair{Call("b.GetAtkSpeed"), "Handle_GetAtkSpeed_Real failed, srcuiObj not exist"},
          std::pair{Call("b.GetSkillArmyType", {kSkill1}),
                    "Handle_GetSkillArmyType_Real failed, srcuiObj not exist"}}) {
        // The trace after the call would print a line if the tag went on, so empty output shows
        // that the call ended it.
        Play(HeroA(), {{"init", {Set("b", Call("body")), call, Call("trace")}}});
        EXPECT_EQ(TakeOutput(), Trace{});
        ExpectErrors({error});
    }
}

}  // namespace
}  // namespace Zorlo::Testing
