// The expected numbers come from a separate model of the formulas and of the generator, in exact fractions
// with each single-precision step rounded by itself.
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/hurt/LCalcuFormulaUtils.h"
#include "battle/units/hurt/LSkillHurtBatchInfo.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "config/proto/BattleEnums.pb.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using namespace LCalcuFormulaUtils;
using enum LBattleSide;
using LSkillHurtUtils::kAsConfigured;

// The aliases go by the kind of damage that the rows below give the skills: slash is physical,
// spell is DamageMag, heal is DamageCure and smite is DamageRealDmg. A row's type and its alias
// have to change together.
constexpr int32_t kBlow = kNormalAttack;
constexpr int32_t kSlash = kSkill1;
constexpr int32_t kSpell = kSkill2;
constexpr int32_t kHeal = kSkill3;
constexpr int32_t kSmite = kBigSkill;

/// 800 infantry against 1100 archers, whom they have the edge on. The archers' penetration is beyond any
/// resistance.
class DuelTest : public BattleTest {
protected:
    // Numerators count ten-thousandths, so a HurtValue of 30000 is 300 percent. The rows change
    // before StartFight, so that the heroes start out with them.
    DuelTest() {
        ChangeRows(R"(
            CfgUnitList { Id: 101 HStrength { Numerator: 21337 } HMagic { Numerator: 9050 }
                          HPhyCrit { Numerator: 4000 } HMagCrit { Numerator: 2500 } HDodge { Numerator: 1000 }
                          HAccuracy { Numerator: 2000 } HIgnorePhydef { Numerator: 1550 } }
            CfgUnitList { Id: 105 HLeadership { Numerator: 8725 } HStrength { Numerator: 17010 }
                          HMagic { Numerator: 15075 } HStamina { Numerator: 6000 } HPhyCrit { Numerator: 1500 }
                          HMagCrit { Numerator: 6000 } HDodge { Numerator: 3500 }
                          HIgnoreMagdef { Numerator: 50000 } }
            CfgSkillList { Id: 1001 HurtValue { Numerator: 4050 } SkillLvUp { Numerator: 525 }
                           SkillCoe { Numerator: 120 } SkillCorCoe { Numerator: 33 } }
            CfgSkillList { Id: 1002 DamageType: DamageMag HurtValue { Numerator: 7 } SkillLvUp { Numerator: 1 }
                           SkillCoe { Numerator: 0 } SkillCalUnitType: CalEnemyNum }
            CfgSkillList { Id: 1003 DamageType: DamageCure HurtValue { Numerator: 30000 }
                           SkillCoe { Numerator: 150 } }
            CfgSkillList { Id: 1004 DamageType: DamageRealDmg HurtValue { Numerator: 9000 }
                           SkillLvUp { Numerator: 1050 } })");
        m_record->AHeroList = {NewHero(kInfantry, 800)};
        m_record->BHeroList = {NewHero(kArcher, 1100)};
        StartFight();
        for (LHeroObject* hero : {&HeroA(), &HeroB()}) {
            hero->UpdateSkill(kSlash, 3, false);
            hero->UpdateSkill(kSpell, 2, false);
            hero->UpdateSkill(kSmite, 2, false);
        }
        // The bonuses differ between the sides and one is negative, so a term that is dropped, or
        // read from the wrong hero, shifts the counts expected below.
        HeroA().UpdateCurrAttr(LObjectAttr::ATTR_CRIT_DAMAGE_UP, 30);
        HeroA().UpdateCurrAttr(LObjectAttr::ATTR_HERO_PHY_DMG_ADD, 20);
        HeroA().UpdateCurrAttr(LObjectAttr::ATTR_HERO_CURE_ADD, 10);
        HeroB().UpdateCurrAttr(LObjectAttr::ATTR_HURT_PHY_DMG_ADD, -5);
        HeroB().UpdateCurrAttr(LObjectAttr::ATTR_HERO_MAG_DMG_ADD, 15);
    }

    LRandom& Random() { return m_holder.Core().Random(); }

