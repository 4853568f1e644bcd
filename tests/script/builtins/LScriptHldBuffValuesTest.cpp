/*
 * Checks that a script can change the values of buffs it gives to a unit, on top of what their
 * skill's record sets. The fixture writes the buff, shield and skill rows and adds two script
 * calls, keep and kept, which carry buffs between the scripts and the test through m_kept. A test
 * starts the fight, plays a script on hero A, and then measures the hero: speed, states, and what
 * a hit leaves. The rows must stand before a script gives a buff, and the kept pointers let the
 * test end and inspect buffs after the script has moved on.
 */
#include <fmt/core.h>

#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/buffs/LBuffShield.h"
#include "battle/units/buffs/LBuffSubState.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "config/proto/Buffs.pb.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

constexpr int32_t kSpeed = LObjectAttr::ATTR_MOVE_SPEED;

// Buffs of hero A's first skill.
constexpr int32_t kFill = 31;  ///< Runs "fill".
constexpr int32_t kStunBuff = 32;
constexpr int32_t kSpeedBuff = 33;  ///< 10 faster.
constexpr int32_t kGuard = 34;      ///< Absorbs 7, and keeps stuns off meanwhile.
// Buffs of the same skill that their groups refuse: the first two for want of their records, the third once
// one of its kind has joined.
constexpr int32_t kBareStun = 35;
constexpr int32_t kBareGuard = 36;
constexpr int32_t kLoneSpeed = 37;  ///< 10 faster.

class LScriptHldBuffValuesTest : public BattleTest {
protected:
    LScriptHldBuffValuesTest() {
        // Appends in the order of the calls, and the tests find a buff again by that position.
        Define("keep", [this](const BuiltinCall& call) { m_kept.push_back(call.args[0].GetValue<LBuff>()); });
        // Hands a kept buff to a later script, counted from 0; at() throws for a position that was
        // never filled.
        Define("kept", [this](const BuiltinCall& call) {
            call.rc.Finish(m_kept.at(call.args[0].GetValue<size_t>()));
        });
        // Doubled braces are literal ones to fmt, single ones pick an argument by number. The
        // numerators of speed and shield count ten-thousandths, so 100000 gives 10 and 70000 gives
        // 7. kBareStun and kBareGuard are listed in ArrBuffData without a SubStateBuff or
        // ShieldBuff of their own, while kLoneSpeed has its AttrBuff and is bound by OverlapNum 1
        // instead.
        ChangeRows(fmt::format(
            R"(CfgBattleBuffList {{ BuffId: {0} ScriptName: "fill" }}
               CfgBattleBuffList {{ BuffId: {1} BuffType: AffSubState AffectState: {4} }}
               CfgBattleBuffList {{ BuffId: {2} BuffType: AffAttr AffectAttrId: {6} }}
               CfgBattleBuffList {{ BuffId: {3} BuffType: AffShield AffectShieldId: {3} ImmunityIds: [{4}] }}
               CfgBattleBuffList {{ BuffId: {8} BuffType: AffSubState AffectState: {4}
                                    OverlapRule {{ OverlapType: Alone }} }}
               CfgBattleBuffList {{ BuffId: {9} BuffType: AffShield AffectShieldId: {3}
                                    OverlapRule {{ OverlapType: Alone }} }}
               CfgBattleBuffList {{ BuffId: {10} BuffType: AffAttr AffectAttrId: {6}
                                    OverlapRule {{ OverlapType: Overlay OverlapNum: 1 }} }}
               CfgBattleShieldList {{ ShieldId: {3} CalcPhaseType: PhaseTypeAfter CalcReduceType: ReduceTypeValue
                                      UnitList: [{7}] HurtTypeList: [0] SkillAttackTypeList: [0, 1, 2]
                                      SkillIndexList: [0] }}
               CfgSkillList {{ Id: {5}
                   ArrBuffData {{ BuffId: {0} }} ArrBuffData {{ BuffId: {1} }} ArrBuffData {{ BuffId: {2} }}
                   ArrBuffData {{ BuffId: {3} }} ArrBuffData {{ BuffId: {8} }} ArrBuffData {{ BuffId: {9} }}
                   ArrBuffData {{ BuffId: {10} }}
                   SubStateBuff {{ BuffId: {1} BuffAttr {{ Numerator: 100 }} BuffLevelUp {{ Numerator: 100 }} }}
                   AttrBuff {{ BuffId: {2} AttrSubId: 2 ChangeType: FixValue Value {{ Numerator: 100000 }}
                               ValueLvUp {{ Numerator: 0 }} }}
                   AttrBuff {{ BuffId: {10} AttrSubId: 2 ChangeType: FixValue Value {{ Numerator: 100000 }}
                               ValueLvUp {{ Numerator: 0 }} }}
                   ShieldBuff {{ BuffId: {3} Value {{ Numerator: 70000 }} ValueLvUp {{ Numerator: 0 }} }} }})",
            kFill, kStunBuff, kSpeedBuff, kGuard, kStun, kSkill1, kSpeed, static_cast<int>(Config::UtHero),
            kBareStun, kBareGuard, kLoneSpeed));
    }

    /// What is left of hero B's hit of 100 on hero A.
    int32_t Hit() {
        // The hit is built by hand and goes through the shields alone. The phase asked for has to
        // be PhaseTypeAfter, since the shield row names that one.
        const auto hit = m_holder.Make<LSkillHurtHpInfo>(m_holder);
        hit->Init(kNormalAttack, 1, &HeroB(), &HeroA());
        hit->SetHpHurtVal(100, Config::PhaseTypePrepare);
        int32_t left = 0;
        HeroA().CalShieldSubAttr(HeroB(), Config::PhaseTypeAfter, *hit, left);
        return left;
    }

    int32_t Speed() { return HeroA().GetCurrAttr(kSpeed).ToInt(); }

    // AddBuffTo answers with a table, and its entry 1 is the buff itself.
    static Json Give(int32_t buffId) {
        return Call("tab_get", {Call("AddBuffTo", {"self", kSkill1, buffId}), 1});
    }

    std::vector<std::shared_ptr<LBuff>> m_kept;
};

