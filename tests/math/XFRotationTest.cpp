/*
 * Pins down the rotation and matrix arithmetic with fixed inputs and known results. Yaw builds
 * many of the rotations and kForward is the direction they turn, while IsNear absorbs rounding
 * where a result need not be exact. The tests share no state. The first one compares single bits,
 * so merely reordering float operations can break it while the others still pass.
 */
#include <gtest/gtest.h>

#include "math/XFMatrix4x4.h"
#include "math/XFQuaternion.h"

namespace Zorlo {
namespace {

using Q = XFQuaternion;

constexpr Float3 kForward(0, 0, 1);

// The tolerance bounds the length of the difference, not each component on its own.
testing::AssertionResult IsNear(const Float3& a, const Float3& b, float tolerance = 1e-5f) {
    if (Float3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude() <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a.x << ", " << a.y << ", " << a.z;
}

Q Yaw(float degrees) { return Q::Euler(0, degrees, 0); }

// The bits come from a model in another language that rounds each step to single precision.
TEST(XFQuaternion, TheBattlesRotationIsBitExact) {
    const Q rotation = Q::Euler(10, 200, -30);
    EXPECT_TRUE(rotation.Equals({-0x1.12fb0ep-2f, 0x1.e32e86p-1f, -0x1.3865f8p-5f, -0x1.83b3d8p-3f}));
    EXPECT_EQ(rotation * Float3(1, 2, 3), Float3(-0x1.6b274p+1f, 0x1.6280c8p-1f, -0x1.2b66b6p+1f));
}

TEST(XFQuaternion, EulerAnglesTurnAboutZThenXThenY) {
    EXPECT_TRUE(IsNear(Yaw(90) * kForward, {1, 0, 0}));
    EXPECT_TRUE(IsNear(Yaw(-45) * kForward, {-0.7071068f, 0, 0.7071067f}));

    // The rightmost factor turns first, so this is z, then x, then y. The axis of length 5 shows
    // that AngleAxis needs no unit vector, and the yaw reads back as -120, not 240.
    const Q rotation = Yaw(-120) * Q::AngleAxis(20, {5, 0, 0}) * Q::Euler(0, 0, 70);
    EXPECT_TRUE(IsNear(rotation.eulerAngles(), {20, -120, 70}, 1e-3f));
    EXPECT_EQ(rotation * Q::Inverse(rotation), Q::identity);
    EXPECT_NE(rotation, Q::identity);

    // A quarter turn of yaw, looking straight down and straight up.
    EXPECT_EQ(Q(0.5f, 0.5f, -0.5f, 0.5f).eulerAngles(), Float3(90, 90, 0));
    // At a pitch of 90 or -90, yaw and roll turn about the same line and the angles are not
    // unique, so the roll is given as 0 and the yaw takes the whole turn.
    EXPECT_EQ(Q(-0.5f, 0.5f, 0.5f, 0.5f).eulerAngles(), Float3(-90, 90, 0));
}

TEST(XFQuaternion, GivesBackItsAngleAndAxis) {
    float angle = 0;
    Float3 axis;
    Q::AngleAxis(100, {0, 3, 4}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 100, 1e-3);
    EXPECT_TRUE(IsNear(axis, {0, 0.6f, 0.8f}));
    // A rotation that turns nothing has no axis of its own; x is the agreed answer.
    Q::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(axis, Float3(1, 0, 0));
}

TEST(XFQuaternion, TurnsOneDirectionOntoAnother) {
    // The opposite pairs and the equal ones have a zero cross product, which gives no axis to turn
    // about. The lengths vary because only the direction may count.
    const Float3 directions[] = {{1, 0, 0}, {-2, 0, 0},   {0, 0, 1},  {0, 0, -1},
                                 {1, 2, 3}, {-1, -2, -3}, {4, -1, -5}};
    for (const Float3& to : directions) {
        for (const Float3& from : directions)
            EXPECT_TRUE(IsNear(Q::FromToRotation(from, to) * from.normalized(), to.normalized()));

        const Q look = Q::LookRotation(to);
        EXPECT_TRUE(IsNear(look * kForward, to.normalized()));
        // There is no roll: the right side stays level and the up side points upwards. A vertical
        // direction could not pass the second check, so the list holds none.
        EXPECT_NEAR((look * Float3(1, 0, 0)).y, 0, 1e-6);
        EXPECT_GT((look * Float3(0, 1, 0)).y, 0);
    }
    EXPECT_TRUE(Q::FromToRotation(kForward, kForward).Equals(Q::identity));
    EXPECT_TRUE(Q::LookRotation({}).Equals(Q::identity));
}

TEST(XFQuaternion, InterpolatesTheShorterWayRound) {
    EXPECT_NEAR(Q::Angle(Yaw(10), Yaw(300)), 70, 1e-3);
    // 240 degrees is -120 the shorter way, and a quarter of that is -30.
    EXPECT_EQ(Q::Slerp(Yaw(0), Yaw(240), 0.25f), Yaw(-30));
    // Slerp holds the fraction to 1, while UnclampedSlerp carries on past the end, to 120.
    EXPECT_EQ(Q::Slerp(Yaw(0), Yaw(60), 2), Yaw(60));
    EXPECT_EQ(Q::UnclampedSlerp(Yaw(0), Yaw(60), 2), Yaw(120));
    EXPECT_EQ(Q::Normalize(Q::Slerp(Yaw(0), Yaw(350), 0.5f)), Yaw(-5));
    EXPECT_EQ(Q::RotateTowards(Yaw(0), Yaw(90), 30), Yaw(30));
    EXPECT_EQ(Q::RotateTowards(Yaw(0), Yaw(90), 100), Yaw(90));
    EXPECT_EQ(Yaw(90).ToString(), "XFQuaternion (0.0, 0.7, 0.0, 0.7)");
}

TEST(XFMatrix4x4, MultipliesAndInverts) {
    const XFMatrix4x4 matrix{2, 4, -2, 6, 1, 3, 1, 2, 3, 5, -6, 11, -1, 0, 8, -5};
    // The values fill the matrix column by column, so its first row is 2, 1, 3, -1 and x is 2 + 10
    // + 300 - 1 = 311.
    EXPECT_EQ(matrix.MultiplyPoint3x4({1, 10, 100}), Float3(311, 534, -584));
    // A w of 0 leaves out the last column, hence 312 here instead of 311.
    EXPECT_EQ(matrix * Float4(1, 10, 100, 0), Float4(312, 534, -592, 1126));
    EXPECT_EQ((matrix * matrix).m10, 2 * 4 + 4 * 3 - 2 * 5 + 6 * 0);
    // As text, which compares to five decimals.
    EXPECT_EQ((matrix.inverse() * matrix).ToString(), XFMatrix4x4::identity.ToString());
    // A matrix without an inverse gives non-finite numbers and no exception, so a caller has to
    // check for itself.
    EXPECT_FALSE(std::isfinite(XFMatrix4x4::zero.inverse().m00));
    EXPECT_TRUE(
        matrix.ToString().starts_with("XFMatrix4x4\n 2.00000\t1.00000\t3.00000\t-1.00000\n4.00000\t"));
}

}  // namespace
}  // namespace Zorlo
