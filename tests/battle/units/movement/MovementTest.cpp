/*
 * Drives a unit's movement hub by hand, without the battle's own frames. A move is set on the hub,
 * then Step runs it for 100 ms and writes the new position back to the unit, because the hub works
 * out a position but does not place the unit. RunToEnd repeats this until the hub no longer moves,
 * and the resulting track is compared frame by frame. Completion callbacks leave their argument in
 * m_ends. A few tests call OnRun directly, where the position must not be written back or the time
 * differs from one frame.
 */
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "support/WalkGridFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Track = std::vector<XVector3>;

constexpr int32_t kFrameMS = 100;
// Distances are in centimetres and speeds in centimetres per second, so 1000 * 100 / 1000 gives
// 100 a frame.
constexpr int32_t kMetrePerFrame = 1000;
// Stands in for a path key in walks that follow no path on the grid.
constexpr int32_t kAnyKey = 1;
constexpr auto kGround = LDeployType::GROUND;

class MovementTest : public WalkGridTest {
protected:
    /// One frame of the unit's hub alone; the unit goes where the hub says.
    static XVector3 Step(LFightObject& unit) {
        LTotalMoveCtrl& hub = unit.totalMoveCtrl();
        hub.OnRun(kFrameMS, unit.GetPosition(), unit);
        // Without this the next frame would start from the old position, and the unit would not
        // get beyond its first step.
        unit.SetPosition(hub.GetCurrPos());
        return unit.GetPosition();
    }

    /// Its position after each frame, up to the one that reports the end.
    static Track RunToEnd(LFightObject& unit) {
        // Cuts off a move that would not end. The state check after the loop then fails.
        constexpr size_t kMostFrames = 30;
        Track track;
        // The frame that reports the end is recorded as well, which is why many tracks show their
        // last position twice.
        do {
            track.push_back(Step(unit));
        } while (unit.totalMoveCtrl().IsMoving() && track.size() < kMostFrames);
        EXPECT_EQ(unit.totalMoveCtrl().GetState(), LMoveCtrlState::STATE_RUNEND);
        unit.totalMoveCtrl().StopAllMove();
        return track;
    }

    SubMoveCallback NoteEnd() {
        // The argument is the number of other sub-moves that are still running when this one
        // completes.
        return [this](int32_t otherSubMoves) { m_ends.push_back(otherSubMoves); };
    }

    std::vector<int32_t> m_ends;
};

TEST_F(MovementTest, ADirectMoveLandsOnItsTargetAndReportsThatAFrameLater) {
    const auto unit = AddMonster({});
    LTotalMoveCtrl& hub = unit->totalMoveCtrl();
    // The sign of the speed is ignored. The fourth argument does not shorten the way either: the
    // unit lands on 250 exactly, with a last step of 50.
    hub.ResetDirectMove({}, {0, 0, 250}, -kMetrePerFrame, 200, nullptr);
    EXPECT_EQ(RunToEnd(*unit), (Track{{0, 0, 100}, {0, 0, 200}, {0, 0, 250}, {0, 0, 250}}));

    hub.ResetDirectMove({}, {1000, 0, 1000}, kMetrePerFrame, 10, nullptr);
    // The new speed applies to the move under way: 300 a frame times 0.71 is 213 on each axis.
    hub.UpdateMoveSpeed(3 * kMetrePerFrame);
    EXPECT_EQ(Step(*unit), XVector3(213, 0, 213)) << "the direction is rounded to 0.71 first";

    // A speed of 0 is refused with an error, and no move is left active.
    hub.ResetDirectMove({}, {0, 0, 250}, 0, 10, nullptr);
    EXPECT_FALSE(hub.IsActiveMoving());
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("DirectMoveTo failed,speed is null!")));
}

