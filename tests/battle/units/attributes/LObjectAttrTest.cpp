/*
 * Checks the numbers that a unit starts a battle with, from the config rows and the hero's record
 * down to the bytes of the digest. The fixture writes the rows and fills in the first hero of side
 * A before anything is deployed. The tests then either deploy and read the sub-values of an
 * attribute from the unit, or call LCalcuFormulaUtils on the record directly. They share the
 * fixture's rows, so changing one moves the expected sums in several tests.
 */
#include <limits>

#include "battle/flow/records/EquipAttr.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/hurt/LCalcuFormulaUtils.h"
#include "battle/units/objects/LMonsterObject.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using A = LObjectAttr;

class LObjectAttrTest : public BattleTest {
protected:
    // Quarters and halves only, which every conversion keeps exact.
    LObjectAttrTest() : m_hero(*m_record->AHeroList[0]) {
        // Numerators here are hundredths, so 1050 stands for 10.5.
        ChangeRows(R"(
            CfgUnitList { Id: 101 HStrength { Numerator: 1050 } HStrengthUp { Numerator: 125 }
                          HAgile { Numerator: 700 } HAgileUp { Numerator: 50 } HDodge { Numerator: 300 }
                          HSiege { Numerator: 200 } HSiegeUp { Numerator: 100 } }
            CfgUnitList { Id: 201 SSiege { Numerator: 4000 } }
            CfgGoodsList { Id: 1 Strength { Numerator: 200 } HitRatio { Numerator: 25 } }
            CfgGoodsList { Id: 2 Sei { Numerator: 50 } SuckBlood { Numerator: 75 } Dodge { Numerator: 100 } }
            CfgGradeUpList { Id: 10101 Equip: [1, 2] }
            CfgGradeUpList { Id: 10103 Equip: [2] }
            CfgGradeUpList { Id: 10104 Equip: [1] })");
        m_hero.Star = 2;
        m_hero.Level = 4;
        m_hero.Grade = 3;
        // Good 99 has no row in the fixture and adds nothing to the sums.
        m_hero.EquipInfos = {{.Id = 1}, {.Id = 99}};
        m_hero.Soldier.Dmg = 25000;
    }

    // Reads the sub-values in the order of their index: configured, initial, current, and a fourth
    // that is 999 in the cases here.
    static std::vector<double> Values(const LFightObject& unit, int32_t id) {
        std::vector<double> values;
        for (int32_t subIndex = A::SUB_ATTR_MIN; subIndex <= A::SUB_ATTR_MAX; ++subIndex)
            values.push_back(unit.GetAttr(id, subIndex).ToDouble());
        return values;
    }

    // A reference into the battle record, so a change made through it before Deploy reaches the
    // unit.
    HeroInfo& m_hero;
};

// Twelve steps of growth, and each of the two goods twice.
TEST_F(LObjectAttrTest, AHeroStartsWithItsGrowthEquipmentGradesAndSoldiers) {
    ASSERT_TRUE(Deploy());
    const struct {
        int32_t id;
        // Good 1 counts once as worn and once from grade 1, good 2 from grades 1 and 3. Strength
        // is thus 10.5 + 15 + 4 = 29.5, and siege takes 40 from the soldier's row on top of the
        // hero's 15.
        double config, initial;
    } cases[] = {
        {A::ATTR_HERO_STRENGTH, 10.5, 10.5 + 12 * 1.25 + 2 * 2},
        {A::ATTR_HERO_STRENGTH_UP, 1.25, 1.25},
        {A::ATTR_HERO_AGILE, 7, 7 + 12 * 0.5},
        {A::ATTR_HERO_AGILE_UP, 7, 7},
        {A::ATTR_HERO_SIEGE, 2, 2 + 12 + 2 * 0.5 + 40},
        {A::ATTR_HERO_DODGE, 0, 3 + 2},
        {A::ATTR_HERO_ACCURACY, 0, 0.5},
        {A::ATTR_HERO_DRAIN_LIFE, 0, 1.5},
        {A::ATTR_SOLDIER_DAMAGE, 0, 12.5},
        {A::ATTR_SOLDIER_SIEGE, 0, 0},
        {A::ATTR_SKILL_GENERAL, 0, kNormalAttack},
        {A::ATTR_SKILL_TIME_INTERVAL, 0, 300},
        {A::ATTR_ANGER, 0, 0},
    };
    for (const auto& [id, config, initial] : cases)
        EXPECT_THAT(Values(HeroA(), id), ElementsAre(config, initial, initial, 999)) << id;
}

