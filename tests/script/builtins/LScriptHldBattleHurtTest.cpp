/*
 * Checks the script built-ins that read and change the record of a hit while that hit is being
 * dealt. A test first casts a skill whose script subscribes its "hit" tag to the attack event,
 * then deals a hit, so that the built-ins run in the middle of the damage. The values that the tag
 * kept, the soldiers lost and the record itself are compared afterwards. The cast has to come
 * before the hit, or no script would be listening. Wrong arguments are tried without any hit.
 */
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "config/proto/BattleEnums.pb.h"
#include "script/builtins/LScriptHldBattleTest.h"

namespace Zorlo::Testing {
namespace {

using namespace Config;

/// A0 casts a skill at B0 whose script hears of each of A0's hits and works on it in its "hit" tag.
class LScriptHldBattleHurtTest : public LScriptHldBattleTest {
protected:
    LScriptHldBattleHurtTest() { StartFight({kInfantry}, {kInfantry2}); }

    // The given body does not run during the cast: "init" only subscribes it and moves on to
    // "stay", where the script waits. It runs when Land deals the hit, with the hit's record as
    // its "value".
    void Cast(const Body& hit) {
        AddScript("skill", Tags({{"init",
                                  {Call("reg_event", {0, Text("EVENT_UNIT_ATTACK"), Text("hit"), "self"}),
                                   Call("next", {Text("stay")})},
                                  {"target", "skillId", "level", "cast"}},
                                 {"stay", {Call("wait", {0})}},
                                 {"hit", hit, {"value"}}}));
        ASSERT_TRUE(Evaluate(Call("ApplySkill", {kSkill1, Units({"B0"})})).GetBool());
    }

    /// A physical hit of 50 soldiers: the soldiers that B0 loses by it.
    int32_t Land(const std::shared_ptr<LSkillHurtHpInfo>& hit) {
        hit->Init(kSkill1, 1, &HeroA(), &HeroB());
        // The script reads this 50 back with GetHurtHpVal and the number 1. What it stores under
        // the number 2 is what B0 then loses.
        hit->SetHpHurtVal(50, PhaseTypePrepare);
        hit->SetDamageType(DamagePhy);
        const int32_t before = ArmyB().soldierNum();
        // The script works on the record inside this call, so the difference in soldiers already
        // follows its changes: a hit of 50 that the script sets to 40 answers 40.
        LSkillHurtUtils::OnSkillHurtHp(m_holder, &HeroA(), &HeroB(), *hit, 0, false);
        return before - ArmyB().soldierNum();
    }

    std::shared_ptr<LSkillHurtHpInfo> NewHit() { return m_holder.Make<LSkillHurtHpInfo>(m_holder); }

    // Puts the record in front of the other arguments and hands the answer to `keep`:
    // Keep("GetHurtHpVal", {1}) becomes keep(GetHurtHpVal(value, 1)).
    static Json Keep(std::string_view builtin, std::vector<Json> args = {}) {
        args.insert(args.begin(), "value");
        return Call("keep", {Call(builtin, args)});
    }
};

TEST_F(LScriptHldBattleHurtTest, ASkillsScriptReadsAndChangesTheHitBeforeItLands) {
    // The order matters: the first five reads see the hit as Land made it, the later ones see the
    // 40. The two bare setters keep nothing, so eleven statements leave nine values.
    Cast({
        Keep("GetHurtHpVal", {1}),
        Keep("GetHurtHpDmgType"),
        Keep("GetHurtHpCleaveAtk"),
        Keep("GetHurtHpAtkObj"),
        Keep("GetHurtHpHurtObj"),
        Call("SetHurtHpVal", {"value", 40, 2}),
        Keep("GetHurtHpVal", {2}),
        Keep("GetHurtHpHurtValue"),
        Keep("GetHurtHpHurtValue", {2}),
        Keep("SetHurtHpDmgType", {3}),
        Call("SetHurtHpCleaveAtk", {"value", "true"}),
    });
    // B0 gets this state before the hit, which still arrives as a physical one. Only the type 3
    // that the script sets lets the 40 through.
    HeroB().AddSubState(kUnhurtable);
    const auto hit = NewHit();
    EXPECT_EQ(Land(hit), 40) << "True damage passes where a physical hit would not.";

    const std::vector<LRObj> kept = TakeKept();
    ASSERT_EQ(kept.size(), 9u);
    EXPECT_EQ(kept[0].GetInt(), 50);
    EXPECT_EQ(kept[1].GetInt(), DamagePhy);
    EXPECT_FALSE(kept[2].GetBool());
    EXPECT_EQ(kept[3].GetValue<LFightObject>().get(), &HeroA());
    EXPECT_EQ(kept[4].GetValue<LFightObject>().get(), &HeroB());
    EXPECT_EQ(kept[5].GetInt(), 40);
    // Without a number GetHurtHpHurtValue still answers the first 50; with the number 2 it answers
    // the 40 set by the script.
    EXPECT_EQ(kept[6].GetDouble(), 50);
    EXPECT_EQ(kept[7].GetDouble(), 40);
    EXPECT_EQ(kept[8].GetInt(), DamagePhy) << "It answers the type that it replaces.";
    EXPECT_EQ(hit->DamageType(), DamageRealDmg);
    EXPECT_TRUE(hit->IsCleaveDmg());
    EXPECT_EQ(hit->GetBeforeSheildHpVal(), 50);
}

TEST_F(LScriptHldBattleHurtTest, ANegativeDamageTypeIsStoredAndTakesNothing) {
    Cast({Keep("SetHurtHpDmgType", {-1}), Keep("GetHurtHpDmgType")});
    const auto hit = NewHit();
    // The hit comes in as a physical one of 50, and the script's -1 alone brings the loss down to
    // 0.
    EXPECT_EQ(Land(hit), 0);
    const std::vector<LRObj> kept = TakeKept();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].GetInt(), DamagePhy);
    EXPECT_EQ(kept[1].GetInt(), -1);
    EXPECT_EQ(hit->DamageType(), -1);
}

