#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/server/ServerBuild.h"
#include "support/BattleTables.h"
#include "support/Fixtures.h"

namespace Zorlo::Testing {
namespace {

/// The tests' tables give each side 6 hero layers, a row of an even number 4 places and one of an odd
/// number 3.
class RecordCountsTest : public FrameworkTest {
protected:
    static CPushBeginWar Record(const std::vector<int32_t>& sideA, const std::vector<int32_t>& sideB) {
        CPushBeginWar record;
        record.AUserId = 1;
        record.BUserId = 2;
        for (const auto& [ids, list] :
             {std::pair(&sideA, &record.AHeroList), std::pair(&sideB, &record.BHeroList)}) {
            for (const int32_t id : *ids) {
                auto hero = std::make_shared<HeroInfo>();
                hero->Id = id;
                hero->Level = 1;  // the lowest level, so that only the counts can refuse the record
                list->push_back(hero);
            }
        }
        return record;
    }

    /// What CheckCanRun says of the record; empty when it runs.
    static std::string Refusal(const CPushBeginWar& record) {
        try {
            ServerBuild::CheckCanRun(record);
            return "";
        } catch (const ServerBuild::BattleRefusedError& error) {
            return error.what();
        }
    }
};

constexpr int32_t kInf = kInfantry;

TEST_F(RecordCountsTest, ARecordBeyondTheLayersOrThePlacesOfARowIsRefused) {
    const struct {
        std::string rows;
        std::vector<int32_t> sideA, sideB;
        std::string refusal;
    } cases[] = {
        {"", {kInf, kInf, kInf, kCavalry, kArcher, kVehicle}, {kInf, kInf, kInfantry2}, ""},
        {"",
         {kInf, kInf, kInf, kInf, kArcher, kArcher, kArcher},
         {kInf},
         "AHeroList has 7 heroes, more than side A's 6 hero layers"},
        {"",
         {kInf},
         {kArcher, kArcher, kArcher, kArcher, kVehicle, kVehicle, kVehicle},
         "BHeroList has 7 heroes, more than side B's 6 hero layers"},
        // Five in front stand in a row of an odd number, and six in one of an even number.
        {"",
         {kInf, kInf, kInfantry2, kInfantry3, kCavalry},
         {kInf},
         "AHeroList has 5 heroes in one FrontRow of the formation, more than the 3 places of "
         "BtleHeroTargetEvenPosX"},
        {"",
         {kInf},
         {kVehicle, kInf, kInf, kInf, kInf, kInf, kInf},
         "BHeroList has 7 heroes, more than side B's 6 hero layers"},
        {"",
         {kCavalry, kInf, kInf, kInf, kInf, kInf},
         {kInf},
         "AHeroList has 6 heroes in one FrontRow of the formation, more than the 4 places of "
         "BtleHeroTargetPosX"},
        // An archer that weighs more than two of them splits the front into a row of three and one of two.
        {"CfgUnitList { Id: 105 PosWeight: 45 }",
         {kInf, kInf, kInfantry2, kArcher, kInfantry3, kCavalry},
         {kInf},
         ""},
        {"",
         {kInf, kInf, kInfantry2, kArcher, kInfantry3, kCavalry},
         {kInf},
         "AHeroList has 5 heroes in one FrontRow of the formation, more than the 3 places of "
         "BtleHeroTargetEvenPosX"},
        // Each hero of a row marches for the place of the even list that it stands at.
        {"CfgBattleSysParamsList { Id: 70 ValuesInt: [0, -300, 300, -600, 600] }",
         {kInf, kInf, kInf, kInf, kInf},
         {kInf},
         "AHeroList has 5 heroes in one FrontRow of the formation, more than the 4 places of "
         "BtleHeroTargetPosX"},
        // A hero that the unit table lacks stands in front, unweighed.
        {"",
         {kInf, kInf, kInf, 999, 998},
         {kInf},
         "AHeroList has 5 heroes in one FrontRow of the formation, more than the 3 places of "
         "BtleHeroTargetEvenPosX"},
    };
    for (const auto& test : cases) {
        BattleTables tables;  // Afresh for each case.
        if (!test.rows.empty())
            tables.Change(test.rows);
        EXPECT_EQ(Refusal(Record(test.sideA, test.sideB)), test.refusal) << test.rows;
    }
}

}  // namespace
}  // namespace Zorlo::Testing
