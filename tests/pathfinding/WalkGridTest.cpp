/*
 * Checks what the grid knows apart from path search: who stands in a cell, which state bits it
 * has, and where a free place, a straight move or a bridge leads. Each test lays a picture, whose
 * last row is z = 0, and asks the grid about it in units of 100 per cell. Units and buildings
 * change the cells after that, while the last test also has the grid hand its border and obstacles
 * to a crowd simulator.
 */
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "battle/units/objects/LDeployType.h"
#include "pathfinding/rvo/Simulator.h"
#include "support/WalkGridFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr auto kGround = LDeployType::GROUND;
// Passed as the forbidden state it forbids nothing: a bridge cell is accepted with it and refused
// with BRIDGE.
constexpr auto kAnyState = PathNodeState::UNDEFINED;

TEST_F(WalkGridTest, ACellListsEachUnitOnceAndOnlyThoseThatStandStillBlockASearch) {
    Lay({"..#"});
    const PathNode& first = Grid().GetPathNode(Cell(0, 0));
    const auto unit = AddMonster(Cell(0, 0));
    // AddMonster has listed the unit already, so this second report must leave the count at 1.
    Grid().UpdateForPosOccupy(Cell(0, 0), *unit);
    EXPECT_EQ(first.GetObjectCount(kGround), 1);
    // With false only units that stand still count, with true the moving ones count as well. A
    // ground unit does not matter to air in either case.
    EXPECT_FALSE(first.IsWalkable(kGround, false));
    EXPECT_TRUE(first.IsWalkable(LDeployType::AIR, true));

    // The jump has not moved the unit yet. It is still listed in the first cell but no longer
    // counts as standing still, so the two answers differ.
    unit->totalMoveCtrl().JumpTo(Cell(0, 0), Cell(1, 0), 10, 0, 0, nullptr);
    unit->totalMoveCtrl().ResetState();
    EXPECT_TRUE(first.IsWalkable(kGround, false));
    EXPECT_FALSE(first.IsWalkable(kGround, true));

    unit->SetPosition(Cell(2, 0));
    EXPECT_TRUE(first.IsWalkable(kGround, true));
    EXPECT_FALSE(Grid().GetPathNode(Cell(2, 0)).ContainsObject(*unit)) << "a blocked cell lists nobody";
}

TEST_F(WalkGridTest, RemovingStatesNeverSetsABitAndABuildingClearsOnlyItsOwn) {
    Lay({"#...."});
    const auto states = [this] {
        std::vector<int32_t> bits;
        for (const PathNode& node : *Grid().MapGrids())
            bits.push_back(static_cast<int32_t>(node.mixState()));
        return bits;
    };
    // Open ground is 4, the wall 16, and a building adds 32. Radius 51 round x = 150 spans 99 to
    // 201 and so touches cells 0 to 2, while radius 50 round 450 stays within cell 4.
    Grid().UpdateBuildingPos(Cell(1, 0), 51, true);
    Grid().UpdateBuildingPos(Cell(4, 0), 50, true);
    EXPECT_THAT(states(), ElementsAre(48, 36, 36, 4, 36));
    // The span of -50 to 150 runs off the grid and covers cells 0 and 1. Only the 32 goes, so the
    // wall keeps its 16.
    Grid().UpdateBuildingPos(Cell(0, 0), 100, false);
    EXPECT_THAT(states(), ElementsAre(16, 4, 36, 4, 36));

    Grid().RemovePosState(Cell(2, 0), PathNodeState::GROUND_BLOCKS);
    EXPECT_THAT(states(), ElementsAre(16, 4, 4, 4, 36));
    // Cells 1 to 3 have none of these bits left and must stay 4. Toggling the bits instead of
    // masking them out would set them here.
    Grid().ClearState(PathNodeState::ALL_BLOCKS);
    EXPECT_THAT(states(), ElementsAre(0, 4, 4, 4, 4));
}