TEST_F(LObjectAttrTest, TheStatisticsLeaveOutWhatTheRecordCannotGive) {
    // Passing false leaves out the soldiers' damage, although the record has some. The siege of 55
    // still holds the soldier's 40.
    const HeroAttr outsideBattle = LCalcuFormulaUtils::CalcuHeroAttr(m_holder, m_hero, false).value();
    EXPECT_EQ(outsideBattle.SoldierDmg, 0);
    EXPECT_THAT(outsideBattle.ToString(),
                testing::HasSubstr(" 力量:29.5 魔法:100 耐力:100 敏捷:13 攻城值:55 "));

    m_hero.Soldier.Id = 0;
    // Without a soldier the siege is 0 altogether, and the hero's own 15 goes too. Id 0 logs
    // nothing, whereas an id without a row gives no result and an error.
    EXPECT_EQ(LCalcuFormulaUtils::CalcuHeroAttr(m_holder, m_hero, true).value().Siege, 0);
    m_hero.Soldier.Id = 7;
    EXPECT_FALSE(LCalcuFormulaUtils::CalcuHeroAttr(m_holder, m_hero, true));
    m_hero.Id = 8;
    // The soldier's id is still 7, but the hero is looked up first, so only the hero's error is
    // added.
    EXPECT_FALSE(LCalcuFormulaUtils::CalcuHeroAttr(m_holder, m_hero, true));
    ExpectErrors({"SoldierId is Null!!  ID:7", "HeroID is Null!!  ID:8"});
}

// Grades 1, 3 and 4 have rows; a grade far beyond them adds what grade 4 adds, in the same order.
TEST_F(LObjectAttrTest, AGradeBeyondTheTableAddsTheGradesThatItHolds) {
    // Grade 0 shows the worn good 1 alone. Grade 3 adds goods 1 and 2 from row 1 and good 2 from
    // row 3: strength 2 + 2, siege 2 * 0.5, drain 2 * 0.75. Row 4 brings good 1 once more.
    const struct {
        // Counting one grade at a time up to the largest int32_t would take two billion steps, so
        // the sum has to stop where the table does.
        int32_t grade;
        double strength, accuracy, siege, drainLife;
    } cases[] = {
        {0, 2, 0.25, 0, 0},
        {3, 4, 0.5, 1, 1.5},
        {4, 6, 0.75, 1, 1.5},
        {std::numeric_limits<int32_t>::max(), 6, 0.75, 1, 1.5},
    };
    for (const auto& test : cases) {
        m_hero.Grade = test.grade;
        const EquipAttr sum = LCalcuFormulaUtils::CalcuHeroGradeEquipAttr(m_holder, m_hero);
        EXPECT_EQ(std::vector({sum.Strength.ToDouble(), sum.Accuracy.ToDouble(), sum.Siege.ToDouble(),
                               sum.DrainLife.ToDouble()}),
                  std::vector({test.strength, test.accuracy, test.siege, test.drainLife}))
            << test.grade;
    }
}

TEST_F(LObjectAttrTest, AUnitWithoutAHeroRecordHasOnlyWhatIsNotAHeros) {
    // The row offers a strength growth of 1, but that belongs to heroes and stays 0 for the
    // monster; the soldiers' speed of 2.5 is taken over.
    ChangeRows("CfgUnitList { Id: 301 HStrengthUp { Numerator: 100 } SSpeed { Numerator: 250 } }");
    ASSERT_TRUE(Deploy());
    const auto monster = Field().CreateMonster(1, kMonster, {}, LBattleSide::ASide, 1, nullptr, 0);
    EXPECT_THAT(Values(*monster, A::ATTR_MOVE_SPEED), ElementsAre(0, 200, 200, 999));
    EXPECT_THAT(Values(*monster, A::ATTR_SOLDIER_SPEED), ElementsAre(0, 2.5, 2.5, 999));
    EXPECT_THAT(Values(*monster, A::ATTR_HERO_STRENGTH_UP), ElementsAre(0, 0, 0, 999));
}

TEST_F(LObjectAttrTest, TheDigestCutsFractionsTowardZero) {
    LObjectAttr attr(m_holder);
    A::InitAttrCfgVal(attr, Fix64(12.75f));
    // Rounding down would turn -12.75 into -13. Cutting gives -12, the F4 FF FF FF below.
    A::InitAttrByLv(attr, Fix64(-12.75f));
    attr.InitDefault();
    // 258 is 0x0102, so its two different bytes show that the low byte is written first.
    attr.UpdateCurrVal(258);
    attr.SetAttrVal(4, 1);
    // An index outside 0 to 3 reads as 0 and is logged with the same text as a failed write.
    EXPECT_EQ(attr.GetAttrVal(-1), 0);
    ExpectErrors({"SetAttrVal failed,index:4", "SetAttrVal failed,index:-1"});

    ByteArray written;
    attr.Serialize(written);
    EXPECT_THAT(written.ToBytes(),
                ElementsAre(12, 0, 0, 0, 0xF4, 0xFF, 0xFF, 0xFF, 2, 1, 0, 0, 0xE7, 3, 0, 0));
    ByteArrayReadOnly read(written.ToBytes());
    attr.Deserialize(read);
    // The fraction is lost in the digest, so the value read back is -12 and no longer -12.75.
    EXPECT_EQ(attr.GetAttrVal(A::SUB_ATTR_INIT_VALUE), -12);
}

}  // namespace
}  // namespace Zorlo::Testing
