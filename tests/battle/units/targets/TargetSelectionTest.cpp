/*
 * Runs the search for a skill's targets over one fixed line-up of five heroes, once for each case
 * in a table. Each case writes a target row of shared defaults, changes the fields it names, and
 * compares the ids of the units found, order included.
 */
#include <fmt/core.h>

#include "battle/units/targets/TargetSelection.h"
#include "config/proto/Units.pb.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using TargetSelectionTest = BattleTest;

TEST_F(TargetSelectionTest, ARowPicksAndOrdersItsUnits) {
    StartFight({kInfantry, kInfantry2}, {kInfantry3, kCavalry, kArcher});
    HeroA(0).SetPosition({0, 0, 0});
    HeroA(1).SetPosition({0, 0, -100});
    // Seen from HeroA(0) at the origin, the three enemies are about 906, 500 and 500 away, with z
    // at 100, 500 and 400. The case with a radius of 460 still finds the two at 500, but not the
    // one at 906.
    HeroB(0).SetPosition({900, 0, 100});
    HeroB(1).SetPosition({0, 0, 500});
    HeroB(2).SetPosition({300, 0, 400});
    // Leaves the cavalry with the least blood, for the SortBloodLow case.
    ArmyB(1).SetSoldierNum(10);

    const struct {
        std::string row;
        std::vector<int32_t> found;
    } cases[] = {
        // The cavalry and the archer are equally far, so the heavier comes first either way.
        {"SortType: SortDistanceNear", {kCavalry, kArcher, kInfantry3}},
        {"SortType: SortDistanceFar", {kInfantry3, kCavalry, kArcher}},
        {"SortType: SortZaxisFar MaxNum: 2", {kCavalry, kArcher}},
        {"SortType: SortBloodLow MaxNum: 1", {kCavalry}},
        {"SortType: SortZaxisNear Radius: 460", {kArcher, kCavalry}},
        {"ArmyType: [1]", {kInfantry3}},
        {"TargetSide: CampOurSide", {kInfantry2}},
        {"TargetSide: CampAll ContainSelf: 1 MaxNum: 3", {kInfantry, kInfantry2, kCavalry}},
        {"OnlySelf: 1", {kInfantry}},
    };
    int32_t id = 1;
    for (const auto& test : cases) {
        // Each case takes a new id, from 2 on, so that no field set for one case carries over into
        // the next.
        ChangeRows(
            fmt::format(R"(CfgSkillTargetList {{ Id: {} ArmyType: [0, 1, 2, 3, 4] IncidenceType: ScopeCircle
                                  Radius: 5000 TargetSide: CampEnemy SortType: SortDistanceNear MaxNum: -1 }})",
                        ++id));
        // The same id again: fields that the case does not name keep the defaults written just
        // before.
        ChangeRows(fmt::format("CfgSkillTargetList {{ Id: {} {} }}", id, test.row));
        std::vector<int32_t> found;
        for (const auto& unit : LScriptHldBattle::FindUnitListBySkillTargetId(HeroA(), id))
            found.push_back(unit->GetCfgUnit()->id());
        EXPECT_EQ(found, test.found) << test.row;
    }
}

}  // namespace
}  // namespace Zorlo::Testing