TEST_F(MovementTest, ADirectMoveFollowsItsTargetAndWhenThatDiesStopsItsRadiusShortOfTheFirstAim) {
    const auto unit = AddMonster({});
    const auto target = AddMonster({0, 0, 300});
    unit->totalMoveCtrl().ResetDirectMove({}, target->GetPosition(), kMetrePerFrame, 10, target.get());
    target->SetPosition({0, 500, -900});
    // The target has moved behind the unit, so the step goes towards -z. Its height of 500 is left
    // out.
    EXPECT_EQ(Step(*unit), XVector3(0, 0, -100));

    target->DoDeath(true);
    // The target's last position no longer matters once it is dead. The unit turns back to the
    // first aim at 300 and stops 50 before it.
    EXPECT_EQ(RunToEnd(*unit).back(), XVector3(0, 0, 300 - 50));
}

TEST_F(MovementTest, AJumpTakesOverFromAnActiveMoveAndEndsOnArrivalOrTimeOut) {
    const auto unit = AddMonster({});
    LTotalMoveCtrl& hub = unit->totalMoveCtrl();
    hub.ResetDirectMove({}, {0, 0, -900}, kMetrePerFrame, 10, nullptr);
    // A speed of 0 means that the time decides: the 300 to cover in 300 ms make 100 a frame, or 60
    // and 80 along the axes.
    hub.JumpTo({}, {180, 0, 240}, 0, 300, 10, NoteEnd());
    // Changing the move speed does not slow down a jump that is already running.
    hub.UpdateMoveSpeed(1);
    EXPECT_EQ(RunToEnd(*unit), (Track{{60, 0, 80}, {120, 0, 160}, {180, 0, 240}}));

    // Here the time is 0 and the speed decides. The way from 240 to 90 takes steps of 100 and 50,
    // and arrival is reported a frame later.
    hub.JumpTo(unit->GetPosition(), {180, 0, 90}, kMetrePerFrame, 0, 10, NoteEnd());
    EXPECT_EQ(RunToEnd(*unit), (Track{{180, 0, 140}, {180, 0, 90}, {180, 0, 90}}));
    EXPECT_THAT(m_ends, ElementsAre(0, 0));
}

TEST_F(MovementTest, AKnockUpComesBackDownBeforeItCompletes) {
    const auto unit = AddMonster({});
    // The 401 ms are halved to 200 each way, dropping the odd one. The unit rises to 200 in two
    // frames, well below the 900 aimed at, and is down again after four.
    unit->totalMoveCtrl().JumpUpDown({}, {0, 900, 0}, kMetrePerFrame, 401, 10, NoteEnd());
    Step(*unit);
    EXPECT_EQ(Step(*unit), XVector3(0, 200, 0));
    EXPECT_TRUE(m_ends.empty());
    EXPECT_EQ(RunToEnd(*unit), (Track{{0, 100, 0}, {0, 0, 0}}));
    EXPECT_THAT(m_ends, ElementsAre(0));
}

TEST_F(MovementTest, AJumpPassesObstaclesButNotTheBorder) {
    Lay({".#.B.."});
    const auto unit = AddMonster(Cell(0, 0));
    unit->totalMoveCtrl().JumpTo(Cell(0, 0), Cell(5, 0), kMetrePerFrame, 2000, 10, nullptr);
    // The obstacle in cell 1 is crossed, but the border in cell 3 holds the unit in cell 2. Being
    // blocked ends the jump at once, long before its 2000 ms are over.
    EXPECT_EQ(RunToEnd(*unit), (Track{Cell(1, 0), Cell(2, 0), Cell(2, 0)}));
}

TEST_F(MovementTest, JumpsThatOverlapAddTheirSteps) {
    const XVector3 start(5000, 0, 5000);
    const auto unit = AddMonster(start);
    unit->totalMoveCtrl().JumpTo(start, start + XVector3(900, 0, 0), kMetrePerFrame, 100, 10, NoteEnd());
    unit->totalMoveCtrl().JumpTo(start, start + XVector3(0, 0, 900), kMetrePerFrame, 100, 10, NoteEnd());
    // Both jumps move and end in the same frame, so their steps of 100 along x and z add up. The
    // first to complete still counts the other one.
    EXPECT_EQ(RunToEnd(*unit), (Track{{5100, 0, 5100}}));
    EXPECT_THAT(m_ends, ElementsAre(1, 0));
}

