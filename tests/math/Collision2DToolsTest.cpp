/*
 * Checks flat geometry, where height is ignored: a circle against a sector, a rectangle, a line
 * and another circle, then points placed along a direction and yaws snapped to fixed angles. The
 * sector and rectangle tables give positions as distances to the right and ahead, which the loops
 * turn into world positions. Where a routine has two variants, one loop holds both to the same
 * expectations.
 */
#include <gtest/gtest.h>

#include "math/Collision2DTools.h"

namespace Zorlo {
namespace {

using Tools = Collision2DTools;

TEST(Collision2DTools, Sector) {
    struct Case {
        const char* what;
        float opening;
        int32_t right, ahead;
        float radius;
        bool overlaps;
    };
    // With an opening of 90 the edges run at 45 degrees. From 250 right and 200 ahead the edge is
    // 50 / 1.414 = 35 away, within the radius of 50, while from 300 right it is 71 away.
    const Case cases[] = {
        {"inside", 90, 0, 300, 10, true},
        {"touching the arc", 90, 0, 550, 50, true},
        {"beyond the arc", 90, 0, 551, 50, false},
        {"covering the apex from behind", 10, 0, -40, 50, true},
        {"behind", 90, 0, -200, 50, false},
        {"across the right edge", 90, 250, 200, 50, true},
        {"across the left edge", 90, -250, 200, 50, true},
        {"clear of the right edge", 90, 300, 200, 50, false},
        {"clear of the left edge", 90, -300, 200, 50, false},
        {"in the wing of a wide sector", 270, -300, -100, 10, true},
        {"in the gap of a wide sector", 270, 0, -300, 10, false},
        {"behind a half circle", 180, 300, -100, 10, false},
    };
    // The sector faces +x, so its right is -z. Every height differs, and none may count.
    const XVector3 apex(1000, 700, -2000);
    for (const auto& [what, opening, right, ahead, radius, overlaps] : cases) {
        const XVector3 centre = apex + XVector3(ahead, -900, -right);
        EXPECT_EQ(Tools::TestSectorCircleCollision(apex, {1, 3, 0}, opening, 500, centre, radius), overlaps)
            << what;
    }
    EXPECT_FALSE(Tools::TestSectorCircleCollision({}, XFVector3::forward, 90, NAN, {0, 0, 300}, 10));
}

TEST(Collision2DTools, Rectangle) {
    struct Case {
        const char* what;
        int32_t right, ahead;
        float radius;
        bool overlaps;
    };
    // The rectangle is 200 wide, centred on its axis, and 400 long. A bare touch on a side or the
    // far end does not count, but one on a corner does: 75 across and 100 beyond give exactly 125.
    const Case cases[] = {
        {"on the border", 100, 200, 0, true},         {"across a side", -199, 200, 100, true},
        {"touching a side", 200, 200, 100, false},    {"across the far end", 0, 499, 100, true},
        {"touching the far end", 0, 500, 100, false}, {"behind the start", 0, -101, 100, false},
        {"touching a corner", 175, 500, 125, true},   {"clear of a corner", 180, 500, 125, false},
    };
    const XVector3 start(1000, 700, -2000);
    for (const auto test : {Tools::TestRectangleCircleCollision2, Tools::TestRectangleCircleCollision}) {
        for (const auto& [what, right, ahead, radius, overlaps] : cases) {
            const XVector3 centre = start + XVector3(right, -900, ahead);
            EXPECT_EQ(test(start, {0, 3, 2}, 200, 400, centre, radius), overlaps) << what;
        }
        // The direction has length 5, so this centre lies 950 along the axis. With z mirrored it
        // falls behind the start, at 342 - 608 = -266.
        EXPECT_TRUE(test({}, {3, 0, -4}, 100, 1000, {570, 0, -760}, 1));
        EXPECT_FALSE(test({}, {3, 0, -4}, 100, 1000, {570, 0, 760}, 1));
    }
    // Straight up has no flat part to aim along, so there is no overlap even with the circle
    // centred on the start.
    EXPECT_FALSE(Tools::TestRectangleCircleCollision2({}, XFVector3::up, 200, 400, {}, 100));
}

TEST(Collision2DTools, ALineCountsATouchAtItsEndButNotAtItsStart) {
    const XFVector3 start(1, 0, 1);
    const XFVector3 end(5, 0, 1);
    for (const auto test : {Tools::TestLineCircleCollision2, Tools::TestLineCircleCollision}) {
        EXPECT_TRUE(test(start, end, {6, 0, 1}, 1));
        EXPECT_FALSE(test(start, end, {6.01f, 0, 1}, 1));
        EXPECT_FALSE(test(start, end, {0, 0, 1}, 1));
        EXPECT_TRUE(test(start, end, {0.01f, 0, 1}, 1));
        EXPECT_TRUE(test(start, end, {3, 0, 2}, 1));
        EXPECT_FALSE(test(start, end, {3, 0, 2.01f}, 1));
        EXPECT_FALSE(test(start, end, {3, 0, 1}, NAN));
    }
}

TEST(Collision2DTools, TouchingCirclesOverlap) {
    // A 3-4-5 triangle makes the distance exactly 50000, the sum of the radii. Its square,
    // 2,500,000,000, does not fit in a signed 32-bit integer.
    EXPECT_TRUE(Tools::TestCircleCircleCollision({}, 20000, {30000, 999, 40000}, 30000));
    EXPECT_FALSE(Tools::TestCircleCircleCollision({}, 20000, {30000, 0, 40001}, 30000));
}

TEST(Collision2DTools, PlacesAPointAlongADirection) {
    const XVector3 from(100, 50, 100);
    // The flag flattens the result: (300, 400) over 500, times 1000, adds (600, 800) and the
    // height becomes 0. Without it height takes part, and a negative distance goes backwards.
    EXPECT_EQ(Tools::TestGetPointAtDir(from, {400, 900, 500}, 1000, true), XVector3(700, 0, 900));
    EXPECT_EQ(Tools::TestGetPointAtDir(from, {100, 350, 500}, -100, false), XVector3(100, -10, 20));
    EXPECT_EQ(Tools::TestGetPointAtDir(from, from, 100, false), from);
    EXPECT_EQ(Tools::TestGetPointAtDir(from, XVector3::undefined, 100, true), XVector3::undefined);
    EXPECT_EQ(Tools::TestGetPointAtDir(XVector3::undefined, from, 100, true), XVector3::undefined);
}

TEST(Collision2DTools, SnapsAYaw) {
    // Fractions of a degree do not move a window's border: 440.9 is 80.9 after a full turn and
    // still gives 45, though 81 gives 90.
    const std::tuple<float, float, float> windows[] = {
        {350, 370, 0},   {11, 80, 45},    {81, 100, 90},   {101, 170, 135}, {171, 190, 180},
        {191, 260, 225}, {261, 280, 270}, {281, 349, 315}, {-90, -80, 270}, {405, 440.9f, 45},
    };
    for (const auto& [first, last, snapped] : windows) {
        EXPECT_EQ(Tools::EngineDegreeTo2DDirectAngle(first), snapped) << first;
        EXPECT_EQ(Tools::EngineDegreeTo2DDirectAngle(last), snapped) << last;
    }

    // The facing follows the yaw itself, not the snapped angle: 90 and 91 both snap to 90, yet
    // face 0 and 180.
    const std::tuple<float, float, bool> facings[] = {
        {80, 0, true}, {90, 0, false}, {91, 180, false}, {269, 180, false}, {270, 0, false}, {281, 0, true},
    };
    for (const auto& [yaw, facing, isForward] : facings) {
        EXPECT_EQ(Tools::EngineDegreeTo2DForwardAngle(yaw), facing) << yaw;
        EXPECT_EQ(Tools::EngineDegreeTo2DirectIsForward(yaw), isForward) << yaw;
    }
}

}  // namespace
}  // namespace Zorlo