TEST_F(WalkGridTest, TheDirectionTypePicksWhereOnARingTheSearchForAPlaceStarts) {
    // The seeker sees the target 53 degrees north of east.
    Lay(OpenGround(7, 7));
    // Angles run anticlockwise from the east. Type 1 starts in the east in spite of its 135. Type
    // 2 starts 45 degrees before the target angle: 135 gives 90, the cell to the north, and 360
    // gives 315, the corner (5, 1) of ring 2. Type 3 starts on the seeker's side, at 53 + 180 =
    // 233, which falls in the step of 225, cell (2, 2). Type 5 starts on the far side. Ring 0 is
    // the target cell, and ring 13 lies wholly off the grid.
    const struct {
        int32_t directionType, targetAngle, ring;
        XVector3 expected;
    } cases[] = {
        {1, 135, 1, Cell(4, 3, 9)}, {2, 135, 1, Cell(3, 4, 9)}, {3, 0, 1, Cell(2, 2, 9)},
        {4, 0, 1, Cell(3, 4, 9)},   {5, 0, 1, Cell(4, 4, 9)},   {2, 360, 2, Cell(5, 1, 9)},
        {2, 315, 2, Cell(3, 1, 9)}, {5, 0, 0, Cell(3, 3, 9)},   {1, 0, 13, XVector3::undefined},
    };
    for (const auto& [directionType, targetAngle, ring, expected] : cases) {
        XVector3 found;
        const bool isFound = Grid().GetNearPosition(kGround, Cell(0, -1, 9), Cell(3, 3, 9), targetAngle, ring,
                                                    directionType, found, 0, kAnyState);
        EXPECT_EQ(found, expected) << "type " << directionType << ", ring " << ring;
        EXPECT_EQ(isFound, expected != XVector3::undefined);
    }
}

TEST_F(WalkGridTest, ANearPlaceHasToBeFreeAndLargeEnough) {
    Lay({".......",  //
         ".......",  //
         "....=..",  //
         "...##..",  //
         "....#..",  //
         ".......",  //
         "......."});
    // Type 2 goes by the target angle, so the seeker's position can be left at its default.
    const auto placeFor = [this](int32_t targetAngle, int32_t radius, PathNodeState forbidden) {
        XVector3 found;
        Grid().GetNearPosition(kGround, {}, Cell(3, 3), targetAngle, 1, 2, found, radius, forbidden);
        return found;
    };
    // The search starts at 45 - 45 = 0, in the east. That cell is blocked, and the next one round
    // the ring is the bridge at (4, 4).
    EXPECT_EQ(placeFor(45, 0, kAnyState), Cell(4, 4));
    EXPECT_EQ(placeFor(45, 0, PathNodeState::BRIDGE), Cell(3, 4));
    // The start at 315 is the blocked (4, 2), the last cell of ring 1. The search goes on at 315
    // in ring 2 and does not return to the start of ring 1.
    EXPECT_EQ(placeFor(360, 0, kAnyState), Cell(5, 1)) << "a ring is not walked past the east";
    // South of (4, 4) and of (3, 4) lies a blocked cell. For (2, 4) the cells (1, 4), (2, 3) and
    // (1, 3) are all free.
    EXPECT_EQ(placeFor(45, 50, kAnyState), Cell(2, 4)) << "it needs the cells to its west and south too";

    // The point lies in the blocked cell (3, 3), so it is replaced by a cell centre and keeps its
    // height. A point that is walkable, or for which no place is found, comes back unchanged.
    EXPECT_EQ(Grid().GetNearPositionIfNotWalkable(kGround, {310, 5, 320}, kAnyState), Cell(4, 4, 5));
    EXPECT_EQ(Grid().GetNearPositionIfNotWalkable(kGround, {10, 5, 20}, kAnyState), XVector3(10, 5, 20));
    Lay({"##"});
    EXPECT_EQ(Grid().GetNearPositionIfNotWalkable(kGround, {110, 5, 20}, kAnyState), XVector3(110, 5, 20));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("GetNearPosition invalid:1,0")));
}

TEST_F(WalkGridTest, AStraightMoveStopsBeforeTheFirstTaggedCell) {
    Lay({"......",  //
         "......",  //
         "......",  //
         ".B..B.",  //
         "..#...",  //
         "......"});
    std::vector<XVector2> points;
    const auto reach = [&](XVector3 from, XVector3 to) {
        XVector3 reached;
        const auto mask = static_cast<int32_t>(PathNodeState::BORDER);
        // The result is true even when the move is stopped, so a caller has to compare positions
        // to notice it.
        EXPECT_TRUE(Grid().NextPositionInLine(kGround, from, to, mask, reached, &points));
        return reached;
    };
    // Only the tagged cell (4, 2) stops the move. The # at (2, 1) is on the line too but is not in
    // the mask.
    EXPECT_EQ(reach(Cell(0, 0), Cell(5, 2, 8)), Cell(3, 1, 8));
    // After the start the points lie on every second cell border along the longer axis. The last
    // one ends the stretch that meets the tagged cell, and the result is the cell where that
    // stretch began: (300, 150) lies in (3, 1). The list is emptied by each call.
    EXPECT_EQ(points, (std::vector<XVector2>{{50, 50}, {100, 70}, {300, 150}, {500, 230}}));
    EXPECT_EQ(reach(Cell(2, 5), Cell(0, 0)), Cell(1, 3));
    EXPECT_EQ(points, (std::vector<XVector2>{{250, 550}, {230, 500}, {150, 300}, {70, 100}}));

    EXPECT_EQ(reach({20, 3, 250}, Cell(5, 2)), XVector3(20, 3, 250)) << "blocked at once";
    EXPECT_EQ(reach(Cell(1, 2), {150, 0, 590}), XVector3(150, 0, 590)) << "a tagged cell can be left";
}