// The first jump ends in the first frame and its completion starts a third: the second still moves in that
// frame, and the third, upwards, only from the next.
TEST_F(MovementTest, AJumpThatACompletionStartsMovesFromTheNextFrame) {
    const XVector3 start(5000, 0, 5000);
    const auto unit = AddMonster(start);
    LTotalMoveCtrl& hub = unit->totalMoveCtrl();
    hub.JumpTo(start, start + XVector3(900, 0, 0), kMetrePerFrame, 100, 10, [&](int32_t) {
        hub.JumpTo(unit->GetPosition(), unit->GetPosition() + XVector3(0, 900, 0), kMetrePerFrame, 100, 10,
                   NoteEnd());
    });
    hub.JumpTo(start, start + XVector3(0, 0, 900), kMetrePerFrame, 300, 10, NoteEnd());
    const Track track = RunToEnd(*unit);
    ASSERT_EQ(track.size(), 3);
    EXPECT_EQ(track[0], XVector3(5100, 0, 5100));
    EXPECT_GT(track[1].y, 0);
    // The third jump ends in the second frame, while the 300 ms jump is still running, and so
    // notes 1. That jump ends in the third frame and notes 0.
    EXPECT_THAT(m_ends, ElementsAre(1, 0));
}

TEST_F(MovementTest, AParabolaLandsEvenIfItsCompletionKillsTheOwner) {
    const auto unit = AddMonster({});
    LTotalMoveCtrl& hub = unit->totalMoveCtrl();
    hub.JumpParabola({}, {1000, 0, 0}, 100, 1000, [&](int32_t) { unit->DoDeath(true); });
    // This jump goes nowhere and lasts 5 seconds. It adds nothing to the position but keeps a
    // second sub-move alive beside the parabola.
    hub.JumpTo({}, {}, 0, 5000, 10, nullptr);
    // Half of the 1000 ms is the top of the arc: half the way and the full height of 100.
    EXPECT_EQ(hub.OnRun(500, {}, *unit), XVector3(500, 100, 0));

    hub.JumpTo({}, {0, 0, 900}, kMetrePerFrame, 100, 10, NoteEnd());
    // The parabola's completion kills the unit in the middle of this frame. The landing point
    // still has to come out exactly, without a step of the jump that was added last.
    EXPECT_EQ(hub.OnRun(500, {500, 100, 0}, *unit), XVector3(1000, 0, 0));
    EXPECT_TRUE(unit->IsDestroyed());
    EXPECT_TRUE(m_ends.empty()) << "the death dropped the later jump";
    EXPECT_EQ(hub.GetState(), LMoveCtrlState::STATE_NONE);
}

TEST_F(MovementTest, ABezierFlightOvershootsWithItsTimeAndNeverStopsReportingItsEnd) {
    const auto unit = AddMonster({});
    LTotalMoveCtrl& hub = unit->totalMoveCtrl();
    // Unseeded, each draw gives its least value: the control points are (80, 1, 296) and (220, 20, 604).
    m_holder.Core().Random().DoBegin();
    hub.JumpBazier({}, {300, 0, 900}, 200);
    // A direct move that is set during the flight does not change it.
    hub.ResetDirectMove({}, {0, 0, -900}, kMetrePerFrame, 10, nullptr);
    // Halfway the weights are 1/8, 3/8, 3/8 and 1/8, and each product is cut to a whole number by
    // itself: 220 * 3/8 = 82.5 gives 82 and 300 / 8 = 37.5 gives 37.
    EXPECT_EQ(hub.OnRun(100, {}, *unit), XVector3(30 + 82 + 37, 7, 111 + 226 + 112));

    // Stopping all moves leaves the flight and its clock alone, so the next 200 ms bring it to 300
    // of its 200 ms.
    hub.StopAllMove();
    // At t = 1.5 the weights of the control points and the end are 1.125, -3.375 and 3.375. For x
    // that is 80 * 1.125 = 90, 220 * -3.375 cut to -742, and 300 * 3.375 cut to 1012.
    const XVector3 beyond(90 - 742 + 1012, 1 - 67, 333 - 2038 + 3037);
    using enum LMoveCtrlState;
    // The position stays put after the end while the state alternates, so a caller that looks in
    // the wrong frame sees no end.
    for (const LMoveCtrlState expected : {STATE_RUNEND, STATE_NONE, STATE_RUNEND}) {
        EXPECT_EQ(hub.OnRun(200, {}, *unit), beyond);
        EXPECT_EQ(hub.GetState(), expected);
    }
}

