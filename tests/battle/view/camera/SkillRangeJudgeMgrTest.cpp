#include <gtest/gtest.h>

#include <cmath>

#include "battle/view/camera/SkillRangeJudgeMgr.h"

namespace Zorlo {
namespace {

using Engine::Vector3;

const SkillRangeJudgeMgr& Judge() { return SkillRangeJudgeMgr::Instance(); }

/// A point on the ground `centimetres` from the origin, `degrees` to the right of +z.
Vector3 AtBearing(float centimetres, float degrees) {
    const float radians = degrees / 57.29578f;
    return {std::sin(radians) * centimetres / 100, 0, std::cos(radians) * centimetres / 100};
}

TEST(SkillRangeJudgeMgr, IsInCircleFloorsTheDistanceToWholeCentimetresAndIgnoresHeight) {
    const Vector3 centre{1, 2, 1};
    EXPECT_TRUE(Judge().IsInCircle(centre, 300, {1 + 3.009f, 7, 1}, 0));
    EXPECT_FALSE(Judge().IsInCircle(centre, 300, {1 + 3.01f, 2, 1}, 0));
    EXPECT_TRUE(Judge().IsInCircle(centre, 300, {1, -40, 1 - 3}, 0));
}

TEST(SkillRangeJudgeMgr, IsInRectangleTakesWholeHalfSizesAndCountsItsBorders) {
    struct Case {
        Vector3 unit;
        bool inside;
    };
    // Width 5 along x gives a half width of 2 cm; length 10 along z a half length of 5 cm.
    const Case cases[] = {
        {{0.02f, 0, 0}, true},    {{-0.02f, 9, 0.05f}, true}, {{0.025f, 0, 0}, false},
        {{0, 0, -0.051f}, false}, {{0, 0, 0.049f}, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Judge().IsInRectangle({0, 0, 0}, 5, 10, test.unit, 0), test.inside)
            << test.unit.x << ", " << test.unit.z;
    }
}

TEST(SkillRangeJudgeMgr, IsInSectorOpensItsAngleToEitherSideOfTheDirectionOnTheGround) {
    const Vector3 ahead{0, 0, 1};
    EXPECT_TRUE(Judge().IsInSector({0, 0, 0}, 500, 30, AtBearing(400, 29), ahead, 0));
    EXPECT_TRUE(Judge().IsInSector({0, 0, 0}, 500, 30, AtBearing(400, -29), ahead, 0));
    EXPECT_FALSE(Judge().IsInSector({0, 0, 0}, 500, 30, AtBearing(400, 31), ahead, 0));
    // A full opening of 60 would leave a unit at 45 degrees out.
    EXPECT_TRUE(Judge().IsInSector({0, 0, 0}, 500, 60, AtBearing(400, 45), ahead, 0));
    EXPECT_FALSE(Judge().IsInSector({0, 0, 0}, 500, 30, AtBearing(501, 0), ahead, 0));
    // Heights of the unit and of the direction change nothing.
    const Vector3 raised = AtBearing(400, 20) + Vector3(0, 30, 0);
    EXPECT_TRUE(Judge().IsInSector({0, 0, 0}, 500, 30, raised, {0, 5, 1}, 0));
}

TEST(SkillRangeJudgeMgr, IsInSectorWithoutADirectionHoldsOnlyItsCentre) {
    EXPECT_FALSE(Judge().IsInSector({0, 0, 0}, 500, 180, AtBearing(100, 0), {0, 1, 0}, 0));
    EXPECT_TRUE(Judge().IsInSector({1, 0, 1}, 500, 0, {1, 3, 1}, {0, 1, 0}, 0));
}

}  // namespace
}  // namespace Zorlo