TEST_F(LScriptHldBattleHurtTest, TooFewArgumentsOrNoRecordEndTheTag) {
    // Two pairs of built-ins share their messages: the cleave setter with its getter, and
    // GetHurtHpHurtValue with GetHurtHpHurtObj. The traced call text tells such rows apart when
    // one fails.
    const struct {
        std::string_view builtin;
        std::vector<Json> rest;
        std::string tooFew;
        std::string noRecord;
    } cases[] = {
        {"GetHurtHpVal",
         {1},
         "Handle_GetHurtHpVal_Real param error,Args is Error ",
         "Handle_GetHurtHpVal_Real param error,Objs is null "},
        {"SetHurtHpVal",
         {1, 1},
         "Handle_SetHurtHpVal param error,Args is Error ",
         "Handle_SetHurtHpVal_Real param error,hurtInfo is null "},
        {"GetHurtHpDmgType",
         {},
         "Handle_GetHurtHpDmgType param error,hurtInfo is null ",
         "Handle_GetHurtHpDmgType_Real param error,hurtInfo is null "},
        {"SetHurtHpDmgType",
         {1},
         "Handle_SetHurtHpDmgType param error,hurtInfo is null ",
         "Handle_SetHurtHpDmgType_Real param error,hurtInfo is null "},
        {"GetHurtHpCleaveAtk",
         {},
         "Handle_GetHurtHpCleaveAtk param error,hurtInfo is null ",
         "Handle_GetHurtHpCleaveAtk_Real param error,hurtInfo is null "},
        {"SetHurtHpCleaveAtk",
         {"true"},
         "Handle_GetHurtHpCleaveAtk param error,hurtInfo is null ",
         "Handle_GetHurtHpCleaveAtk_Real param error,hurtInfo is null "},
        {"GetHurtHpHurtObj",
         {},
         "Handle_GetHurtHpHurtObj param error,hurtInfo is null ",
         "Handle_GetHurtHpHurtObj_Real param error,hurtInfo is null "},
        {"GetHurtHpHurtValue",
         {},
         "Handle_GetHurtHpHurtObj param error,hurtInfo is null ",
         "Handle_GetHurtHpHurtObj_Real param error,hurtInfo is null "},
        {"GetHurtHpAtkObj",
         {},
         "Handle_GetHurtHpAtkObj param error,hurtInfo is null ",
         "Handle_GetHurtHpAtkObj_Real param error,hurtInfo is null "},
    };
    Failures failures;
    for (const auto& test : cases) {
        // One argument short, and a unit where the record belongs.
        std::vector<Json> args = test.rest;
        // The unit goes in first and the last argument is dropped after that. SetHurtHpVal is thus
        // called with (units, 1) and then with (units, 1, 1), while a built-in with an empty
        // `rest` is first called with nothing.
        args.insert(args.begin(), Units({"B0"}));
        failures.push_back({Call(test.builtin, std::vector(args.begin(), args.end() - 1)), {test.tooFew}});
        failures.push_back({Call(test.builtin, args), {test.noRecord}});
    }
    ExpectFailures(failures);
}

}  // namespace
}  // namespace Zorlo::Testing