TEST_F(MovementTest, ABezierFlightDrawsTheShiftsOfItsControlPointsInOrder) {
    LRandom& random = m_holder.Core().Random();
    random.SetSeed(7);
    // Braces evaluate from left to right.
    const auto draw = [&] {
        return XVector3{random.Range(-20, 20), random.Range(-20, 20), random.Range(-4, 4)};
    };
    const XVector3 first = draw();
    const XVector3 second = draw();
    // The third triple is what the generator gives after six draws. Comparing it at the end shows
    // that the mover takes exactly six.
    const XVector3 afterwards = draw();

    random.SetSeed(7);
    // With the same start and end, the shifts alone bend the curve. The height of 800 keeps the
    // shifted control points well above the ground.
    const XVector3 point(0, 800, 0);
    LBazierMoveCtrl mover(m_holder);
    mover.Reset(1000, point, point);
    // At t = 2 the weights are -1, 6, -12 and 8.
    EXPECT_EQ(mover.CalBazierPos(2), point + first * 6 + second * 12);
    EXPECT_EQ(draw(), afterwards);
}

TEST_F(MovementTest, AHeroWalksToItsArmysLineAndToWithinReachOfItsTarget) {
    const auto hero = Shared(HeroA());
    const int32_t line = ArmyA().GetTargetPosX();
    const XVector3 start(line + 150, 0, 0);
    const auto target = AddMonster({9000, 0, 420});
    LTotalMoveCtrl& hub = hero->totalMoveCtrl();

    hub.ResetPathMove(start, hub.pathMoveCtrl().GetPathKey({}), {9000, 0, -110}, kMetrePerFrame, 0,
                      target.get());
    // Each axis closes in by up to 100 on its own. x goes for the army's line and not for 9000,
    // and z goes for the target at 420.
    EXPECT_EQ(Step(*hero), XVector3(line + 50, 0, 100));
    target->DoDeath(true);
    EXPECT_EQ(RunToEnd(*hero), (Track{{line, 0, 0}, {line, 0, -100}, {line, 0, -100}}))
        << "without its target it heads for the point, to within the least distance";

    // 9 * 100 / 1000 is cut to 0. The walk then ends in its first frame instead of staying on the
    // spot for ever.
    hub.ResetPathMove(start, kAnyKey, {0, 0, 900}, 9, 10, nullptr);
    EXPECT_EQ(RunToEnd(*hero), Track{start}) << "too slow for one centimetre a frame";
}

TEST_F(MovementTest, AWalkWaitsWhileItsOwnerMayNotMove) {
    ChangeRows("CfgBattleStateList { StateId: 21 CanBeMove: 0 }");
    const auto unit = AddMonster({});
    LTotalMoveCtrl& hub = unit->totalMoveCtrl();
    hub.ResetPathFindType(LPathFindType::STEER, nullptr, 0);
    unit->AddSubState(kStun);
    hub.ResetPathMove({}, kAnyKey, {0, 0, 250}, kMetrePerFrame, 60, nullptr);
    // A unit that may not move gets no position at all. Step is not used here because it would
    // write the undefined position to the unit.
    EXPECT_EQ(hub.OnRun(kFrameMS, {}, *unit), XVector3::undefined);
    EXPECT_TRUE(hub.IsMoving());

    unit->RemoveSubState(kStun);
    // At 200 the remaining 50 is within the reach of 60, so the walk stops there and reports it a
    // frame later.
    EXPECT_EQ(RunToEnd(*unit), (Track{{0, 0, 100}, {0, 0, 200}, {0, 0, 200}}));
}

