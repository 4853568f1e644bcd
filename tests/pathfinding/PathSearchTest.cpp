/*
 * Checks the ground and air path search on small grids drawn as text, and the heap that orders its
 * open cells. A test lays a grid, has GeneratePath search it, often through Find, and compares the
 * cells of the route. The result stays in the grid under its key, where UpdateForMove uses it up
 * piece by piece until RemovePath drops it. The last row of a picture is z = 0, and a cell is 100
 * units wide with its centre at 50, unless a test resizes the grid.
 */
#include "battle/units/objects/LDeployType.h"
#include "support/WalkGridFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Route = std::vector<std::pair<int32_t, int32_t>>;

constexpr auto kGround = LDeployType::GROUND;
constexpr auto kAir = LDeployType::AIR;

class PathSearchTest : public WalkGridTest {
protected:
    // Reads the path as it stands now, so cells that UpdateForMove has already passed are missing.
    Route RouteOf(int32_t pathKey) {
        Route route;
        for (const PathNode* node : Grid().PathResultList()[pathKey].pathArray)
            route.emplace_back(node->gridX(), node->gridZ());
        return route;
    }

    /// Empty when there is no path.
    Route Find(LDeployType type, XVector3 from, XVector3 to, int32_t cap = 0) {
        // Key 0 means that nothing was stored, so it must not be looked up. The first real key is
        // 1.
        const int32_t pathKey = Grid().GeneratePath(type, from, to, cap);
        return pathKey == 0 ? Route() : RouteOf(pathKey);
    }
};

TEST(PathHeapTest, AmongEqualsTheNewestRisesAndTheRightChildWins) {
    // All four cost the same. An equal newcomer climbs past its parents, which leaves 3, 2, 1, 0
    // in the heap. Popping 3 puts 0 on top, and of its children 2 and 1 the right one, 1, moves
    // up.
    std::array<PathNode, 4> nodes;
    PathHeap heap;
    for (PathNode& node : nodes)
        heap.Add(node);
    for (const size_t expected : {3, 1, 2, 0})
        EXPECT_EQ(heap.Pop(), &nodes[expected]);
    EXPECT_EQ(heap.Pop(), nullptr);
}

TEST(PathHeapTest, AChangedNodeIsSortedAnewInEitherDirection) {
    std::array<PathNode, 5> nodes;
    PathHeap heap;
    for (int32_t cost = 0; PathNode & node : nodes) {
        node.search.F = cost += 10;
        heap.Add(node);
    }
    // The costs were 10, 20, 30, 40, 50. Node 0 now sinks between 30 and 40, and node 4 rises to
    // the top with 5.
    nodes[0].search.F = 35;
    heap.UpdateItem(nodes[0]);
    nodes[4].search.F = 5;
    heap.UpdateItem(nodes[4]);
    // This node was never added. The pops below show that updating it disturbs nothing.
    heap.UpdateItem(PathNode());
    for (const size_t expected : {4, 1, 2, 0, 3})
        EXPECT_EQ(heap.Pop(), &nodes[expected]);
}

