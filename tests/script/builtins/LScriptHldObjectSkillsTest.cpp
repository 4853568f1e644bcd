/*
 * Exercises the script calls that read and change a unit's skills, and those that share the
 * variables of its passive script. The skill fixture adds summons to one skill and a monster
 * without skills, so that both the answers and the failures can be provoked. The second fixture
 * gives the infantry a passive script that keeps running, and other scripts then read and write
 * its variables. The config and the passive script are set up in the constructors, before a test
 * starts its fight.
 */
#include "battle/units/objects/LMonsterObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "script/builtins/LScriptHldObjectCases.h"

namespace Zorlo::Testing {
namespace {

using Attr = LFightSkillAttr;

constexpr int32_t kCurr = Attr::SUB_ATTR_CURR_VALUE;
/// A monster that has no skills at all.
constexpr int32_t kUnskilled = 401;

class LScriptHldObjectSkillsTest : public ObjectBuiltinTest {
protected:
    // Skill 1001 gets two summons, whose six numbers all differ except for none shared, so each
    // answer below points to one field of one entry.
    LScriptHldObjectSkillsTest() {
        ChangeRows(R"(
            CfgUnitList { Id: 401 Name: 401 UnitType: UtMonster ModelName: "model" ModelScale: 100 Radius: 50 }
            CfgSkillList { Id: 1001 SummonId { Id: 301 Level: 4 Num: 2 } SummonId { Id: 302 Level: 5 Num: 6 } }
        )");
    }

    // Reads the current value straight from the skill, so that the script calls that write it are
    // not checked by the script call that reads it.
    int32_t Cooldown() const {
        return HeroA().GetFightSkillById(kSkill1)->GetAttr(Attr::SKILL_ATTR_COLDDOWN, kCurr);
    }

