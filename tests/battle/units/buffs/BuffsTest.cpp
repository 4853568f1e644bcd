/*
 * Follows buffs from the moment they are given until they end: attribute changes, stuns,
 * immunities, shields and scripts. The Define helpers write a buff row and a skill row with the
 * same id, Give passes that buff from hero B to hero A, and the tests look at hero A's speed,
 * states, hits and digest. Speed changes, stuns and shields act as soon as they are given, but a
 * buff joins its group only over the next frames. Many expectations therefore depend on the exact
 * number of frames run.
 */
#include <fmt/core.h>

#include <cstring>

#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/buffs/LBuffGroup.h"
#include "battle/units/buffs/LBuffShield.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/objects/LStateCan.h"
#include "config/proto/Buffs.pb.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

constexpr int32_t kSpeed = LObjectAttr::ATTR_MOVE_SPEED;
// The largest int32_t. The digest shows it as the limit of a buff given with a removeNum of 0.
constexpr int32_t kForever = 2147483647;

class BuffsTest : public BattleTest {
protected:
    using BattleTest::BattleTest;

    /// Buff `id`, and a skill of the same id that gives it to whoever it hurts.
    void DefineBuff(int32_t id, std::string_view buff, int32_t removeNum, std::string_view records = "") {
        // What removeNum means depends on the buff's rule: milliseconds by default, a number of
        // hits under the two hit-count rules, and no limit when it is 0. `records` lands inside
        // the skill row. The doubled braces are fmt's way to print a single one.
        ChangeRows(fmt::format(R"(CfgBattleBuffList {{ BuffId: {0} {1} }}
                                  CfgSkillList {{ Id: {0} ArrBuffData {{ BuffId: {0} BuffRemoveNum: {2} }}
                                                  BuffRules {{ BuffId: {0} TargetType: TSkillHurtHero }} {3} }})",
                               id, buff, removeNum, records));
    }

    /// The change is in whole units.
    void DefineSpeedBuff(int32_t id, std::string_view rules, int32_t removeNum, int32_t change = 10,
                         std::string_view changeType = "FixValue") {
        // Values are stored in ten-thousandths, so a change of 10 is written as 100000, and each
        // level above the first adds 5. AttrSubId 2 picks the current value, not the configured or
        // initial one.
        DefineBuff(id, fmt::format("BuffType: AffAttr AffectAttrId: {} {}", kSpeed, rules), removeNum,
                   fmt::format(R"(AttrBuff {{ BuffId: {} AttrSubId: 2 ChangeType: {} Value {{ Numerator: {} }}
                                              ValueLvUp {{ Numerator: 50000 }} }})",
                               id, changeType, change * 10000));
    }

    void DefineStun(int32_t id, int32_t durationMS) {
        // The SubStateBuff entry has to be there even with empty contents, as a stun without one
        // is refused.
        DefineBuff(
            id,
            fmt::format("BuffType: AffSubState AffectState: {} OverlapRule {{ OverlapType: Alone }}", kStun),
            durationMS, fmt::format("SubStateBuff {{ BuffId: {} BuffAttr {{}} BuffLevelUp {{}} }}", id));
    }

    /// One that stops a hero's normal attacks after the hit is worked out.
    void DefineShield(int32_t id, std::string_view shield, int32_t value, std::string_view buff = "") {
        // The lists narrow down what the shield stops: a hit by kSkill1, or one asked about in the
        // Prepare phase, passes it untouched.
        ChangeRows(
            fmt::format(R"(CfgBattleShieldList {{ ShieldId: {} CalcPhaseType: PhaseTypeAfter UnitList: [{}]
                                  HurtTypeList: [0] SkillAttackTypeList: [0, 1, 2] SkillIndexList: [0] {} }})",
                        id, static_cast<int>(Config::UtHero), shield));
        DefineBuff(id, fmt::format("BuffType: AffShield AffectShieldId: {} {}", id, buff), 0,
                   fmt::format("ShieldBuff {{ BuffId: {} Value {{ Numerator: {} }} ValueLvUp {{}} }}", id,
                               value * 10000));
    }

    /// From hero B to hero A.
    std::shared_ptr<LBuff> Give(int32_t id, int32_t level = 1) {
        int32_t removeNum = 0;
        // This fills in removeNum from the skill's row, so it has to come before the buff is
        // added.
        const BuffArgs args = LBuff::CreateBuffInitArgsBySkillId(m_holder, id, level, id, removeNum);
        return HeroA().AddBuffFromWho(&HeroB(), id, removeNum, args);
    }

    /// What is left of hero B's hit of 100 on hero A; -1 when a full shield has taken it.
    int32_t Hit(int32_t skillId = kNormalAttack, Config::ECCalcPhaseType phase = Config::PhaseTypeAfter) {
        const auto hit = m_holder.Make<LSkillHurtHpInfo>(m_holder);
        hit->Init(skillId, 1, &HeroB(), &HeroA());
        // The 100 is set for the Prepare phase, and CalShieldSubAttr then applies the shields of
        // the phase asked for. That call also uses shields up, so one Hit can change what the next
        // returns.
        hit->SetHpHurtVal(100, Config::PhaseTypePrepare);
        int32_t left = 0;
        return HeroA().CalShieldSubAttr(HeroB(), phase, *hit, left) ? -1 : left;
    }

    int32_t Speed() { return HeroA().GetCurrAttr(kSpeed).ToInt(); }

    /// The end of hero A's record in the digest, from the number of its groups on. Hero B has no buffs.
    std::vector<int32_t> BuffRecord() {
        ByteArray plain;
        ByteArray buffed;
        HeroB().Serialize(plain);
        HeroA().Serialize(buffed);
        // Up to the number of groups both heroes' records are equally long. Hero B's ends with
        // that number, a 0 of four bytes, so stepping back four from its length finds the same
        // field in hero A's.
        const ByteSpan tail = buffed.Content().subspan(plain.Content().size() - sizeof(int32_t));
        std::vector<int32_t> numbers(tail.size() / sizeof(int32_t));
        // Copied rather than cast, since the tail need not be aligned for int32_t.
        std::memcpy(numbers.data(), tail.data(), tail.size());
        return numbers;
    }
};