    /// How many draws the battle is ahead of `earlier`, or -1 if it is more than a few.
    int DrawsSince(LRandom earlier) {
        // The draw comes from a copy, so that measuring does not move the battle's own generator
        // on. `earlier` is passed by value for the same reason.
        const int32_t next = LRandom(Random()).Range(0, INT32_MAX);
        for (int draws = 0; draws < 10; ++draws) {
            // Each miss moves `earlier` on by one draw. After a hit that took 3 draws, the first
            // three comparisons fail and the fourth matches, with `draws` at 3.
            if (earlier.Range(0, INT32_MAX) == next)
                return draws;
        }
        return -1;
    }
};

TEST_F(DuelTest, EveryHitTakesItsSoldiersAndItsDraws) {
    enum Outcome { Plain, Crit, Dodged };
    // A dodge ends the hit after a single draw. Blows and slashes that land take three, spells and
    // heals two, and smites none. `soldiersLeft` counts the target's army, which for a heal is the
    // healer's own: side B's heal lifts its archers from 687 to 824.
    const struct {
        LBattleSide side;
        int32_t skillId;
        Outcome outcome;
        int draws;
        int32_t soldiersLeft;
    } hits[] = {
        {ASide, kBlow, Plain, 3, 1003}, {BSide, kBlow, Dodged, 1, 800},  {ASide, kSlash, Plain, 3, 845},
        {BSide, kSlash, Plain, 3, 730}, {ASide, kSpell, Plain, 2, 823},  {BSide, kSpell, Plain, 2, 707},
        {ASide, kBlow, Plain, 3, 726},  {BSide, kBlow, Plain, 3, 678},   {ASide, kSmite, Plain, 0, 687},
        {BSide, kSmite, Plain, 0, 646}, {ASide, kHeal, Plain, 2, 706},   {BSide, kHeal, Crit, 2, 824},
        {ASide, kSlash, Crit, 3, 501},  {BSide, kSlash, Dodged, 1, 706}, {ASide, kBlow, Plain, 3, 397},
        {BSide, kBlow, Crit, 3, 676},   {ASide, kSpell, Crit, 2, 380},   {BSide, kSpell, Plain, 2, 664},
        {ASide, kSmite, Plain, 0, 342}, {BSide, kSmite, Plain, 0, 644},  {ASide, kSlash, Plain, 3, 157},
        {BSide, kSlash, Crit, 3, 608},  {ASide, kBlow, Plain, 3, 57},    {BSide, kBlow, Plain, 3, 598},
        {ASide, kSlash, Dodged, 1, 57}, {BSide, kSlash, Plain, 3, 576},  {ASide, kSmite, Plain, 0, 23},
        {BSide, kSmite, Plain, 0, 567}, {ASide, kSlash, Plain, 3, 0},
    };
    // The seed is set once for the whole table. Each hit starts from the generator and the
    // soldiers that the earlier ones left, so a row that is added, moved or changed invalidates
    // the expectations after it.
    Random().SetSeed(7);
    for (const auto& expected : hits) {
        // The trace is the row's index, taken as the distance of its address from the start of the
        // array.
        SCOPED_TRACE(&expected - hits);
        LHeroObject& attacker = expected.side == ASide ? HeroA() : HeroB();
        // The target is army A when side A heals or side B strikes, and army B in the other two
        // cases. Comparing the two conditions for equality covers all four.
        const LArmyObject& target =
            (expected.side == ASide) == (expected.skillId == kHeal) ? ArmyA() : ArmyB();
        const LRandom before = Random();
        const auto batch = LSkillHurtUtils::SkillHurtHp(m_holder, attacker, {target.HeroObj()},
                                                        expected.skillId, kAsConfigured, kAsConfigured);
        ASSERT_TRUE(batch);
        const auto hit = As<LSkillHurtHpInfo>((*batch)[0]);
        // The dodge is looked at before the critical flag. These checks are fatal because one
        // wrong outcome would make the later rows fail too and bury the cause.
        ASSERT_EQ(hit->IsDodge() ? Dodged : hit->IsCrit() ? Crit : Plain, expected.outcome);
        ASSERT_EQ(DrawsSince(before), expected.draws);
        ASSERT_EQ(target.soldierNum(), expected.soldiersLeft);
    }
    EXPECT_TRUE(HeroB().IsDeath());

    // Together the 1100 archers and the 137 whom they healed.
    const auto result = m_holder.Core().KdaMgr().CreateBattleReportProto(0);
    // These are side A's four blows: 1100 - 1003, 823 - 726, 501 - 397 and 157 - 57, which make
    // 398.
    EXPECT_EQ(result->AHeroList.at(0).NormalAtkKillNum, 97 + 97 + 104 + 100);
    // Since army B ends at zero, whatever the blows did not take fell to skills: 1237 - 398 = 839.
    EXPECT_EQ(result->AHeroList.at(0).SkillAtkKillNum, 1100 + 137 - 398);
    // Side B healed once, from 687 to 824.
    EXPECT_EQ(result->BHeroList.at(0).CureNum, 137);
}

