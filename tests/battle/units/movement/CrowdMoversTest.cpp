/*
 * Walks side A's first hero on the two movers that mind other units: LRVOMoveCtrl, which takes its
 * velocity from a simulator, and LFlockMoveCtrl, which joins the flock of its army.
 * ResetPathFindType has to choose the mover before a walk is started, since the path goes to
 * whichever mover the hub holds. The simulator is handed to the battle before the mover is chosen
 * and taken back when the test is done with it. Besides arrival, the tests check that agents and
 * boids go when their mover is replaced, and that a boid also goes when its walk is over.
 */
#include <gmock/gmock.h>

#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/movement/LFlockMoveCtrl.h"
#include "battle/units/movement/LRVOMoveCtrl.h"
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "pathfinding/flock/XBoid.h"
#include "pathfinding/flock/XFlock.h"
#include "pathfinding/rvo/Simulator.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

constexpr int32_t kReach = 50;

class CrowdMoversTest : public BattleTest {
protected:
    CrowdMoversTest() { StartFight(); }

    // Height does not count. The square is kept in 64 bits because it exceeds 32 bits from a
    // distance of 46341 on.
    int64_t FlatSquareDistanceToGoal(const LFightObject& unit) const {
        return MathX::FlatSquareDistance(unit.GetPosition(), m_goal);
    }

    void WalkToGoal(LHeroObject& hero) const {
        const int32_t speed = hero.GetCurrAttr(LObjectAttr::ATTR_MOVE_SPEED).ToInt();
        // A fatal check leaves only this helper, not the test that called it, and it requires the
        // helper to return void.
        ASSERT_GT(speed, 0);
        hero.totalMoveCtrl().ResetPathMove(hero.GetPosition(),
                                           hero.totalMoveCtrl().pathMoveCtrl().GetPathKey(m_goal), m_goal,
                                           speed, kReach, nullptr);
    }

    const XVector3 m_goal{600, 0, -200};
};

// The simulator is the test's: it is given to the battle and stepped before each logic frame.
TEST_F(CrowdMoversTest, AHeroOnTheCrowdMoverWalksToWithinItsReachOfTheGoal) {
    const auto simulator = std::make_shared<RVO::Simulator>(m_root);
    simulator->DoBegin();
    m_holder.Core().SetRvoSimulator(simulator);
    LHeroObject& hero = HeroA();
    hero.totalMoveCtrl().ResetPathFindType(LPathFindType::RVO, ArmyA().Flock().get(), 0);
    // The cast throws if the hub has installed another kind of mover. The reference lasts until
    // the next ResetPathFindType, so nothing reads it after the change to STRAIGHT.
    auto& mover = dynamic_cast<LRVOMoveCtrl&>(hero.totalMoveCtrl().pathMoveCtrl());
    ASSERT_TRUE(mover.Agent());
    EXPECT_EQ(simulator->getNumAgents(), 1u);
    // The simulator measures in units a hundred times larger than the battle's, so the collision
    // radius is divided by 100.
    EXPECT_EQ(mover.Agent()->m_radius, hero.GetCurrAttr(LObjectAttr::ATTR_COLLISION) / 100);
    EXPECT_EQ(mover.Agent()->m_maxNeighbors, 20);

    WalkToGoal(hero);
    bool arrived = false;
    // The limit of 300 frames turns a hero that never arrives into a failure instead of an endless
    // loop.
    for (int frame = 0; frame < 300 && !arrived; ++frame) {
        // Stepping first gives the frame a velocity that was computed from the current positions.
        simulator->doStep();
        RunFrames(1);
        arrived = FlatSquareDistanceToGoal(hero) <= int64_t{kReach} * kReach;
    }
    EXPECT_TRUE(arrived) << hero.GetPosition().ToString();
    // The agent has to follow where the hero really went, or the others would steer around a stale
    // place.
    EXPECT_EQ(mover.Agent()->m_position, LRVOMoveCtrl::ToRVOVector2(hero.GetPosition()));

    hero.totalMoveCtrl().ResetPathFindType(LPathFindType::STRAIGHT, nullptr, 0);
    // Agents are counted after one more step, by which time a released one has to be gone.
    simulator->doStep();
    EXPECT_EQ(simulator->getNumAgents(), 0u) << "its agent left with its mover";
    m_holder.Core().SetRvoSimulator(nullptr);
}