TEST_F(BuffsTest, AnAttributeBuffActsAtOnceAndTakesBackExactlyWhatItAdded) {
    DefineSpeedBuff(1, "OverlapRule { OverlapType: Alone }", 300, 10, "PercentValue");
    StartFight();
    HeroA().UpdateCurrAttr(kSpeed, 1000);
    const auto buff = Give(1);
    // Ten percent in fixed point falls just short of 100, and the change is cut to a whole 99.
    EXPECT_EQ(Speed(), 1099);

    // One run for the group to join the unit, one for the buff to join the group, and three to live.
    HeroA().UpdateCurrAttr(kSpeed, Fix64(1099) + Fix64::One / 3);
    RunFrames(4);
    // The numbers are the groups, the buff's id, its buffs, then attribute, sub-index, change and
    // limit. 300 is the limit that was given, not the time left, as two frames of it have already
    // passed.
    EXPECT_THAT(BuffRecord(), ElementsAre(1, 1, 1, kSpeed, 2, 10, 300));
    RunFrames(1);
    EXPECT_THAT(BuffRecord(), ElementsAre(0));
    // The buff has already ended by itself, so ending and releasing it again must not subtract a
    // second time. Exactly the 99 it added are gone, and the third written in the meantime stays.
    buff->ForceEnd();
    buff->Release();
    EXPECT_EQ(HeroA().GetCurrAttr(kSpeed), Fix64(1000) + Fix64::One / 3);

    HeroA().UpdateCurrAttr(kSpeed, 1000);
    // Level 3 means 10 + 2 * 5 = 20 percent, cut to 199 in the same way.
    Give(1, 3);
    EXPECT_EQ(Speed(), 1199);
}