// The soldiers' count hides the last bits, and with them a change in the order of the factors.
TEST_F(DuelTest, EachFormulaIsExactToTheLastBit) {
    ArmyA().SetSoldierNum(613);
    ArmyB().SetSoldierNum(907);
    LSkillHurtHpInfo hit(m_holder);
    const auto skill = [this](int32_t id) -> const LFightSkill& { return *HeroA().GetFightSkillById(id); };
    // The arguments are handed on as lvalues, so the formulas work on the one `hit` and the real
    // armies, not on copies. The raw fixed-point value is compared because converting it would
    // drop the low bits.
    const auto critical = [this](auto formula, auto&&... args) {
        // Seeding before each call makes a result independent of the calls before it. This seed
        // begins with the lowest possible draw, which lets the critical roll succeed.
        Random().SetSeed(146);
        return formula(m_holder, args...).RawValue();
    };
    EXPECT_EQ(critical(CalcuNormalAttackDamage, hit, &ArmyA(), &ArmyB()), 4910334002704);
    EXPECT_EQ(critical(CalcuPhySkillDamage, hit, &ArmyA(), ArmyB(), skill(kSlash)), 8807305834426);
    EXPECT_EQ(critical(CalcuMagSkillDamage, hit, &ArmyA(), &ArmyB(), skill(kSpell)), 1292078440347);
    EXPECT_EQ(critical(CalcuHealSkillValue, hit, &ArmyA(), &ArmyB(), skill(kHeal)), 9986701962301);
    EXPECT_EQ(critical(CalcuRealDmgSkillValue, hit, &ArmyA(), &ArmyB(), skill(kSmite)), 1370408937963);

    // 300 percent of 1100, but 0.01f is below a hundredth.
    EXPECT_EQ(CalcuSkillPercentDmgValue(m_holder, ArmyB(), &skill(kHeal)), 3299);

    // Without a target the formula returns 0 and logs an error before it draws, so a failed call
    // leaves the sequence of later hits as it was.
    const LRandom before = Random();
    EXPECT_EQ(CalcuNormalAttackDamage(m_holder, hit, &ArmyA(), nullptr), 0);
    EXPECT_EQ(DrawsSince(before), 0);
    ExpectErrors({"ArmyObject is Null !!!"});
}

TEST_F(DuelTest, EachArmHasTheEdgeOnOneOtherAndOnTheEngines) {
    // Infantry, cavalry, archers and engines; a row attacks.
    const char* const edges[] = {"..xx", "x..x", ".x.x", "...."};
    // The enum's values start at 1, hence the + 1. Row 0 has an x in column 2, so infantry against
    // archers gives 1.25, while archers against infantry give 1. Both factors are exact in binary,
    // so comparing floats for equality holds.
    for (int atk = 0; atk < 4; ++atk) {
        for (int def = 0; def < 4; ++def) {
            EXPECT_EQ(GetArmyRestraintCoe(Config::ECArmyType(atk + 1), Config::ECArmyType(def + 1)),
                      edges[atk][def] == 'x' ? 1.25f : 1.0f);
        }
    }
}

}  // namespace
}  // namespace Zorlo::Testing