TEST_F(MovementTest, SteeringHeedsOnlyTheNearMonstersOfItsOwnSide) {
    const auto unit = AddMonster({});
    AddMonster({-200, 0, 0}, LBattleSide::BSide);
    AddMonster({-90000, 0, 0});
    const auto neighbour = AddMonster({200, 0, 0});
    const auto setOff = [](LFightObject& walker, XVector3 direction) {
        LTotalMoveCtrl& hub = walker.totalMoveCtrl();
        // The mover has to be chosen before the walk is set, because the walk goes to the mover
        // that the hub holds.
        hub.ResetPathFindType(LPathFindType::STEER, nullptr, 0);
        hub.ResetPathMove(walker.GetPosition(), kAnyKey, walker.GetPosition() + direction, kMetrePerFrame, 10,
                          nullptr);
    };

    // Cohesion beats separation by (10, 0, 0), and that is all the force there is.
    setOff(*unit, {0, 0, 900});
    EXPECT_EQ(Step(*unit), XVector3(70, 0, 70));

    // Alignment adds (-500, 0, 0).
    unit->SetPosition({});
    // The neighbour is never stepped. Setting off is enough to give it a direction that others
    // align with.
    setOff(*neighbour, {-900, 0, 0});
    setOff(*unit, {0, 0, 900});
    // The force is now about -490 along x instead of 10, yet the turn is as wide as before: its
    // sign decides the side, not its size the angle.
    EXPECT_EQ(Step(*unit), XVector3(-70, 0, 70));
}

TEST_F(MovementTest, AGridWalkFindsANewWayRoundAUnitThatStepsIntoItsPath) {
    // The last string is row 0, so the walk runs along the open line, and the single gap above its
    // middle is the way round.
    Lay({"##.##",  //
         "....."});
    const auto unit = AddMonster(Cell(0, 0));
    // The path is found before the other unit stands in cell 2, so the walk learns of the obstacle
    // on its way.
    const int32_t pathKey = Grid().GeneratePath(kGround, Cell(0, 0), Cell(4, 0), 0);
    unit->totalMoveCtrl().ResetPathMove(Cell(0, 0), pathKey, Cell(4, 0), kMetrePerFrame, 10, nullptr);
    AddMonster(Cell(2, 0));

    // The diagonals are 141 long; the walk ends with the step that passes the last centre.
    const Track track = RunToEnd(*unit);
    EXPECT_EQ(track.at(0), Cell(1, 0));
    // From the centre at (150, 50) the diagonal step adds 71 on both axes, again with the
    // direction rounded to 0.71.
    EXPECT_EQ(track.at(1), XVector3(221, 0, 121));
    EXPECT_EQ(track.back(), Cell(4, 0));
    // The walk has to give its path back when it ends, including the one that replaced the first.
    EXPECT_TRUE(Grid().PathResultList().IsEmpty());
}

TEST_F(MovementTest, AGridWalkDoesNotStopInACellThatAnotherHolds) {
    Lay({"..."});
    const auto unit = AddMonster(Cell(0, 0));
    AddMonster(Cell(1, 0));
    LPathMoveCtrl& mover = unit->totalMoveCtrl().pathMoveCtrl();
    EXPECT_FALSE(mover.TryStopMoving(kGround, Cell(1, 0), *unit));
    // Its own cell is held as well, but by the unit itself, and that does not keep it from
    // stopping.
    EXPECT_TRUE(mover.TryStopMoving(kGround, Cell(0, 0), *unit));
}

TEST_F(MovementTest, ATypeWithoutAMoverIsRefusedAndTheWalkGoesOn) {
    const auto unit = AddMonster({});
    LTotalMoveCtrl& hub = unit->totalMoveCtrl();
    hub.ResetPathFindType(LPathFindType::STEER, nullptr, 0);
    hub.ResetPathMove({}, kAnyKey, {0, 0, 900}, kMetrePerFrame, 10, nullptr);
    // The request fails before the old mover is given up, so the unit keeps its mover, its goal
    // and its speed.
    hub.ResetPathFindType(LPathFindType{6}, nullptr, 0);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("no mover for type:")));
    EXPECT_EQ(Step(*unit), XVector3(0, 0, 100));
}

}  // namespace
}  // namespace Zorlo::Testing
