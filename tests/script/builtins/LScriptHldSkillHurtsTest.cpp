/*
 * Plays skill scripts that hurt, knock back or trigger a big skill, and reads the result from the
 * soldiers left, the events raised and the log. The fixture defines script functions that hand out
 * side B's heroes, singly or as a table, so a test chooses its targets by place. It also puts
 * units into sub-states that refuse attacks or damage, to show which targets a call passes over.
 * The last test reads the outcome from the battle's random numbers instead.
 */
#include "battle/flow/events/GameEvent_PlayCommonEffect.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/buffs/LBuff.h"
#include "battle/units/hurt/LSkillHurtBatchInfo.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/objects/LMonsterObject.h"
#include "script/builtins/LScriptHldSkillTest.h"
#include "script/values/XTable.h"

namespace Zorlo::Testing {
namespace {

using namespace Config;
using testing::ElementsAre;
using testing::Pair;

constexpr int32_t kBuff = 7;
/// A sub-state in which a unit cannot be attacked at all.
constexpr int32_t kUntouchable = 25;

Json Enemy(int place) { return Call("enemy", {place}); }
/// A table that the finders of units would give: tab_create makes one that holds any value.
Json Enemies(const std::vector<Json>& places) { return Call("enemies", places); }

/// Skill 1001 is physical and takes 5 % of the soldiers as a share, and interrupts itself when it finds
/// nobody; 1002 is magic and does not. HeroA(1) has no skills, and side B has two heroes.
class LScriptHldSkillHurtsTest : public SkillBuiltinTest {
protected:
    LScriptHldSkillHurtsTest() : SkillBuiltinTest(View::Shown) {
        // State 25 refuses normal and skill attacks but still allows physical and magic hurt. A
        // unit that loses nothing in it was therefore turned away as a target, not shielded from
        // the damage.
        ChangeRows(R"(
            CfgSkillList { Id: 1001 HurtValue { Numerator: 500 } AutoInterrupt: 1 }
            CfgSkillList { Id: 1002 DamageType: DamageMag }
            CfgBattleStateList { StateId: 25 CanIDle: 1 CanMove: 1 CanBeMove: 1 CanFly: 1 CanFlyTwo: 1
                CanFlyThree: 1 CanBeFly: 1 CanDeath: 1 CanRebirth: 1 CanNormalAttack: 1 CanBeNormalAttacked: 0
                CanSkillAttack: 1 CanBeSkillAttacked: 0 CanHitTarget: 1 CanBePhysicsHurt: 1 CanBeMagicHurt: 1
                CanBeSeen: 1 CanBeAddDebuff: 1 CanBeCure: 1 CanDodge: 1 CanAnimation: 1 CanbeBreakSkill: 1 }
            CfgBattleBuffList { BuffId: 7 BuffType: AffScript ScriptName: "buff" OverlapRule { OverlapType: Alone } })");
        // The buff's script stays in its wait of 0 instead of running out.
        AddScript("buff", Tags({{"init", {Call("wait", {0})}, {"buff", "timeMS"}}}));
        Define("enemy",
               [this](const BuiltinCall& call) { call.rc.Finish(Shared(HeroB(call.args[0].GetInt()))); });
        Define("enemies", [this](const BuiltinCall& call) {
            XTable<LFightObject>::List units;
            for (const LRV& place : call.args)
                units.push_back(Shared(HeroB(place.GetInt())));
            call.rc.Finish(std::make_shared<XTable<LFightObject>>(std::move(units)));
        });
        // m_buff is read when the script calls this, not when it is defined, so a test can set the
        // buff later. Until then the answer is null.
        Define("theBuff", [this](const BuiltinCall& call) { call.rc.Finish(m_buff); });
        StartFight({kInfantry, kInfantry3}, {kInfantry, kInfantry2});
    }

    /// What each hero of side B loses in the script's init tag.
    std::vector<int32_t> Losses(LScriptObject& owner, const Body& init) {
        // Both armies are refilled first, so that a loss is this script's alone and does not add
        // to that of an earlier case.
        for (const size_t place : {0u, 1u})
            ArmyB(place).SetSoldierNum(kSoldierCount);
        Play(owner, {{"init", init}});
        return {kSoldierCount - ArmyB(0).soldierNum(), kSoldierCount - ArmyB(1).soldierNum()};
    }

