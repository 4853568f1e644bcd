/*
 * Checks the whole-number quantities for angle, speed and fraction: how they round on the way in,
 * truncate on the way out, and answer a zero divisor without failing.
 */
#include <gmock/gmock.h>

#include "math/XAngle.h"
#include "math/XFraction.h"
#include "math/XSpeed.h"

namespace Zorlo {
namespace {

TEST(XAngle, RoundsToHundredthsOfARadianAndTruncatesDegrees) {
    // 90 degrees is 157.08 hundredths of a radian, kept as 157, which reads back as 89.95 and is
    // cut to 89. 45 degrees is 78.54, rounded up to 79, and so survives the trip.
    const std::tuple<float, int32_t, int32_t> cases[] = {
        {90, 157, 89}, {-90, -157, -89}, {45, 79, 45}, {180, 314, 179}};
    for (const auto& [degrees, radian, readBack] : cases) {
        const XAngle angle = XAngle::CreateXAngleFromEngineDegree(degrees);
        EXPECT_EQ(angle.radian(), radian);
        EXPECT_EQ(angle.degree(), readBack);
    }
    EXPECT_EQ(XAngle::CreateXAngleFromXDegree(9000).radian(), 157);
    // An XDegree is a hundredth of a degree, so the same loss shows as 8995 instead of 9000.
    EXPECT_EQ(XAngle(157).ToXDegree(), 8995);
    EXPECT_EQ(XAngle(157).ToEngineRadian(), 1.57f);
    EXPECT_EQ(XAngle(100).ToString(), "XAngle(57.29578)");
    EXPECT_EQ(XAngle(100).ToString("F2"), "XAngle(100,True)");
}

TEST(XAngle, Arithmetic) {
    // Halves go to the even neighbour: 10.5 becomes 10 and 7.5 becomes 8. Division by a whole
    // number truncates instead, so -3.5 becomes -3.
    EXPECT_EQ((XAngle(7) * 1.5f).radian(), 10);
    EXPECT_EQ((XAngle(5) * 1.5f).radian(), 8);
    EXPECT_EQ((XAngle(-7) / 2).radian(), -3);
    EXPECT_EQ(XAngle(7) / 0, XAngle::zero);
    EXPECT_EQ(XAngle(7) / XAngle(), XAngle());
}

TEST(XSpeed, CombinesOnlyWithItsOwnType) {
    const XSpeed turn(XSpeedType::ANGLE_PER_SECOND, 1500);
    const XSpeed walk(XSpeedType::CM_PER_SECOND, 1500);
    // Speeds are held in thousandths: 4500 - 750 = 3750, which is 3.75.
    EXPECT_EQ((turn * 3 - turn * 0.5f).ToEngineSpeed(), 3.75f);
    // Dividing by zero gives zero but keeps the type, which counts in comparisons.
    EXPECT_EQ(turn / 0, XSpeed(XSpeedType::ANGLE_PER_SECOND, 0));
    EXPECT_NE(turn, walk);
    EXPECT_THAT([&] { return turn - walk; }, testing::ThrowsMessage<std::invalid_argument>(testing::StrEq(
                                                 "XSpeed operator + error,speedType is different")));
}

TEST(XFraction, KeepsItsDenominatorPositive) {
    EXPECT_EQ(XFraction(3, -4).ToString(), "-3/4");
    EXPECT_EQ(XFraction(1, 0).ToString(), "1/1");
    EXPECT_EQ(XFraction(0.5f).ToString(), "5000/10000");
    // Moving the sign to the numerator turns INT32_MIN into 2147483648, which needs more than 32
    // bits.
    EXPECT_EQ(XFraction(INT32_MIN, -1).numerator(), 2147483648);
    EXPECT_EQ(XFraction(1 << 30, INT32_MIN).valueFloat(), -0.5f);
    EXPECT_EQ(XFraction(7, -2).valueInt(), -3);
}

}  // namespace
}  // namespace Zorlo
