/*
 * Checks which move requests a unit accepts, how fast forced flights carry it, and where its AI
 * finally wants to go. A request answers at once with true or false, and an accepted flight then
 * advances by frames. Destinations depend on the map's areas, so a target area is added to the
 * layout before the fight starts.
 */
#include "battle/flow/random/LRandom.h"
#include "battle/units/movement/LDirectionType.h"
#include "battle/units/objects/LMonsterObject.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

using MoveRequestTest = BattleTest;

TEST_F(MoveRequestTest, AWalkNeedsAPathSomeDistanceAndTheRightToMove) {
    ChangeRows("CfgBattleStateList { StateId: 21 CanBeMove: 0 }");
    StartFight();
    EXPECT_FALSE(HeroA().TryPathMove(0, &HeroB(), 0));
    EXPECT_FALSE(HeroA().TryFlyToPos(MathX::UNDEFINE_POS, 0));
    ExpectErrors({",pathKey:0", "Target pos is null!!!"});

    // The units stand 2000 apart. Stopping at that distance leaves nothing to walk, while 1999
    // leaves 1. No frame has run since, so the request for a target position below is accepted
    // across the same gap of 2000.
    EXPECT_FALSE(HeroA().TryPathMove(1, &HeroB(), 2000));
    EXPECT_TRUE(HeroA().TryPathMove(1, &HeroB(), 1999));
    EXPECT_EQ(HeroA().GetBaseState(), LBaseState::STATE_MOVE);
    EXPECT_TRUE(HeroB().TryPathMoveWithTargetPos(1, &HeroA(), 2000));

    HeroA().AddSubState(kStun);
    EXPECT_FALSE(HeroA().TryPathMove(1, &HeroB(), 0));
}

TEST_F(MoveRequestTest, AFiredUnitFliesAtTheSpeedThatItsTimeAsksFor) {
    StartFight();
    // From z -1000 to 0 in 500 ms makes 200 a frame, so two frames reach -600.
    ASSERT_TRUE(HeroA().TryFireToPos({0, 0, 0}, 500, 0));
    EXPECT_EQ(HeroA().GetBaseState(), LBaseState::STATE_FLY);
    RunFrames(2);
    EXPECT_EQ(HeroA().GetPosition(), XVector3(0, 0, -600));
}

TEST_F(MoveRequestTest, BeingThrownStopsTheAIUntilTheUnitIsIdleAgain) {
    ChangeRows(R"(CfgUnitList { Id: 101 AiScriptName: "think" })");
    AddScript("think",
              Tags({{"init", {Call("trace", {Text("start")}), Call("wait", {0})}, {"destination", "target"}},
                    {"destroy", {Call("trace", {Text("stop")}), Call("return")}}}));
    StartFight({kInfantry}, {kInfantry2});
    ASSERT_TRUE(HeroA().PassiveFlyToPos({0, 0, -1200}, LDirectionType::BACKWARD, 1000, 200, 0, {}));
    // The first two traces date from before any frame ran: the script started with the fight and
    // was stopped by the throw itself. The second start comes once the unit is idle.
    EXPECT_THAT(RunFrames(6), ElementsAre("10: start", "10: stop", testing::EndsWith("start")));
    EXPECT_EQ(HeroA().GetPosition().z, -1200);
}

class DestinationTest : public BattleTest {
protected:
    /// For side A, 400 wide and 200 deep around (100, 0, 3000).
    void AddTargetArea() {
        MapScopeData& area = m_layout.m_lisScope.emplace_back();
        area.m_type = MapScopeData::TYPE_TARGET;
        area.m_battleSide = LBattleSide::ASide;
        area.m_rect = {100, 3000, 400, 200};
    }

    XVector3 DestinationFrom(XVector3 birthPos, XVector3 tapped = {}) {
        const auto monster = Field().CreateMonster(1, kMonster, birthPos, LBattleSide::ASide, 1, nullptr, 0);
        monster->SetClickGroundBirthPos(tapped);
        // The destination is worked out again here, so the tapped position has to be set first.
        monster->ResetAiFinalPos();
        return monster->AIfinalPos();
    }
};

TEST_F(DestinationTest, WithoutATargetAreaAUnitStaysWhereItWasBorn) {
    StartFight();
    EXPECT_EQ(DestinationFrom({500, 0, -1650}), XVector3(500, 0, -1650));
}

TEST_F(DestinationTest, ThePlaceInTheBirthAreaIsMappedIntoTheTargetArea) {
    AddTargetArea();
    StartFight();
    // Both results fit a birth area 2000 wide and 600 deep around (0, 0, -1500). Here the unit is
    // a quarter of the width right of the centre and a quarter of the depth below it, giving 100 +
    // 100 and 3000 - 50.
    EXPECT_EQ(DestinationFrom({500, 0, -1650}), XVector3(200, 0, 2950));
    // The birth position lies a full width and depth from the centre, and the result is not
    // clamped to the target area, whose right edge is at x 300.
    EXPECT_EQ(DestinationFrom({2000, 0, -900}, {0, 0, -1500}), XVector3(500, 0, 3200))
        << "A tap only picks the area.";
}

TEST_F(DestinationTest, FromOutsideTheBirthAreasItDrawsXAndThenZ) {
    AddTargetArea();
    StartFight();
    LRandom& random = m_holder.Core().Random();
    random.SetSeed(5);
    const int32_t x = random.Range(-200, 200);
    const int32_t z = random.Range(-100, 100);
    // The same seed replays the same two draws. Swapping the draws of x and z would change the
    // result.
    random.SetSeed(5);
    EXPECT_EQ(DestinationFrom({0, 0, 0}), XVector3(100 + x, 0, 3000 + z));
}

}  // namespace
}  // namespace Zorlo::Testing