TEST_F(BuffsTest, StackingCountsOnlyTheBuffsThatHaveJoined) {
    // Two come in one frame, and a third once those have joined.
    const struct {
        std::string rule;
        // Each buff adds 10 to a speed of 200, and the first two both count whatever the rule. The
        // third is refused under an empty rule, as it is by Overlay at a limit of 1. A limit of 3
        // still has room for it, and Replace ends the other two and leaves 210.
        int32_t afterTwo, afterThree;
    } cases[] = {
        {"", 220, 220},
        {"OverlapRule { OverlapType: Alone }", 220, 230},
        {"OverlapRule { OverlapType: Overlay OverlapNum: 1 }", 220, 220},
        {"OverlapRule { OverlapType: Overlay OverlapNum: 3 }", 220, 230},
        {"OverlapRule { OverlapType: Replace }", 220, 210},
    };
    int32_t id = 0;
    for (const auto& test : cases) {
        DefineSpeedBuff(++id, test.rule, 0);
        StartFight();
        Give(id);
        Give(id);
        EXPECT_EQ(Speed(), test.afterTwo) << test.rule;
        // One frame lets the group join the unit and one lets the buffs join the group. Only then
        // does the rule see them.
        RunFrames(2);
        Give(id);
        EXPECT_EQ(Speed(), test.afterThree) << test.rule;
    }
}

TEST_F(BuffsTest, EachRuleOfRemovalEndsItsBuff) {
    // The changes are 1, 2, 4, 8 and 16, so the speed tells exactly which buffs are left. All five
    // make 200 + 31 = 231.
    DefineSpeedBuff(1, "RemoveRule: RemoveBeHitCount", 2, 1);
    DefineSpeedBuff(2, "RemoveByHit: 1", 0, 2);
    DefineSpeedBuff(3, "RemoveRule: RemoveHitCount", 1, 4);
    DefineSpeedBuff(4, "DelByClean: 1 BeKind: 1", 0, 8);
    DefineSpeedBuff(5, "RemoveRule: NotRemove", 100, 16);
    StartFight({kInfantry}, {kInfantry, kArcher});
    for (int32_t id = 1; id <= 5; ++id)
        Give(id);
    // Ten frames are a full second, ten times the 100 given to buff 5, but NotRemove ignores that
    // number. CleanDebuff leaves buff 4 alone as well; it is CleanBuff that removes it later.
    RunFrames(10);
    HeroA().CleanDebuff();
    EXPECT_EQ(Speed(), 231);

    // The first hit taken ends buff 2, which goes on being hit, and the second ends buff 1, which
    // was given a count of 2.
    HeroA().OnBeHpHurt(1);
    EXPECT_EQ(Speed(), 229);
    HeroA().OnBeHpHurt(1);
    EXPECT_EQ(Speed(), 228);
    // Using a skill on the enemy ends buff 3, whose count of hits dealt is 1.
    ASSERT_TRUE(HeroA().ApplySkill(kNormalAttack, &HeroB(), nullptr));
    EXPECT_EQ(Speed(), 224);
    HeroA().CleanBuff();
    EXPECT_EQ(Speed(), 216);
    // Time does not end buff 5, but it goes with the hero that gave it, by the next frame.
    HeroB().DoDeath(true);
    RunFrames(1);
    EXPECT_EQ(Speed(), 200);
}

TEST_F(BuffsTest, AValueShieldAbsorbsBreaksAndLeavesTheDigest) {
    DefineShield(1, "CalcReduceType: ReduceTypeValue", 150, "ImmunityIds: [21]");
    DefineStun(2, 1000);
    StartFight();
    Give(1);
    RunFrames(2);
    // The shield carries immunity to state 21, which is kStun, so the stun is refused while the
    // shield stands.
    EXPECT_FALSE(Give(2));
    // Neither the other skill nor the other phase draws on the shield: the full 150 are still
    // there for the next hit.
    EXPECT_EQ(Hit(kSkill1), 100);
    EXPECT_EQ(Hit(kNormalAttack, Config::PhaseTypePrepare), 100);

    EXPECT_EQ(Hit(), 0);
    // The shield's part is its id, the 150 - 100 = 50 it can still absorb, and its limit. The
    // immunity follows with a count, the state and a limit of its own.
    EXPECT_THAT(BuffRecord(), ElementsAre(1, 1, 1, 1, 50, kForever, 1, kStun, kForever));
    // The last 50 stop half of the hit and break the shield. One frame later it is out of the
    // digest, and the immunity has gone with it.
    EXPECT_EQ(Hit(), 50);
    RunFrames(1);
    EXPECT_THAT(BuffRecord(), ElementsAre(0));
    EXPECT_EQ(Hit(), 100);
    EXPECT_TRUE(Give(2));
}