    // The monster stands on side A at level 1. The caller keeps the pointer for as long as its
    // scripts run.
    std::shared_ptr<LMonsterObject> SpawnUnskilled() {
        return Field().CreateMonster(1, kUnskilled, {}, LBattleSide::ASide, 1, nullptr, 0);
    }
};

// An unknown id such as 77 falls back on the unit's first skill, here the normal attack. In
// GetSkillSummon the second argument is the index of the summon and the third picks the field: 1
// is the id, 2 the level, and the other values tried here, 0, 3 and -7, give the number.
TEST_F(LScriptHldObjectSkillsTest, ASkillIsFoundByItsIdOrStoodInForByTheFirst) {
    StartFight();
    // Level 3 sets this skill apart from the first one, which stays at level 1.
    HeroA().UpdateSkill(kSkill2, 3, false);
    const std::pair<Json, int32_t> reads[] = {
        {Call("GetSkillAttr", {kSkill1, Attr::SKILL_ATTR_SKILLID, kCurr}), kSkill1},
        {Call("GetSkillAttr", {77, Attr::SKILL_ATTR_SKILLID, kCurr}), kNormalAttack},
        {Call("GetSkillLevel", {kSkill2}), 3},
        {Call("GetSkillLevel", {kSkill1}), 1},
        {Call("GetSkillSummon", {kSkill1, 0, 1}), 301},
        {Call("GetSkillSummon", {kSkill1, 0, 2}), 4},
        {Call("GetSkillSummon", {kSkill1, 0, 0}), 2},
        {Call("GetSkillSummon", {kSkill1, 0, 3}), 2},
        {Call("GetSkillSummon", {kSkill1, 1, 1}), 302},
        {Call("GetSkillSummon", {kSkill1, 1, -7}), 6},
    };
    for (const auto& [call, answer] : reads)
        EXPECT_EQ(Evaluate(HeroA(), call).GetInt(), answer) << call.text;

    // SetSkillAttr replaces the value, while ModifySkillAttr adds to it: 700 and then -250 leave
    // 450. The second step relies on the first.
    Play(HeroA(), {{"init", {Call("SetSkillAttr", {kSkill1, Attr::SKILL_ATTR_COLDDOWN, kCurr, 700})}}});
    EXPECT_EQ(Cooldown(), 700);
    Play(HeroA(), {{"init", {Call("ModifySkillAttr", {kSkill1, Attr::SKILL_ATTR_COLDDOWN, kCurr, -250})}}});
    EXPECT_EQ(Cooldown(), 450);
    ExpectErrors({});
}

TEST_F(LScriptHldObjectSkillsTest, AMissingSkillOrSummonIsLoggedAndEndsTheTagWithoutAMessage) {
    StartFight();
    // With no skills there is no first one to fall back on, so a lookup that would succeed on a
    // hero fails here.
    const auto unskilled = SpawnUnskilled();
    const std::string ended = "Script Exe Result ERROR.resultData:EXECUTE_RESULT_ERR";
    const std::string none = "Skill List is null !!!";
    // The names test1 to test5 count the scripts played in this test, across both tables. A row
    // added or moved ahead of a numbered one changes the name its message must hold.
    ExpectFailures(
        *unskilled,
        {
            {Call("GetSkillAttr", {kSkill1, 1, kCurr}),
             {none, "Handle_GetSkillAttr_Real get skillInfo is null,skillId:1001, Tag:init, test1<", ended}},
            {Call("SetSkillAttr", {kSkill1, 1, kCurr, 5}),
             {none, "Handle_SetSkillAttr_Real get skillInfo is null,skillId:1001,scriptName:test2", ended}},
            {Call("ModifySkillAttr", {kSkill1, 1, kCurr, 5}),
             {none, "Handle_ModifySkillAttr_Real get skillInfo is null,skillId:1001,scriptName:test3",
              ended}},
            {Call("GetSkillSummon", {kSkill1, 0, 1}),
             // The tag is told to end, so the interpreter has nothing to add.
             {none, "Handle_GetSkillSummon_Real get skillInfo is null,skillId:1001,scriptName:test4"}},
        });
    // Skill 1001 has summons at 0 and 1, so index 2 finds none, and skill 1002 has none at all. A
    // negative index fails in another way, with the general error of the call.
    ExpectFailures(
        HeroA(),
        {
            {Call("GetSkillSummon", {kSkill1, 2, 1}),
             {"Handle_GetSkillSummon_Real get skillCfg.SummonId is null,skillId:1001,scriptName:test5",
              ended}},
            {Call("GetSkillSummon", {kSkill2, 0, 1}), {"get skillCfg.SummonId is null,skillId:1002", ended}},
            {Call("GetSkillSummon", {kSkill1, -1, 1}), {"$ERR：GetSkillSummon "}},
        });
    // GetSkillLevel differs from the calls above: it describes its own failure, after the line
    // about the missing skill list.
    ExpectDescribed(*unskilled,
                    {{Call("GetSkillLevel", {kSkill1}),
                      "Handle_GetSkillLevel_Real failed, fightSkill null == exist,skillIndex:1001",
                      "1001",
                      {none}}});
}

TEST_F(LScriptHldObjectSkillsTest, TooFewArgumentsOrAnOwnerThatIsNoUnitEndTheTag) {
    StartFight();
    // Each call is one argument short. GetSkillLevel has no message of its own for this and ends
    // with the general error.
    ExpectFailures(
        HeroA(),
        {
            {Call("GetSkillAttr", {kSkill1, 1}), {"Handle_GetSkillAttr failed, args not exist"}},
            {Call("SetSkillAttr", {kSkill1, 1, kCurr}), {"Handle_SetSkillAttr failed, args not exist"}},
            {Call("ModifySkillAttr", {kSkill1, 1, kCurr}), {"Handle_ModifySkillAttr failed, args not exist"}},
            {Call("GetSkillSummon", {kSkill1, 0}), {"Handle_GetSkillSummon failed, args not exist"}},
            {Call("GetSkillLevel"), {"$ERR：GetSkillLevel "}},
        });
    ExpectFailures(Field(), {
                                {Call("GetSkillAttr", {kSkill1, 1, kCurr}), {"$ERR：GetSkillAttr "}},
                                {Call("GetSkillLevel", {kSkill1}), {"$ERR：GetSkillLevel "}},
                            });
}

// Both heroes fight, but just the infantry has a passive script, so HeroB shows what happens to a
// unit without one.
class LScriptHldObjectCtrlVarTest : public ObjectBuiltinTest {
protected:
    LScriptHldObjectCtrlVarTest() {
        // Only the infantry runs it. It notes its variable in each frame.
        ChangeRows(R"(CfgUnitList { Id: 101 PassiveScript: "passive" })");
        // The tag note calls itself again after its wait, which keeps the script alive to show
        // later writes. A bare word such as rage reads a variable, while Text makes a string. The
        // variable calm is set to null on purpose, to tell a known name without a value from an
        // unknown name.
        AddScript(
            "passive",
            Tags({{"init", {Set("rage", 3), Set("calm", Json()), Call("next", {Text("note")})}},
                  {"note", {Call("trace", {"rage"}), Call("wait", {100}), Call("next", {Text("note")})}}}));
    }
};

TEST_F(LScriptHldObjectCtrlVarTest, ScriptsShareTheVariablesOfAUnitsPassiveControl) {
    StartFight({kInfantry}, {kCavalry});
    // The frame is run before the variables are read, and its own trace is not looked at.
    RunFrames(1);
    EXPECT_EQ(Evaluate(HeroA(), Call("GetCtrlVar", {Text("rage")})).GetInt(), 3);
    EXPECT_EQ(Evaluate(HeroA(), Call("GetCtrlVar", {Text("calm")})).ToString(), "null");

    // The write comes from another script, and the passive script's next trace must show it. The
    // text of a vector is in hundredths of its stored numbers, so (1, 2, 3) prints as 0.01, 0.02
    // and 0.03.
    Play(HeroA(), {{"init", {Call("SetCtrlVar", {Text("rage"), At(1, 2, 3)})}}});
    EXPECT_EQ(RunFrames(3), Trace{"13: XVector3(0.01, 0.02, 0.03) "});
    EXPECT_EQ(Evaluate(HeroA(), Call("GetCtrlVar", {Text("rage")})).GetVector3(), XVector3(1, 2, 3));

    // A unit without such a script reads nulls, and writes nothing.
    Play(HeroB(), {{"init", {Call("SetCtrlVar", {Text("rage"), 4})}}});
    EXPECT_EQ(Evaluate(HeroB(), Call("GetCtrlVar", {Text("rage")})).ToString(), "null");
    ExpectErrors({});
}

// An unknown name is an error that names the script, so a misspelt variable does not pass for a
// null one.
TEST_F(LScriptHldObjectCtrlVarTest, ANameThatThePassiveScriptLacksEndsTheTag) {
    StartFight({kInfantry}, {kCavalry});
    ExpectFailures(
        HeroA(),
        {
            {Call("GetCtrlVar", {Text("fury")}), {"fury script:passive", "$ERR：GetCtrlVar "}},
            {Call("GetCtrlVar"), {"Handle_GetCtrlVar failed, args is null"}},
            {Call("SetCtrlVar", {Text("rage")}), {"Handle_SetCtrlVar failed, arg params is not enough"}},
        });
    // A name that is not a string is logged first as such, and then the call describes its own
    // failure.
    ExpectDescribed(HeroA(), {
                                 {Call("GetCtrlVar", {5}),
                                  "Handle_GetCtrlVar_Real failed, args is null",
                                  "varName",
                                  {"not XDString"}},
                                 {Call("SetCtrlVar", {5, 1}),
                                  "Handle_SetCtrlVar_Real failed, arg params is null",
                                  "ArgsNull",
                                  {"not XDString"}},
                             });
    ExpectFailures(Field(), {{Call("GetCtrlVar", {Text("rage")}), {"$ERR：GetCtrlVar "}}});
}

}  // namespace
}  // namespace Zorlo::Testing