// Each buff has done what its skill's record says when the script gets it. What the script sets holds as
// well, and the buff's end takes back both.
TEST_F(LScriptHldBuffValuesTest, ABuffScriptFillsInTheValuesOfTheBuffsThatItGives) {
    const auto give = [](int32_t buffId) {
        return Call("tab_get", {Call("AddBuffTo", {"self", kSkill1, buffId}), 1});
    };
    // The buffs are given first, so that their records have acted before the later calls add to
    // them. The null unit of AddSubState and AddBuffAttr shows that the buff is enough to find
    // whom to change. The last AddShield names the speed buff, which is no shield: it must neither
    // log an error nor disturb the guard.
    AddScript("fill",
              Tags({{"init",
                     {Set("stun", give(kStunBuff)), Set("fast", give(kSpeedBuff)), Set("guard", give(kGuard)),
                      Call("keep", {"stun"}), Call("keep", {"fast"}), Call("keep", {"guard"}),
                      Call("AddSubState", {"null", kUnhurtable, 0, "stun", 1, 0.5, 0.25}),
                      Call("AddBuffAttr", {"null", 0, 2, 0, 30, 10, 3, 0, "fast"}),
                      Call("AddShield", {"self", 0, 1000, "guard", 3, 100, 50.5}),
                      Call("AddShield", {"self", 0, 1000, "fast", 3, 100, 50.5})},
                     {"buff", "ms", "skill", "level"}}}));
    StartFight();
    Play(HeroA(), {{"init", {Call("AddBuffTo", {"self", kSkill1, kFill})}}});
    // Stops here if a buff is lacking, because the casts below go by position: 0 is the stun, 1
    // the speed, 2 the guard.
    ASSERT_EQ(m_kept.size(), 3u);
    const auto& subState = static_cast<const LBuffSubState&>(*m_kept[0]);
    const auto& shield = static_cast<const LBuffShield&>(*m_kept[2]);

    EXPECT_TRUE(HeroA().HasSubState(kUnhurtable));
    EXPECT_TRUE(HeroA().HasSubState(kStun));
    // The buff now names the script's state as its own, yet the unit still has the record's stun
    // too.
    EXPECT_EQ(subState.GetStateId(), kUnhurtable);
    EXPECT_EQ(subState.buffAttr(), 0.5f);
    EXPECT_EQ(subState.levelUpAttr(), 0.25f);
    // The base is 200 and the record adds 10. The script adds 30, and 10 for each level above the
    // first, so level 3 brings 2 times 10, 260 in all.
    EXPECT_EQ(Speed(), 200 + 10 + 30 + 2 * 10);
    // Unlike the speed, a shield counts its level in full: 151.5 and 100 make 251.5, and the
    // fraction is dropped.
    EXPECT_EQ(shield.GetVal(), 251);  // 3 times 50.5, and 100.
    ExpectErrors({});

    // Position 2 is the guard. A timeout of 0 is refused before the new value of 900 can reach it.
    Play(HeroA(), {{"init", {Call("AddShield", {"self", 0, 0, Call("kept", {2}), 9, 900, 0})}}});
    ExpectErrors({"Handle_AddShield_Real failed, timeout<=0, timeout:0"});
    EXPECT_EQ(shield.GetVal(), 251);

    // The record's 7 alone would leave 93 of the 100, so nothing left means that the script's 251
    // absorbs as well.
    EXPECT_EQ(Hit(), 0);
    for (const std::shared_ptr<LBuff>& buff : m_kept)
        buff->ForceEnd();
    EXPECT_FALSE(HeroA().HasSubState(kUnhurtable) || HeroA().HasSubState(kStun));
    EXPECT_EQ(Speed(), 200);
    EXPECT_EQ(Hit(), 100);
    // The guard's immunity to stuns has ended with it, so a new stun takes hold. The ended buffs
    // stay in m_kept, which makes this the fourth.
    Play(HeroA(),
         {{"init", {Call("keep", {Call("tab_get", {Call("AddBuffTo", {"self", kSkill1, kStunBuff}), 1})})}}});
    EXPECT_EQ(m_kept.size(), 4u);
    EXPECT_TRUE(HeroA().HasSubState(kStun));
}

