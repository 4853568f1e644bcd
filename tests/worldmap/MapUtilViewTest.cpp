/*
 * Checks the map's view window and line clipping against results worked out separately from the
 * functions under test. The window tests scan the whole map for the expected cells, then use
 * sorted-list arithmetic to find what two windows share or lack. The scene tests place a camera
 * above a cell and ask which positions lie outside its picture. The line tests clip segments
 * around cell (500, 500) and follow how a runner's rate along the full line becomes a rate along
 * the visible piece.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "config/proto/WorldEnums.pb.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "support/Fixtures.h"
#include "support/NearVectors.h"
#include "worldmap/MapUtil.h"

namespace Zorlo {
namespace {

using namespace MapUtil;
using Testing::ExpectNear;

// Copies the cells in the set's own iteration order, so comparing the result with a sorted list
// also requires the set to run in ascending index order.
std::vector<int32_t> Listed(const CellIndexSet& set) { return {set.begin(), set.end()}; }

/// The window's cells found the long way: every cell of the map within its bounds.
std::vector<int32_t> WindowOf(int32_t cx, int32_t cy) {
    std::vector<int32_t> cells;
    // Scanning by index leaves the result sorted, which Minus and Shared depend on.
    for (int32_t index = 0; index < XLength * XLength; ++index) {
        const XVector2 cell = IndexToTile(index);
        // The lower bounds are included and the upper ones are not, so a full window has 18
        // columns and 42 rows. Around (500, 500) it covers x 491 to 508 and y 479 to 520.
        if (cell.x >= cx - 9 && cell.x < cx + 9 && cell.y >= cy - 21 && cell.y < cy + 21)
            cells.push_back(index);
    }
    return cells;
}

// Gives the cells of a that b lacks. Both lists must be in ascending order, as
// std::ranges::set_difference requires; the result keeps that order.
std::vector<int32_t> Minus(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    std::vector<int32_t> left;
    std::ranges::set_difference(a, b, std::back_inserter(left));
    return left;
}

std::vector<int32_t> Shared(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    std::vector<int32_t> both;
    std::ranges::set_intersection(a, b, std::back_inserter(both));
    return both;
}

TEST(MapUtilViewTest, AWindowIsClippedToTheMap) {
    struct Case {
        XVector2 center;
        int32_t count;
    };
    // The counts are what remains inside the map. For (3, 990), x runs from 0 to 11 and y from 969
    // to 999, giving 12 * 31 cells.
    for (const auto& [center, count] : {Case{{0, 0}, 9 * 21}, Case{{500, 500}, 18 * 42},
                                        Case{{999, 999}, 10 * 22}, Case{{3, 990}, 12 * 31}}) {
        const std::vector<int32_t> expected = WindowOf(center.x, center.y);
        EXPECT_EQ(std::ssize(expected), count);
        EXPECT_EQ(Listed(GetViewIndexes(center.x, center.y)), expected);
        EXPECT_EQ(Listed(GetViewIndexes(LogicToIndex(center))), expected);
    }

    CellIndexSet reused = GetViewIndexes(500, 500);
    GetViewIndexesRef(0, 0, reused);
    EXPECT_EQ(Listed(reused), WindowOf(0, 0)) << "the earlier cells are gone";
}

// The new window's cells that the old one lacks, and those that both have, for centres close together, at
// the limits of overlapping, and at the map's edges.
TEST(MapUtilViewTest, WindowsDifferAndMeetAsTheirCellsDo) {
    struct Case {
        XVector2 last;
        XVector2 current;
    };
    // A shift of 17 columns leaves one shared column, x = 508, and 18 leaves none. Likewise 41
    // rows leave only y = 520 in common, and 42 leave nothing. The last two pairs are the same
    // centres in opposite order, since the difference depends on direction.
    const Case cases[] = {
        {{500, 500}, {500, 500}}, {{500, 500}, {501, 500}}, {{500, 500}, {499, 502}},
        {{500, 500}, {517, 500}}, {{500, 500}, {518, 500}}, {{500, 500}, {500, 541}},
        {{500, 500}, {500, 542}}, {{0, 0}, {4, 8}},         {{999, 999}, {990, 970}},
        {{990, 970}, {999, 999}},
    };
    for (const auto& [p, q] : cases) {
        const std::vector<int32_t> last = WindowOf(p.x, p.y);
        const std::vector<int32_t> current = WindowOf(q.x, q.y);
        EXPECT_EQ(Listed(GetDifference(LogicToIndex(p), LogicToIndex(q))), Minus(current, last));
        // No cell has the index -5, so it would show up in the comparison if the call appended to
        // the list instead of replacing its contents.
        std::vector<int32_t> list{-5};
        CalcDifferenceSet(p.x, p.y, q.x, q.y, list);
        EXPECT_EQ(list, Minus(current, last)) << "in order of rows, then columns";

        CellIndexSet shared;
        shared.Add(-5);
        const bool meet = IsIntersection(p.x, p.y, q.x, q.y, shared);
        EXPECT_EQ(Listed(shared), Shared(current, last));
        EXPECT_EQ(meet, std::abs(q.x - p.x) <= 17 && std::abs(q.y - p.y) <= 41);
    }

    CellIndexSet shared;
    EXPECT_TRUE(IsIntersection(500, 500, 517, 500, shared));
    EXPECT_EQ(shared.Count(), 42) << "one column";
    // The set still holds the 42 cells of the call before, so this also checks that a call finding
    // no overlap empties it.
    EXPECT_FALSE(IsIntersection(500, 500, 518, 500, shared));
    EXPECT_TRUE(shared.Empty());
}

class MapUtilSceneTest : public Testing::EngineTest {
protected:
    // The screen's 2:1 shape sets the picture's width: an orthographic size of 5 is half the
    // height, so half the width is 10 units.
    MapUtilSceneTest() { Engine::Screen() = {200, 100}; }

    /// Straight down over the cell, 10 above it, the way the map's camera looks.
    static Engine::Camera& CameraOver(XVector2 cell, std::string_view tag) {
        Engine::SceneObject& object = Engine::SceneObject::Create("MapCamera");
        object.SetTag(std::string(tag));
        object.GetTransform().SetPosition(TileToWorldPosRef(cell) + Vector3(0, 10, 0));
        object.GetTransform().SetRotation(LookRotation);
        Engine::Camera& camera = object.AddComponent<Engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5;
        return camera;
    }
};

TEST_F(MapUtilSceneTest, IsInViewIsTrueForWhatIsOffScreen) {
    EXPECT_TRUE(IsInView(500, 500)) << "no main camera";
    // A camera without the main camera tag must not count, so the answer stays the same as with no
    // camera at all.
    CameraOver({500, 500}, "Untagged");
    EXPECT_TRUE(IsInView(500, 500));

    CameraOver({500, 500}, Engine::kMainCameraTag);
    // The picture is 20 wide and 10 tall: 5 cells to either side and 10 rows up and down.
    EXPECT_FALSE(IsInView(500, 500));
    // Just inside the picture's half extents of 10 and 5 units. The check with 5.1 at the end of
    // this test lies just past the upper edge.
    EXPECT_FALSE(IsInView(TileToWorldPosRef(500, 500) + Vector3(9.9f, 0, 4.9f)));
    EXPECT_FALSE(IsInView(504, 508));
    // Six cells to the side is beyond the five that fit, whereas (504, 508) above is within both
    // limits.
    EXPECT_TRUE(IsInView(506, 500));
    EXPECT_TRUE(IsInView(500, 522));
    EXPECT_TRUE(IsInView(TileToWorldPosRef(500, 500) + Vector3(0, 0, 5.1f)));
}

TEST_F(MapUtilSceneTest, ARendererTakesTheOrderOfItsElement) {
    auto& renderer = Engine::SceneObject::Create("Marker").AddComponent<Engine::SpriteRenderer>();
    SyncHeight(renderer, Config::Selection);
    EXPECT_EQ(renderer.sortingOrder, 20);
}

TEST(MapUtilLineTest, AMarchLineIsClippedToTheViewWindowAndTellsWhereItsRunnerIs) {
    const XVector2 center(500, 500);
    const Vector3 c = TileToWorldPosRef(center);
    const Vector3 from = c + Vector3(-36, 0, 1);
    const Vector3 to = c + Vector3(36, 0, 1);
    // The line is 72 units long, so the visible piece covers rates 0.25 to 0.75. Halfway along the
    // line gives (0.5 - 0.25) / 0.5 = 0.5 on the piece, and the line's end gives 1.5. A runner
    // short of the piece gives -1 rather than a fraction below zero, and rates outside 0 to 1 give
    // the same results as the nearer end.
    struct Case {
        float rate;
        float rRate;
    };
    // The visible piece runs from 18 left of the centre to 18 right of it, the middle half of the line.
    for (const auto& [rate, rRate] :
         {Case{0.1f, -1}, Case{0.25f, 0}, Case{0.5f, 0.5f}, Case{1, 1.5f}, Case{2, 1.5f}, Case{-3, -1}}) {
        Vector3 rp0;
        Vector3 rp1;
        // None of the expected results is 7, so a value left unwritten would fail the check.
        float reached = 7;
        ASSERT_TRUE(OptimizeMarchLine(center, from, to, rate, rp0, rp1, reached));
        ExpectNear(rp0, c + Vector3(-18, 0, 1));
        ExpectNear(rp1, c + Vector3(18, 0, 1));
        EXPECT_NEAR(reached, rRate, 1e-5f) << rate;
    }

    // Backwards, the piece starts on the right; up and down, the window reaches 10.5.
    Vector3 rp0;
    Vector3 rp1;
    float reached = 0;
    ASSERT_TRUE(OptimizeMarchLine(center, to, from, 0.5f, rp0, rp1, reached));
    ExpectNear(rp0, c + Vector3(18, 0, 1));
    // At rate 0 the runner is still 30 units up, outside the window, hence the -1 expected below.
    ASSERT_TRUE(
        OptimizeMarchLine(center, c + Vector3(0, 0, 30), c + Vector3(0, 0, -30), 0, rp0, rp1, reached));
    ExpectNear(rp0, c + Vector3(0, 0, 10.5f));
    ExpectNear(rp1, c + Vector3(0, 0, -10.5f));
    EXPECT_FLOAT_EQ(reached, -1);
}

TEST(MapUtilLineTest, ALineInsideStaysAsItIsAndOneOutsideChangesNothing) {
    const XVector2 center(500, 500);
    const Vector3 c = TileToWorldPosRef(center);
    const Vector3 from = c + Vector3(-3.1f, 0, 0.7f);
    const Vector3 to = c + Vector3(5.3f, 0, -2.9f);
    Vector3 rp0;
    Vector3 rp1;
    float reached = 0;
    ASSERT_TRUE(OptimizeMarchLine(center, from, to, 0.3f, rp0, rp1, reached));
    // Exact equality is deliberate here: ends already inside must come back unchanged, without
    // rounding from a recalculation.
    EXPECT_EQ(rp0, from);
    EXPECT_EQ(rp1, to);
    EXPECT_NEAR(reached, 0.3f, 1e-5f);
    ASSERT_TRUE(OptimizeLine(center, from, to, rp0, rp1));
    EXPECT_EQ(rp0, from);
    EXPECT_EQ(rp1, to);

    // A plain line keeps 2.5 further in on every side.
    ASSERT_TRUE(OptimizeLine(center, c + Vector3(-40, 0, 0), c + Vector3(40, 0, 0), rp0, rp1));
    ExpectNear(rp0, c + Vector3(-15.5f, 0, 0));
    ExpectNear(rp1, c + Vector3(15.5f, 0, 0));
    // Only the start needs clipping here, to 10.5 - 2.5 = 8; the end is already inside.
    ASSERT_TRUE(OptimizeLine(center, c + Vector3(0, 0, 20), c, rp0, rp1));
    ExpectNear(rp0, c + Vector3(0, 0, 8));

    // Lines that pass by: above the window, and one that would cross it if it were longer.
    const Vector3 untouched(-1, -2, -3);
    // The first line runs at 11, past the limit of 10.5. The second stops at -19, one unit short
    // of the edge at -18, so clipping must respect the segment's ends and not treat it as endless.
    for (const auto& [a, b] : {std::pair{c + Vector3(-40, 0, 11), c + Vector3(40, 0, 11)},
                               {c + Vector3(-40, 0, 0), c + Vector3(-19, 0, 0)}}) {
        rp0 = rp1 = untouched;
        reached = 7;
        EXPECT_FALSE(OptimizeMarchLine(center, a, b, 0.5f, rp0, rp1, reached));
        EXPECT_FALSE(OptimizeLine(center, a, b, rp0, rp1));
        EXPECT_EQ(rp0, untouched);
        EXPECT_EQ(rp1, untouched);
        EXPECT_EQ(reached, 7);
    }
}

TEST(MapUtilLineTest, ALineWithoutLengthShowsItsRate) {
    const Vector3 c = TileToWorldPosRef(500, 500);
    Vector3 rp0;
    Vector3 rp1;
    float reached = 0;
    // Both ends are the same point inside the window, so there is no length to divide by, and the
    // given rate is expected back as it is.
    ASSERT_TRUE(OptimizeMarchLine({500, 500}, c, c, 0.4f, rp0, rp1, reached));
    EXPECT_FLOAT_EQ(reached, 0.4f);
}

}  // namespace
}  // namespace Zorlo