TEST_F(WalkGridTest, CrossingTheMiddleLeadsOverTheBridgeOfThatHalf) {
    Lay({"..##..",  //
         "..==..",  //
         "..==..",  //
         "..##..",  //
         "..==..",  //
         "..##.."});
    // The centres of the bridges: the upper one spans 200 to 400 in x and 300 to 500 in z, the
    // lower one 100 to 200 in z.
    const XVector3 top(300, 0, 400);
    const XVector3 bottom(300, 0, 150);
    const XVector3 east = Cell(5, 0);
    const XVector3 west = Cell(0, 5);
    // The field is 600 high, so z = 300 is the first position of the upper half and 299 the last
    // of the lower.
    EXPECT_EQ(Grid().RevisePos({50, 0, 300}, east), top);
    EXPECT_EQ(Grid().RevisePos({50, 0, 299}, east), bottom);
    EXPECT_EQ(Grid().RevisePos({200, 0, 100}, east), east) << "the corner belongs to the bridge";
    EXPECT_EQ(Grid().RevisePos({50, 0, 50}, west), west);
    EXPECT_EQ(Grid().RevisePos({300, 0, 50}, east), east) << "the middle line belongs to the east";
    EXPECT_EQ(Grid().RevisePos({300, 0, 50}, west), bottom);

    Lay({"..##..",  //
         "..==.."});
    EXPECT_EQ(Grid().RevisePos(Cell(0, 1), east), east) << "one bridge is as good as none";
}

TEST_F(WalkGridTest, ARunOfCellsThatEndsUnderAnEarlierRectangleIsStillClosed) {
    Lay({"##.#",  //
         ".#.#",  //
         "...X"});
    // A rectangle gives its least x and z, then its greatest, all inclusive. Cell (1, 2) is in two
    // of them: the run up column 1 begins at z = 1 and ends on a cell that the first rectangle
    // covers. If it were not closed there, (1, 1) would be lost. The X does not count as a static
    // bar.
    EXPECT_THAT(Grid().GetRectangleFromMapGrid(PathNodeState::GROUND_STATIC_BAR),
                ElementsAre(GridRectangle{0, 2, 1, 2}, GridRectangle{1, 1, 1, 2}, GridRectangle{3, 1, 3, 2}));
}

// Seen from above, the border keeps the crowd in and every obstacle keeps it out: the border's corners
// all turn the wrong way, and the obstacle's the right way.
TEST_F(WalkGridTest, ACrowdSimulatorIsGivenTheBorderClockwiseAndTheObstaclesTheOtherWayRound) {
    const auto simulator = std::make_shared<RVO::Simulator>(m_root);
    simulator->DoBegin();
    // This has to come before Lay, which passes the obstacles on.
    m_holder.Core().SetRvoSimulator(simulator);
    Lay({"....",  //
         ".##."});
    struct Corner {
        RVO::Vector2 point;
        bool convex;
        bool operator==(const Corner&) const = default;
    };
    std::vector<Corner> corners;
    for (size_t i = 0; i < 8; ++i)
        corners.push_back({simulator->getObstacleVertex(i), simulator->getObstacle(i).m_convex});
    const auto metres = [](int32_t x, int32_t z) { return RVO::Vector2(Fix64(x), Fix64(z)); };
    // A hundred units make a metre, so the picture is 4 by 2. The first four corners are the
    // border's, the next four those of the two joined wall cells.
    EXPECT_THAT(corners, ElementsAre(Corner{metres(4, 2), false}, Corner{metres(4, 0), false},
                                     Corner{metres(0, 0), false}, Corner{metres(0, 2), false},
                                     Corner{metres(1, 1), true}, Corner{metres(1, 0), true},
                                     Corner{metres(3, 0), true}, Corner{metres(3, 1), true}));
    // The obstacle's first corner links back to its own last one, so it is a ring apart from the
    // border.
    EXPECT_EQ(simulator->getPrevObstacleVertexNo(4), 7u);
    // The tree is made: a look through the obstacle is blocked, one past it is not.
    EXPECT_FALSE(
        simulator->queryVisibility(metres(2, 2) - RVO::Vector2(0.0f, 0.5f), RVO::Vector2(2.0f, -0.5f)));
    EXPECT_TRUE(simulator->queryVisibility(RVO::Vector2(0.5f, 1.5f), RVO::Vector2(3.5f, 1.5f)));
    m_holder.Core().SetRvoSimulator(nullptr);
}

}  // namespace
}  // namespace Zorlo::Testing
