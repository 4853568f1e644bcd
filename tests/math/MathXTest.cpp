/*
 * Covers the general number helpers: conversion to whole numbers, rounding, flat distances,
 * comparisons, powers, angles, random ranges and number text. Many rows record a choice at a
 * border, such as what happens to NaN, an empty list, reversed limits or a value halfway between
 * two others. A change to one of these choices reaches the callers, so the exact values matter
 * more than the typical ones.
 */
#include <gmock/gmock.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "math/MathX.h"
#include "math/NumberText.h"
#include "math/XVector3.h"

namespace Zorlo {
namespace {

// About 0.0001 is added away from zero before the cut. In float, 2.9999 then reaches 3, but in
// double it stays just below and gives 2. FloorToInt follows the same rule, so -2.5 gives -2 and
// not -3.
TEST(MathX, FixToIntNudgesInTheArgumentsPrecisionAndTruncates) {
    const std::pair<float, int32_t> cases[] = {
        {2.99995f, 3}, {-2.99995f, -3}, {2.9999f, 3}, {2.99985f, 2},      {0.5f, 0},
        {-0.5f, 0},    {-2.5f, -2},     {NAN, 0},     {1e10f, INT32_MAX}, {-INFINITY, INT32_MIN},
    };
    for (const auto& [value, whole] : cases) {
        EXPECT_EQ(MathX::FixToInt(value), whole) << value;
        EXPECT_EQ(MathX::FloorToInt(value), whole) << value;
    }
    EXPECT_EQ(MathX::FixToInt(2.9999), 2);
    EXPECT_EQ(MathX::FixToLong(-9999999999.99995), -10'000'000'000);
    EXPECT_EQ(MathX::CeilToInt(1.2f), 2);
    EXPECT_EQ(MathX::CeilToInt(-1.2f), -1);
    EXPECT_EQ(MathX::AbsToInt(-2.99995f), 3);
}

TEST(MathX, RoundsHalvesToEven) {
    EXPECT_EQ(MathX::Round(2.5f), 2);
    EXPECT_EQ(MathX::Round(3.5f), 4);
    EXPECT_EQ(MathX::Round(-2.5f), -2);
    // The stored float decides: 0.0005f lies slightly above the half and goes up, while 1.0005f
    // lies slightly below and goes down.
    EXPECT_EQ(MathX::FixMilli(0.0005f), 0.001f);
    EXPECT_EQ(MathX::FixMilli(1.0005f), 1.0f);
    EXPECT_EQ(MathX::FixMilli(0.0015f), 0.002f);
    EXPECT_EQ(MathX::ConvertToEngineValueFromCM(-5), -0.05f);
    EXPECT_EQ(MathX::ConvertToEngineFloatValue(1500), 1.5f);
    // Scaling 1e300 by 10^15 would overflow a double, so the value has to come back unchanged.
    EXPECT_EQ(RoundDecimals(1e300, 15), 1e300);
    EXPECT_TRUE(std::isnan(MathX::FixMilli(NAN)));

    EXPECT_EQ(MathX::FixUInt(2.5f), 2u);
    EXPECT_EQ(MathX::FixUInt(-0.5f), 0u);
    EXPECT_EQ(MathX::FixUInt(NAN), 0u);
    // This rounds to -1, which an unsigned result cannot hold, while -0.5 rounds to 0 and passes.
    EXPECT_THROW(MathX::FixUInt(-0.51f), std::overflow_error);
    EXPECT_THROW(MathX::FixUInt(4294967296.0f), std::overflow_error);
}

TEST(MathX, FlatDistancesIgnoreHeightAndGiveMinusOneForTheSameSpot) {
    EXPECT_EQ(MathX::FlatDistance({1, 0, 2}, {301, 77, 402}), 500);
    // The result is -1 rather than 0, so a caller that compares distances must expect a negative
    // one.
    EXPECT_EQ(MathX::FlatDistance({1, 0, 2}, {1, 77, 2}), -1);
    // The sum of two squares of 100000 needs 64 bits.
    EXPECT_EQ(MathX::FlatSquareDistance({0, 5, 0}, {100000, 0, -100000}), 20'000'000'000);
    EXPECT_EQ(MathX::SqrDistance(XVector3::zero, MathX::UNDEFINE_POS), 999'998'000'001);
}

// An empty list gives 0 and NaN is passed over. With reversed limits Clamp returns the first one,
// here 5. Zero counts as positive for Sign, and IsZero includes 0.0001 itself.
TEST(MathX, Comparisons) {
    EXPECT_EQ(MathX::Max(std::vector<int32_t>{}), 0);
    EXPECT_EQ(MathX::Max(std::vector{-4, -2, -9}), -2);
    EXPECT_EQ(MathX::Min(std::vector{4.0f, NAN, 2.0f}), 2);
    EXPECT_EQ(MathX::Max(1.0f, NAN), 1);
    EXPECT_EQ(MathX::Clamp(0, 5, -5), 5);
    EXPECT_EQ(MathX::Clamp(9, 0, 5), 5);
    EXPECT_EQ(MathX::Sign(0), 1);
    EXPECT_EQ(MathX::Abs(INT32_MIN), INT32_MIN);
    EXPECT_TRUE(MathX::IsZero(-0.0001f));
    EXPECT_FALSE(MathX::IsZero(0.00011f));
    EXPECT_TRUE(MathX::IsNumber(7u));
    EXPECT_FALSE(MathX::IsNumber(int16_t{7}));
    EXPECT_FALSE(MathX::IsNumber({}));
}

TEST(MathX, PowersAndLogarithms) {
    const auto power = [](int64_t base, int64_t n) { return MathX::Pow(base, n); };
    EXPECT_EQ(power(3, 4), 81);
    EXPECT_EQ(power(-3, 5), -243);
    // A negative exponent gives 1, and 2^63 wraps to the smallest value.
    EXPECT_EQ(power(2, -1), 1);
    EXPECT_EQ(power(2, 63), INT64_MIN);
    EXPECT_EQ(MathX::Fast2Pow(21), 2097152);
    // The accepted exponents end at 30, the last power of two that fits in an int32_t.
    EXPECT_THROW(MathX::Fast2Pow(31), std::out_of_range);
    EXPECT_THROW(MathX::Fast2Pow(-1), std::out_of_range);
    EXPECT_EQ(MathX::Log(8.0f, 2.0f), 3);
    EXPECT_TRUE(std::isnan(MathX::Log(8.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(MathX::Log(8.0f, 0.0f)));
}

TEST(MathX, AnglesTakeTheShorterWay) {
    EXPECT_EQ(MathX::Repeat(-1, 3), 2);
    EXPECT_EQ(MathX::PingPong(4, 3), 2);
    EXPECT_EQ(MathX::DeltaAngle(10, 350), -20);
    // Exactly half a turn comes out positive, whichever way it was given.
    EXPECT_EQ(MathX::DeltaAngle(0, -180), 180);
    EXPECT_EQ(MathX::MoveTowardsAngle(10, 350, 15), -5);
    // The step of 25 is larger than the 20 degrees left, so it stops at the target, given as -10
    // rather than 350.
    EXPECT_EQ(MathX::MoveTowardsAngle(10, 350, 25), -10);
}

TEST(MathX, RandomNumbersFillTheirHalfOpenRange) {
    std::set<int32_t> wholes;
    std::set<float> floors;
    // A thousand draws make it practically certain that each of the three whole numbers turns up.
    // The sets are sorted, so the order of the draws does not matter.
    for (int32_t draw = 0; draw < 1000; ++draw) {
        wholes.insert(MathX::Random(-1, 2));
        floors.insert(MathX::Floor(MathX::Random(-2.0f, 0.0f)));
    }
    EXPECT_THAT(wholes, testing::ElementsAre(-1, 0, 1));
    EXPECT_THAT(floors, testing::ElementsAre(-2, -1));
    EXPECT_EQ(MathX::Random(5, 5), 5);
    EXPECT_THROW(MathX::Random(6, 5), std::invalid_argument);
}

TEST(MathX, NumbersAsText) {
    // FillZero divides and keeps up to two decimals without trailing zeros. A negative result that
    // rounds to zero loses its minus sign, and General keeps seven significant digits.
    const std::pair<std::string, const char*> cases[] = {
        {MathX::FillZero(150, 100), "1.5"},
        {MathX::FillZero(-5, 100), "-0.05"},
        {MathX::FillZero(2, 3), "0.67"},
        {MathX::FillZero(-1, 1000), "0"},
        {MathX::FillZero(-1, 0), "-Infinity"},
        {MathX::FillZero(0, 0), "NaN"},
        {NumberText::General(0.1f), "0.1"},
        {NumberText::General(0.00001f), "1E-05"},
        {NumberText::General(16777216.0f), "1.677722E+07"},
        {NumberText::Fixed(-0.01f, 1), "0.0"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace Zorlo