// Both ways round cost the same. Of the corner cells (2, 4) and (2, 0), the first is then the right child.
TEST_F(PathSearchTest, GoesAroundAWallOnTheSideThatTheHeapPrefersAndFliesOverIt) {
    Lay({".....",  //
         "..#..",  //
         "..#..",  //
         "..#..",  //
         "....."});
    // Four diagonal steps. The second and third pass the wall's end at (2, 3) corner to corner,
    // which the search permits.
    const Route overTheTop{{1, 3}, {2, 4}, {3, 3}, {4, 2}};
    EXPECT_EQ(Find(kGround, Cell(0, 2), Cell(4, 2)), overTheTop);
    EXPECT_EQ(Find(kAir, Cell(0, 2), Cell(4, 2)), (Route{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(Find(kGround, Cell(0, 2), Cell(4, 2)), overTheTop) << "earlier searches leave no trace";
    EXPECT_EQ(Find(kGround, Cell(0, 2), Cell(2, 2)), (Route{{1, 2}}))
        << "the first of the nearest free cells";
}

TEST_F(PathSearchTest, InTheAirADiagonalCostsLessWhenItImprovesAnOpenCell) {
    // The wall is of X because air crosses # in a straight line, as the test before shows, and
    // would not go round by the corner.
    Lay({".....",  //
         "..X..",  //
         "..X..",  //
         "..X..",  //
         "....."});
    // A reference into the grid, so it shows the marks of whichever search ran last.
    const PathNode::SearchMarks& corner = Grid().GetPathNode(Cell(1, 4)).search;
    Find(kGround, Cell(0, 2), Cell(4, 2));
    EXPECT_EQ(corner.G, 14 + 10);
    Find(kAir, Cell(0, 2), Cell(4, 2));
    // The cell can first be opened for 14 + 10 = 24. Coming from (0, 3) the diagonal counts only
    // 10, and 20 replaces the 24.
    EXPECT_EQ(corner.G, 10 + 10);
    EXPECT_EQ(corner.parent, &Grid().GetPathNode(Cell(0, 3)));
}

TEST_F(PathSearchTest, ASearchThatCannotFinishGivesThePartThatItFound) {
    Lay({"......#."});
    // The start uses up one step without being in the route, so 5 steps give four cells.
    EXPECT_EQ(Find(kGround, Cell(0, 0), Cell(7, 0), 5), (Route{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(Find(kGround, Cell(0, 0), Cell(7, 0), 1), (Route{{1, 0}, {2, 0}})) << "7 cells allow 3 steps";
    // The one step goes to the start itself, which leaves no cell for a route.
    EXPECT_THAT(Find(kGround, Cell(0, 0), Cell(1, 0), 1), IsEmpty());
    // Cells 4 and 5 lie nearer to the goal and are tried first. The search then falls back to the
    // left, and cell 0 is the last.
    EXPECT_EQ(Find(kGround, Cell(3, 0), Cell(7, 0)), (Route{{2, 0}, {1, 0}, {0, 0}}))
        << "with no cell left to open, it leads to the last one";
}

TEST_F(PathSearchTest, AnOverflowDoesNotSpoilTheNextSearch) {
    // Along this corridor each step opens three cells and closes one.
    Lay(OpenGround(600, 3));
    // Each step leaves two more cells open, so 599 columns would need room for almost 1200 at
    // once.
    EXPECT_THROW(Find(kGround, Cell(0, 1), Cell(599, 1)), std::length_error);
    // The grid is not laid again, so anything left by the broken search would show here.
    EXPECT_EQ(Find(kGround, Cell(0, 1), Cell(2, 1)), (Route{{1, 1}, {2, 1}}));
}

TEST_F(PathSearchTest, ABattlesGridIsOneCellWhateverTheLayout) {
    const auto layAsABattleDoes = [this](const GridPicture& picture) {
        Lay(picture);
        Grid().AddGridData(Grid().GetGridData(), 100);
        Grid().SetOrigin({-1000, 0, -2000});
        Grid().Reset();
    };
    layAsABattleDoes({"##",  //
                      ".#"});
    // The cell is 1600000 wide: its centre is -1000 + 800000 in x and -2000 + 800000 in z.
    // Positions outside are pulled in to the edge, and the height is held between 0 and 10000.
    EXPECT_EQ(Grid().CellCenter({9000000, 10001, -9000}), XVector3(799000, 10000, 798000));
    EXPECT_EQ(Grid().WorldBound({9000000, -5, -9000}), XVector3(1599000, 0, -2000));
    EXPECT_EQ(Grid().GeneratePath(kGround, Cell(0, 0), Cell(1, 1), 0), 1);
    // Start and end share the only cell, so here the route does hold the cell of the start.
    EXPECT_EQ(RouteOf(1), (Route{{0, 0}}));
    EXPECT_THAT(m_log.TakeOthers(), testing::Contains(HasSubstr("Already path to the end Node!!")));

    // The one cell takes the state of the picture's cell (0, 0). That was free above, though the
    // other three were blocked, and is blocked here.
    layAsABattleDoes({"B."});
    EXPECT_THAT(Find(kGround, Cell(0, 0), Cell(1, 0)), IsEmpty());
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("FindPath param invalid:[0,0],[0,0]")));
    XVector3 reached;
    EXPECT_TRUE(Grid().NextPositionInLine(kGround, Cell(0, 0), Cell(9, 4), 3, reached));
    EXPECT_EQ(reached, Cell(9, 4)) << "even a blocked single cell stops no jump";
}

TEST_F(PathSearchTest, AKeptPathIsWalkedPieceByPieceToItsExactEnd) {
    Lay({"....."});
    const auto walker = AddMonster(Cell(0, 0));
    const int32_t pathKey = Grid().GeneratePath(kGround, Cell(0, 0), {480, 0, 50}, 0);
    XVector3 pos = Cell(0, 0, 7);
    // Starts as true so that the false below must have been written by the call.
    bool isEnd = true;

    EXPECT_TRUE(Grid().UpdateForMove(pos, pathKey, 150, *walker, pos, isEnd));
    // 50 + 150 = 200 is the near edge of cell 2, so cell 1 is used up. The height of 7 comes from
    // the walker, not from the path.
    EXPECT_EQ(pos, XVector3(200, 7, 50));
    EXPECT_FALSE(isEnd);
    EXPECT_EQ(RouteOf(pathKey), (Route{{2, 0}, {3, 0}, {4, 0}}));

    // The distance is more than enough. The walk ends at the requested 480, not at the cell's
    // centre, 450.
    EXPECT_TRUE(Grid().UpdateForMove(pos, pathKey, 1000, *walker, pos, isEnd));
    EXPECT_EQ(pos, XVector3(480, 7, 50));
    EXPECT_TRUE(isEnd);

    Grid().RemovePath(pathKey);
    EXPECT_FALSE(Grid().UpdateForMove(pos, pathKey, 100, *walker, pos, isEnd));
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("UpdateForMove failed, Path not found,pathKey:1 ")));
}

TEST_F(PathSearchTest, AWalkWhoseEndWasTakenMeanwhileEndsBesideIt) {
    const auto walkToTakenEnd = [this](const std::string& row) {
        Lay({row});
        const auto walker = AddMonster(Cell(0, 0));
        const int32_t pathKey = Grid().GeneratePath(kGround, Cell(0, 0), Cell(1, 0), 0);
        // The end has to be free while the path is made and taken only afterwards.
        AddMonster(Cell(1, 0));
        XVector3 pos;
        bool isEnd = false;
        EXPECT_TRUE(Grid().UpdateForMove(Cell(0, 0), pathKey, 1000, *walker, pos, isEnd));
        return pos;
    };
    // Cell 0 holds the walker, cell 1 the other monster, and cell 2 is a wall, which leaves cell
    // 3. In the second row nothing is left, yet the move still returns true.
    EXPECT_EQ(walkToTakenEnd("..#."), Cell(3, 0));
    EXPECT_EQ(walkToTakenEnd("..##"), XVector3::undefined);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("GetNearPosition not found")));
}

}  // namespace
}  // namespace Zorlo::Testing