TEST_F(BuffsTest, ShieldsActInTheirOrderAndOnTheirSide) {
    DefineShield(1, "Order: 2 CalcReduceType: ReduceTypeValue", 50);
    DefineShield(2, "Order: 1 CalcReduceType: ReduceTypePercent", 30);
    DefineShield(3, "Order: 3 CalcReduceType: ReduceTypeFull AngleType: AngleTypeBack", 0);
    StartFight();
    // The shields are given against their Order. The percentage acts first, 100 - 30 = 70, then
    // the value, 70 - 50 = 20; the other way round 35 would be left. No frame is run, so shields
    // act even before they have joined.
    Give(1);
    Give(2);
    EXPECT_EQ(Hit(), 20);

    Give(3);
    EXPECT_EQ(Hit(), -1);
    // The attacker's place decides whether the full shield applies: it took the hit from hero B's
    // starting position but does not from here. The first hit used up the value shield, so only
    // the 30 percent come off.
    HeroB().SetPosition({0, 0, -2000});
    EXPECT_EQ(Hit(), 70);
}

TEST_F(BuffsTest, AStunBreaksTheCastAndHoldsUntilItsLastBuffEnds) {
    DefineStun(1, 100);
    DefineStun(2, 300);
    StartFight();
    ASSERT_TRUE(HeroA().ApplySkill(kSkill1, &HeroB(), nullptr));
    Give(1);
    Give(2);
    EXPECT_FALSE(HeroA().currSkill());
    EXPECT_EQ(HeroA().GetSubStateAnimation(), "stun");

    // Buff 1 is over after 2 + 1 frames and buff 2 after 2 + 3. Four frames therefore leave only
    // buff 2 in the digest, and it alone still holds the hero.
    RunFrames(4);
    EXPECT_FALSE(HeroA().StateCan(LStateCan::STATECAN_MOVE));
    EXPECT_THAT(BuffRecord(), ElementsAre(1, 2, 1, kStun, 300));
    RunFrames(1);
    EXPECT_TRUE(HeroA().StateCan(LStateCan::STATECAN_MOVE));
}

TEST_F(BuffsTest, ImmunityRefusesAStunUntilItsLastBuffEnds) {
    DefineBuff(1, "BuffType: AffImmunity BeKind: 1 ImmunityIds: [21, 22] OverlapRule { OverlapType: Alone }",
               0);
    DefineStun(2, 1000);
    StartFight();
    // Alone lets both stay in one group, and the digest below lists the two states for each of
    // them.
    const auto first = Give(1);
    const auto second = Give(1);
    RunFrames(2);
    EXPECT_THAT(BuffRecord(), ElementsAre(1, 1, 2, 2, 21, 22, kForever, 2, 21, 22, kForever));

    first->ForceEnd();
    RunFrames(1);
    EXPECT_FALSE(Give(2));
    // No frame is run after this, so the immunity lifts at once and the stun given next takes
    // hold.
    second->ForceEnd();
    Give(2);
    EXPECT_TRUE(HeroA().HasSubState(kStun));
}

TEST_F(BuffsTest, AScriptBuffGetsItsArgumentsAndItsCleanupMayKillTheCarrier) {
    // The cleanup kills the carrier while its buffs are being ended. Both buffs must still run
    // their cleanup, and each only once.
    Define("die", [this](const BuiltinCall&) { HeroA().DoDeath(true); });
    AddScript("burn", Tags({{"init",
                             {Call("trace", {"ms", "skill", "level"}), Call("wait", {0})},
                             {"buff", "ms", "skill", "level"}},
                            {"cleanup", {Call("trace", {Text("cleanup")}), Call("die")}}}));
    DefineBuff(1, R"(ScriptName: "burn" OverlapRule { OverlapType: Alone })", 100);
    DefineSpeedBuff(2, "", 0);
    StartFight({kInfantry, kArcher}, {kInfantry});
    Give(1, 7);
    Give(1, 8);
    Give(2);

    // The script's arguments are the limit in milliseconds, the skill's id and the level given.
    EXPECT_THAT(RunFrames(2), ElementsAre("10: 100 1 7", "10: 100 1 8"));
    EXPECT_THAT(RunFrames(3), ElementsAre("13: cleanup", "13: cleanup"));
    EXPECT_TRUE(HeroA().IsDeath());
    // The death has taken back the speed buff as well, and a dead hero accepts no new one.
    EXPECT_EQ(Speed(), 200);
    EXPECT_FALSE(Give(2));
}