// A buff that its group refuses still comes back to the script, which may fill it in as if it had joined.
// That changes nothing on the unit, and the script goes on. One that is yet to join is filled in.
TEST_F(LScriptHldBuffValuesTest, FillingInABuffThatItsGroupRefusedChangesNothing) {
    // The variable is looked up when the script runs, so both scripts below can use this call for
    // their own buff. At level 1 and with no growth it adds exactly 30.
    const Json fillSpeed = Call("AddBuffAttr", {"null", 0, 2, 0, 30, 0, 1, 0, "fast"});
    StartFight();
    Play(HeroA(), {{"init", {Set("fast", Give(kLoneSpeed)), fillSpeed}}});
    EXPECT_EQ(Speed(), 200 + 10 + 30);
    // Lets the first speed buff join its group, which then has no room for a second.
    RunFrames(2);

    Play(HeroA(),
         {{"init",
           {Set("fast", Give(kLoneSpeed)), Set("stun", Give(kBareStun)), Set("guard", Give(kBareGuard)),
            Call("keep", {"fast"}), Call("keep", {"stun"}), Call("keep", {"guard"}), fillSpeed,
            Call("AddSubState", {"null", kUnhurtable, 0, "stun", 1, 0.5, 0.25}),
            Call("AddShield", {"self", 0, 1000, "guard", 3, 100, 0}), Call("trace", {Text("went on")})}}});
    EXPECT_EQ(TakeOutput(), Trace{"12: went on"});
    // Without this an empty list would pass the loop below.
    ASSERT_EQ(m_kept.size(), 3u);
    for (const std::shared_ptr<LBuff>& buff : m_kept)
        EXPECT_TRUE(buff && buff->IsRefused());
    // A second buff that counted would have made it 280.
    EXPECT_EQ(Speed(), 200 + 10 + 30);
    EXPECT_FALSE(HeroA().HasSubState(kUnhurtable) || HeroA().HasSubState(kStun));
    EXPECT_EQ(Hit(), 100);
    // Only the two buffs without a record are reported; the refused speed buff logs nothing.
    ExpectErrors({"Skill SubStateBuff is null", "Buff 35 is refused", "Skill ShieldBuffData is null",
                  "Buff 36 is refused"});
}

}  // namespace
}  // namespace Zorlo::Testing
