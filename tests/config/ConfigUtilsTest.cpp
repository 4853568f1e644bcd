/*
 * Each test loads its own small tables, because both helpers answer from config rows and throw
 * when none fits.
 */
#include <gtest/gtest.h>

#include "config/ConfigUtils.h"
#include "support/Tables.h"

namespace Zorlo::XUtils {
namespace {

using Testing::LoadConfig;

TEST(ConfigUtilsTest, ACoolDownShowsItsDecimalOnlyWhenItHasOne) {
    LoadConfig(R"(CfgBattleSkillList { SkillID: 1 SkillLevel: 1 ColdDowmMS: 1500 }
                  CfgBattleSkillList { SkillID: 2 SkillLevel: 1 ColdDowmMS: 1960 }
                  CfgBattleSkillList { SkillID: 3 SkillLevel: 2 ColdDowmMS: 1000 })");
    EXPECT_EQ(GetAtkSpeedText(1), "1.5");
    // 1.96 s rounds to 2.0 at one decimal, and the zero is dropped.
    EXPECT_EQ(GetAtkSpeedText(2), "2");
    EXPECT_THROW(GetAtkSpeedText(3), std::out_of_range);
}

TEST(ConfigUtilsTest, AWaitIsPricedByTheFirstBandThatHoldsItAndNeverForFree) {
    EXPECT_THROW(TimeToDiamond(10), std::out_of_range);

    LoadConfig(R"(CfgResToDiamondList { Id: 3 Time: 60 TScale: 100 TAddition: 1 }
                  CfgResToDiamondList { Id: 2 Time: 3600 TScale: 200 TAddition: 100 }
                  CfgResToDiamondList { Id: 1 Time: 86400 TScale: 10 TAddition: 1000 })");
    // Price is wait * TScale / 10000, rounded up, plus TAddition: 0.59 gives 1 + 1. At exactly 60
    // the next band applies, 1.2 giving 2 + 100; beyond all bands the last row serves.
    EXPECT_EQ(TimeToDiamond(59), 2);
    EXPECT_EQ(TimeToDiamond(60), 102);
    EXPECT_EQ(TimeToDiamond(90'500), 1091);
}

}  // namespace
}  // namespace Zorlo::XUtils