TEST_F(BuffsTest, OnlyAnEnemyAboveTheSkillsLevelDrawsToResist) {
    ChangeRows("CfgBattleSysParamsList { Id: 77 ValueInt: 9 }");
    DefineSpeedBuff(1, "OverlapRule { OverlapType: Alone }", 0, 1);
    StartFight();
    const auto apply = [&](LFightObject& source, int32_t level) {
        LBuff::ApplySkillBuffByTargetRule(m_holder, source, &HeroA(), Config::BtSkillHurt, 1, level);
    };
    LRandom& random = m_holder.Core().Random();

    // The hero's level is 1, so a skill of level -49 holds on a draw of 50 or less.
    random.SetSeed(5);
    // The 2 stand for the first two buffs applied below. A skill at the hero's own level and a
    // skill from the hero itself are not resisted, so neither costs a draw.
    int32_t expected = 200 + 2;
    for (int draw = 0; draw < 20; ++draw)
        expected += random.Range(0, 100) <= 50;
    const int32_t nextDraw = random.Range(0, 1'000'000);

    random.SetSeed(5);
    apply(HeroB(), 1);
    apply(HeroA(), -49);
    // Each buff that holds adds 1 even at level -49; levels below the first do not take the growth
    // of 5 off.
    for (int draw = 0; draw < 20; ++draw)
        apply(HeroB(), -49);
    EXPECT_EQ(Speed(), expected);
    // The next number agrees only if the skills used up exactly twenty draws.
    EXPECT_EQ(random.Range(0, 1'000'000), nextDraw);
}

class ShownBuffsTest : public BuffsTest {
protected:
    ShownBuffsTest() : BuffsTest(View::Shown) {}
};

TEST_F(ShownBuffsTest, TheEffectComesWhenTheBuffJoinsAndGoesWhenItEnds) {
    // Only the first entry shows on the hero. Unit type 99 does not match it, so one effect is
    // added and not two.
    DefineSpeedBuff(1,
                    "RemoveRule: NotRemove AffectShow { UnitType: -1 EffectId: 1 } AffectShow { UnitType: 99 "
                    "EffectId: 2 }",
                    0);
    ChangeRows("CfgEffectList { EffectId: 1 Position: 1 }");
    StartFight();
    Trace shown;
    const auto note = [&](const char* what) -> EventListener {
        // `what` is copied because note's parameter is gone by the time an event arrives, while
        // `shown` lives on in the test.
        return
            [&, what](const EventPtr&) { shown.push_back(fmt::format("{} {}", m_root.NowBigFrame(), what)); };
    };
    m_holder.RegisterEvent(ColdEventId::Battle_AddSceneObj, note("effect added"));
    m_holder.RegisterEvent(ColdEventId::Battle_RemoveObject, note("effect removed"));

    const auto buff = Give(1);
    RunFrames(4);
    buff->ForceEnd();
    RunFrames(2);
    EXPECT_THAT(shown, ElementsAre("12 effect added", "15 effect removed"));
}

TEST_F(BuffsTest, ABuffWithoutItsRecordIsLoggedAndRefused) {
    // The skill row gets no SubStateBuff entry, which a buff of this type needs. Giving it logs
    // the gap, and the hero ends up with neither the state nor the buff.
    DefineBuff(1, "BuffType: AffSubState AffectState: 21", 0);
    StartFight();
    Give(1);
    ExpectErrors({"Skill SubStateBuff is null ! SkillId:1  buffId:1", "Buff 1 is refused"});
    RunFrames(2);
    EXPECT_FALSE(HeroA().HasSubState(kStun));
    EXPECT_FALSE(HeroA().IsHaveBuff(1));
}

}  // namespace
}  // namespace Zorlo::Testing