    std::shared_ptr<LBuff> m_buff;
};

TEST_F(LScriptHldSkillHurtsTest, AListIsHurtWhereItMayBe) {
    HeroB(1).AddSubState(kUntouchable);
    Play(HeroA(), {{"init", {Call("SkillHurtHp", {Enemies({0, 1}), kSkill2})}}});
    EXPECT_LT(ArmyB(0).soldierNum(), kSoldierCount);
    EXPECT_EQ(ArmyB(1).soldierNum(), kSoldierCount);
}

TEST_F(LScriptHldSkillHurtsTest, ASkillThatInterruptsItselfEndsItsScriptWhenItFindsNobody) {
    HeroB(1).AddSubState(kUntouchable);
    std::vector<std::pair<int32_t, bool>> effects;
    // Keeps the type and clear flag of each effect the owner announces, which shows whether the
    // interruption also cleared something.
    HeroA().RegisterEvent(ColdEventId::Effect_PlayCommonEffect, [&](const EventPtr& event) {
        for (const CommonEffectArgs& effect : static_cast<GameEvent_PlayCommonEffect&>(*event).m_argList)
            effects.emplace_back(effect.m_effectType, effect.m_bClear);
    });

    struct Case {
        Json list;
        int32_t skillId;
        bool goesOn;
    };
    // HeroB(1) cannot be attacked, so a table with it alone has to count as finding nobody, just
    // like an empty one.
    const std::vector<Case> cases = {
        {Enemies({}), kSkill1, false},
        {Enemies({1}), kSkill1, false},
        {Enemies({}), kSkill2, true},
        {Enemies({1}), kSkill2, true},
    };
    for (const Case& hurt : cases) {
        SCOPED_TRACE(hurt.list.text + " " + std::to_string(hurt.skillId));
        effects.clear();
        // The tag "later" is opened before the hurt. If the interruption ended the init tag alone,
        // "later" would still be traced; its absence shows that the whole script is over.
        Play(HeroA(), {{"init",
                        {Call("open_tag", {Text("later")}), Call("SkillHurtHp", {hurt.list, hurt.skillId}),
                         Call("trace", {Text("went on")})}},
                       {"later", {Call("trace", {Text("later")})}}});
        const Trace trace = RunFrames(2);
        if (hurt.goesOn) {
            EXPECT_THAT(trace, ElementsAre(testing::EndsWith("went on"), testing::EndsWith("later")));
            EXPECT_THAT(effects, ElementsAre());
        } else {
            EXPECT_THAT(trace, ElementsAre());
            EXPECT_THAT(effects, ElementsAre(Pair(EffectGunfire, true)));
        }
        EXPECT_EQ(ArmyB(1).soldierNum(), kSoldierCount);
    }

    // A null in place of the table is an error, not an empty find: it is logged and the tag ends.
    Play(HeroA(), {{"init", {Call("SkillHurtHp", {Json(), kSkill1}), Call("trace", {Text("went on")})}}});
    EXPECT_EQ(TakeOutput(), Trace{});
    ExpectErrors({"Handle_SkillHurtHp failed, targetObj not exist "});
}

TEST_F(LScriptHldSkillHurtsTest, AFixedHitLandsAsGivenFromTheOwnerOrTheBuffsTrigger) {
    // This sub-state stops the skill's ordinary damage but lets DamageRealDmg through, so HeroB(1)
    // loses 0 in one case and 50 in the next.
    HeroB(1).AddSubState(kUnhurtable);
    // HeroA puts the buff on HeroB(0), so a hit made through the buff counts as HeroA's and shows
    // in the attack counter below.
    m_buff = HeroB(0).AddBuffFromWho(&HeroA(), kBuff, 3000, {});
    ASSERT_TRUE(m_buff);
    int32_t attacks = 0;
    Listen(HeroA(), "EVENT_UNIT_ATTACK", [&](const LRV&) { ++attacks; });

    struct Case {
        Json call;
        std::vector<int32_t> losses;
        int32_t attacks;
    };
    // A fifth argument of "true" leaves the loss at 50 but raises no attack event. A hit that
    // takes nothing because of the target's state still raises one, while a null target raises
    // none.
    const std::vector<Case> cases = {
        {Call("SkillHurtHpConstantValue", {Enemy(0), kSkill1, 50}), {50, 0}, 1},
        {Call("SkillHurtHpConstantValue", {Enemy(0), kSkill1, 50, 3, "true"}), {50, 0}, 0},
        {Call("SkillHurtHpConstantValue", {Enemy(1), kSkill1, 50}), {0, 0}, 1},
        {Call("SkillHurtHpConstantValue", {Enemy(1), kSkill1, 50, DamageRealDmg}), {0, 50}, 1},
        {Call("SkillHurtHpConstantValue", {Json(), kSkill1, 50}), {0, 0}, 0},
        {Call("BuffHurtHpConstantValue", {Call("theBuff"), Enemy(0), kSkill1, 40}), {40, 0}, 1},
        {Call("BuffHurtHpConstantValue", {Call("theBuff"), Enemy(1), kSkill1, 40, DamageRealDmg}),
         {0, 40},
         1},
    };
    for (const Case& hit : cases) {
        SCOPED_TRACE(hit.call.text);
        attacks = 0;
        EXPECT_EQ(Losses(HeroA(), {hit.call}), hit.losses);
        EXPECT_EQ(attacks, hit.attacks);
    }

    // Nobody to hit from.
    EXPECT_EQ(Losses(Field(), {Call("SkillHurtHpConstantValue", {Enemy(1), kSkill1, 50, DamageRealDmg})}),
              (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(Evaluate(HeroA(), Call("GetBuffIdByBuff", {Call("theBuff")})).GetInt(), kBuff);
    ExpectFailures(
        HeroA(),
        {{Call("BuffHurtHpConstantValue", {5, Enemy(0), kSkill1, 40}), {"$ERR：BuffHurtHpConstantValue "}},
         {Call("SkillHurtHpConstantValue", {Enemy(0), kSkill1}), {"$ERR：SkillHurtHpConstantValue "}}});
}

// 5 % of 1000, where the percent is the Fix64 of 0.01f, a little less than a hundredth. A type of 0 stands
// for the skill's own, so the general attack's is that of its row.
TEST_F(LScriptHldSkillHurtsTest, APercentHitTakesAShareOfTheSoldiersInTheSkillsTypeOrTheOneAskedFor) {
    std::vector<std::pair<int32_t, int32_t>> hits;
    // Records the type and amount of each hit on HeroB(0), including one that takes 0, which the
    // soldier count alone could not show.
    Listen(HeroB(0), "EVENT_UNIT_BEHURT", [&](const LRV& value) {
        const auto hit = value.GetValue<LSkillHurtHpInfo>();
        hits.emplace_back(hit->DamageType(), hit->GetHpHurtVal(PhaseTypePrepare));
    });
    // The dead hero stands first in the list, so the hits on HeroB(0) also show that it is passed
    // over and does not end the walk through the list.
    HeroB(1).DoDeath(true);
    const Json list = Enemies({1, 0});

    // The share falls just short of 50 and is cut to 49.
    EXPECT_EQ(Losses(HeroA(), {Call("SkillHurtHpPercent", {list, kSkill1})})[0], 49);
    // These add three hits: magic as asked for, the general attack's with a share of 0, and one
    // that asks for DamageNormalAtk yet comes out physical, the skill's own type. The empty list
    // adds none, even with the unknown skill 77.
    Play(HeroA(), {{"init",
                    {Call("SkillHurtHpPercent", {list, kSkill1, DamageMag}),
                     Call("SkillHurtHpPercent", {list, kNormalAttack}),
                     Call("SkillHurtHpPercent", {list, kSkill1, DamageNormalAtk}),
                     Call("SkillHurtHpPercent", {Enemies({}), 77})}}});
    // The field is no unit that could attack, so this adds no fifth hit.
    Play(Field(), {{"init", {Call("SkillHurtHpPercent", {list, kSkill1})}}});
    EXPECT_THAT(hits, ElementsAre(Pair(DamagePhy, 49), Pair(DamageMag, 49), Pair(DamageNormalAtk, 0),
                                  Pair(DamagePhy, 49)));

    ExpectFailures(HeroA(1),
                   {{Call("SkillHurtHpPercent", {list, kSkill1}),
                     {"Skill List is null",
                      "Handle_SkillHurtHpPercent_Real failed, skillId is not exist ! skillId:1001"}}});
}

TEST_F(LScriptHldSkillHurtsTest, AKnockThrowsTheUnitsThatMayBeAttacked) {
    HeroB(1).AddSubState(kUntouchable);
    // The call answers with the batch of its knocks, which holds one entry for HeroB(0) and none
    // for the untouchable hero.
    const auto knocks = Evaluate(HeroA(), Call("SkillHurtOff", {Enemies({0, 1}), 3, 1, 1000, 500}))
                            .GetValue<LSkillHurtBatchInfo>();
    ASSERT_TRUE(knocks);
    EXPECT_EQ(knocks->GetSize(), 1);
    EXPECT_EQ(HeroB(0).GetBaseState(), LBaseState::STATE_BEFLY);
    EXPECT_EQ(HeroB(1).GetBaseState(), LBaseState::STATE_IDLE);
    // The grid has one cell, and no free place beside it.
    ExpectErrors({"GetNearPosition invalid"});

    // Unlike SkillHurtHp, a null list is logged here but the tag goes on.
    Play(HeroA(),
         {{"init", {Call("SkillHurtOff", {Json(), 3, 1, 1000, 500}), Call("trace", {Text("went on")})}}});
    EXPECT_THAT(TakeOutput(), ElementsAre("10: went on"));
    ExpectErrors({"Handle_SkillHurtOff_Real failed, targetSelector not exists"});
}

// Its draw is the battle's, and it is made whatever its outcome; the skill itself is never in range.
TEST_F(LScriptHldSkillHurtsTest, ABigSkillByChanceDrawsOnceForTheFirstSuchUnitThatLives) {
    const auto tower = Field().CreateMonster(2, kTower, {}, LBattleSide::BSide, 1, nullptr, 0);
    // The ruin has the same unit id as the tower but stands on side A and is dead, so asking side
    // 1 for kTower finds no living unit and draws nothing.
    const auto ruin = Field().CreateMonster(1, kTower, {}, LBattleSide::ASide, 1, nullptr, 0);
    ruin->DoDeath(true);
    constexpr int32_t kSeed = 9;
    // A reference to the battle's own generator, so seeding it here fixes what the script will
    // draw.
    LRandom& random = m_holder.Core().Random();
    random.SetSeed(kSeed);
    // The first numbers after the seed. If a script draws once, the next number seen is
    // sequence[1]; if it does not draw, it is sequence[0]. Two equal numbers at the start would
    // hide the difference.
    std::vector<int32_t> sequence;
    for (int draw = 0; draw < 4; ++draw)
        sequence.push_back(random.Range(0, 101));
    ASSERT_NE(sequence[0], sequence[1]) << "A draw would not show.";

    // The arguments are the side, the unit id and the chance, followed by the draws expected. A
    // chance of 0 still draws once. Side 1 has no kInfantry2 and side 2 has no unit 77, so those
    // cases draw nothing.
    const std::vector<std::pair<std::vector<Json>, size_t>> cases = {
        {{2, kInfantry2, 101}, 1}, {{2, kInfantry2, 0}, 1},   {{2, kTower, 50}, 1},
        {{1, kTower, 101}, 0},     {{1, kInfantry2, 101}, 0}, {{2, 77, 101}, 0},
    };
    for (const auto& [args, draws] : cases) {
        random.SetSeed(kSeed);
        Play(HeroA(), {{"init", {Call("HeroUseBigSkillIfCan", args)}}});
        // The bounds have to be those used for the sequence, or the numbers could not be compared.
        EXPECT_EQ(random.Range(0, 101), sequence.at(draws)) << args[0].text << " " << args[1].text;
    }
    EXPECT_EQ(HeroB(1).currSkill(), nullptr);
    ExpectErrors({});
}

}  // namespace
}  // namespace Zorlo::Testing