// A mover that another takes the place of lets go of its agent or its boid, so no leftover body is avoided
// by its own unit or pushes its flockmates apart.
TEST_F(CrowdMoversTest, AReplacedMoverLeavesNoAgentOrBoidBehind) {
    const auto simulator = std::make_shared<RVO::Simulator>(m_root);
    simulator->DoBegin();
    m_holder.Core().SetRvoSimulator(simulator);
    LTotalMoveCtrl& hub = HeroA().totalMoveCtrl();
    hub.ResetPathFindType(LPathFindType::RVO, nullptr, 0);
    // Choosing the same type again also replaces the mover, so one agent has to be left and not
    // two.
    hub.ResetPathFindType(LPathFindType::RVO, nullptr, 0);
    simulator->doStep();
    EXPECT_EQ(simulator->getNumAgents(), 1u);
    hub.ResetPathFindType(LPathFindType::ASTAR, nullptr, 0);
    simulator->doStep();
    EXPECT_EQ(simulator->getNumAgents(), 0u);
    m_holder.Core().SetRvoSimulator(nullptr);

    hub.ResetPathFindType(LPathFindType::FLOCK, nullptr, 0);
    hub.ResetPathFindType(LPathFindType::FLOCK, nullptr, 0);
    // Boids need no step in between: the flock's count is right as soon as the mover has changed.
    EXPECT_EQ(ArmyA().Flock()->GetCount(), 1);
    hub.ResetPathFindType(LPathFindType::ASTAR, nullptr, 0);
    EXPECT_EQ(ArmyA().Flock()->GetCount(), 0);
}

// With nobody to choose a velocity for it, it counts as held up in every frame, and so pushes its way on as
// it wishes in every third.
TEST_F(CrowdMoversTest, WithoutASimulatorTheCrowdMoverHasNoAgentAndPushesOnInEveryThirdFrame) {
    LHeroObject& hero = HeroA();
    hero.totalMoveCtrl().ResetPathFindType(LPathFindType::RVO, nullptr, 0);
    const auto& mover = dynamic_cast<LRVOMoveCtrl&>(hero.totalMoveCtrl().pathMoveCtrl());
    EXPECT_FALSE(mover.Agent());
    // Pushing is turned off first, so the value checked at the end can only come from the mover.
    hero.SetCanPush(false);
    WalkToGoal(hero);
    std::vector<bool> moved;
    for (int frame = 0; frame < 6; ++frame) {
        const XVector3 before = hero.GetPosition();
        RunFrames(1);
        moved.push_back(hero.GetPosition() != before);
    }
    // The two held-up frames before each push are the pattern to keep: the hero moves in the third
    // and the sixth frame.
    EXPECT_THAT(moved, testing::ElementsAre(false, false, true, false, false, true));
    EXPECT_TRUE(hero.CanPush());
}

TEST_F(CrowdMoversTest, AHeroInItsArmysFlockWalksToWithinItsReachOfTheGoalAndLeavesTheFlock) {
    LHeroObject& hero = HeroA();
    hero.totalMoveCtrl().ResetPathFindType(LPathFindType::FLOCK, nullptr, 0);
    auto& mover = dynamic_cast<LFlockMoveCtrl&>(hero.totalMoveCtrl().pathMoveCtrl());
    ASSERT_TRUE(mover.Boid());
    EXPECT_EQ(mover.GetFlockId(), ArmyA().Flock()->GetFlockId());
    EXPECT_EQ(ArmyA().Flock()->GetFirstMember(), mover.Boid());

    WalkToGoal(hero);
    bool arrived = false;
    for (int frame = 0; frame < 300 && !arrived; ++frame) {
        RunFrames(1);
        arrived = FlatSquareDistanceToGoal(hero) <= int64_t{kReach} * kReach;
    }
    EXPECT_TRUE(arrived) << hero.GetPosition().ToString();
    // The hero counts as arrived by its position, and the mover gets two more frames to notice
    // that and to leave the flock.
    RunFrames(2);
    EXPECT_FALSE(mover.Boid()) << "it left the flock on arrival";

    // A second walk takes it back into the flock.
    const XVector3 back = hero.GetPosition() + XVector3(0, 0, -400);
    hero.totalMoveCtrl().ResetPathMove(hero.GetPosition(), 1, back, 300, kReach, nullptr);
    // The boid is back as soon as the walk is set, before a frame has run.
    EXPECT_TRUE(mover.Boid());
    RunFrames(3);
    // back.z + 400 is where the second walk began, so this checks that the hero has set off the
    // right way, not that it has arrived.
    EXPECT_LT(hero.GetPosition().z, back.z + 400);
}

}  // namespace
}  // namespace Zorlo::Testing
