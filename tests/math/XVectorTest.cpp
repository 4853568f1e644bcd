/*
 * Checks the whole-number vectors, which hold hundredths, beside XFVector3, which holds floats and
 * rounds them to hundredths. Tables of computed and expected vectors go through ExpectPairs, and
 * NormalizedInPlace lets a call that changes its object stand in such a table. The expected values
 * include truncation, 32-bit wrapping and early rounding, so a more accurate formula would fail
 * here.
 */
#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>

#include <stdexcept>

#include "math/XFQuaternion.h"
#include "math/XFVector3.h"
#include "math/XVector2.h"
#include "math/XVector3.h"

namespace Zorlo {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// Compares with Equals, not ==, because the two differ: Equals matches NaN with NaN, which one
// table relies on, and tells apart XVector2 values that == takes as the same. Rows count from 1 in
// the failure text.
template <class Vector>
void ExpectPairs(std::initializer_list<std::pair<Vector, Vector>> cases) {
    int32_t row = 0;
    for (const auto& [result, expected] : cases) {
        ++row;
        EXPECT_TRUE(result.Equals(expected)) << "row " << row << ": " << result.ToString();
    }
}

// Takes its argument by value, so Normalize changes only the copy.
template <class Vector>
Vector NormalizedInPlace(Vector vector) {
    vector.Normalize();
    return vector;
}

TEST(XVector3, CrossesToAndFromTheEnginesTypes) {
    // Engine units are scaled by 100 and then cut: 2.675 becomes 267, not 268. CreateXVector3
    // takes hundredths as they are; there 1.5 gives 1, yet -2.99995 gives -3, so it does more than
    // cut. Going through XVector2 loses y, since that type keeps only x and z.
    ExpectPairs<XVector3>({
        {XVector3(glm::vec3(0.015f, -0.015f, 1.005f)), {1, -1, 100}},
        {XVector3(glm::vec3(0.1f, 2.675f, 0)), {10, 267, 0}},
        {XVector3::CreateXVector3(1.5f, -2.99995f, 300.0f), {1, -3, 300}},
        {XVector3(XVector2(XVector3(10, 20, 30))), {10, 0, 30}},
        {XFVector3(XVector3(150, -20, 7)).ToXVector3(), {150, -20, 7}},
    });

    const glm::vec3 position = XVector3(123, -5, 0).ToEngineVector3();
    const glm::vec2 ground = XVector2(150, -7).ToEngineVector2();
    const glm::quat rotation = XFQuaternion(1, 2, 3, 4).ToEngineQuaternion();
    EXPECT_EQ(position, glm::vec3(1.23f, -0.05f, 0));
    EXPECT_EQ(ground, glm::vec2(1.5f, -0.07f));
    // XFQuaternion takes w last, whereas this glm constructor takes it first.
    EXPECT_EQ(rotation, glm::quat(4, 1, 2, 3));
    EXPECT_TRUE(XFQuaternion(rotation).Equals({1, 2, 3, 4}));
    // A vector made from an engine vector keeps its digits; 0.123 is not rounded to 0.12.
    EXPECT_EQ(XFVector3(glm::vec3(0.123f)).x, 0.123f);
    static_assert(!std::is_convertible_v<Float3, XFVector3>, "it would round on the quiet");
}

TEST(XVector3, CrossesToAndFromAMessage) {
    // The conversions are templates that need only these accessor names, so a plain struct can
    // take the place of a generated message.
    struct Message {
        int32_t x() const { return fields[0]; }
        int32_t y() const { return fields[1]; }
        int32_t z() const { return fields[2]; }
        void set_x(int32_t value) { fields[0] = value; }
        void set_y(int32_t value) { fields[1] = value; }
        void set_z(int32_t value) { fields[2] = value; }
        std::array<int32_t, 3> fields;
    };
    EXPECT_THAT(XVector3(1, -2, 3).ToPTVector3<Message>().fields, testing::ElementsAre(1, -2, 3));
    EXPECT_EQ(XVector3(Message{{4, 5, -6}}), XVector3(4, 5, -6));
}

TEST(XVector3, ArithmeticTruncatesAndNeverTraps) {
    // Products and quotients are cut towards zero, so 1.5 and -1.5 become 1 and -1. A whole
    // divisor of 0 gives zeros, while 0.0f gives infinities held to the int limits and NaN turned
    // into 0. INT32_MIN / -1 does not fit an int and stays INT32_MIN. XVector3::one is one
    // hundredth on each axis, so adding 0.29 gives 30. The % operator is the cross product, and
    // Lerp holds its fraction to 1.
    ExpectPairs<XVector3>({
        {XVector3(100, 250, -150) * 0.5f, {50, 125, -75}},
        {XVector3(3, -3, 0) * 0.5f, {1, -1, 0}},
        {XVector3(7, -7, 0) / 2, {3, -3, 0}},
        {XVector3(7, -7, 1) / 0, {0, 0, 0}},
        {XVector3(INT32_MIN, 7, 0) / -1, {INT32_MIN, -7, 0}},
        {XVector3(7, -7, 0) / 0.0f, {INT32_MAX, INT32_MIN, 0}},
        {XVector3::one + XFVector3(0.29f, -1, 0), {30, -99, 1}},
        {XVector3(1, 2, 3) % XVector3(4, 5, 6), {-3, 6, -3}},
        {XVector3::Lerp({0, 10, 0}, {10, 0, -10}, 0.25f), {2, 7, -2}},
        {XVector3::Lerp({0, 10, 0}, {10, 0, -10}, 2), {10, 0, -10}},
        {XVector3::Project({30, 40, 0}, {2, 0, 0}), {30, 0, 0}},
        {XVector3::Project({30, 40, 0}, XVector3::zero), {0, 0, 0}},
        {XVector3::ProjectOnPlane({30, 40, 0}, XVector3::up), {30, 0, 0}},
        {XVector3::Reflect({30, -40, 0}, XVector3::up), {30, 40, 0}},
    });
}

TEST(XVector3, Measures) {
    EXPECT_EQ(XVector3::Distance({}, {300, 400, 0}), 500);
    // The true length is 1.73; distances are cut to whole hundredths.
    EXPECT_EQ(XVector3::Distance({}, XVector3::one), 1);
    // 4232.99988, which reaches 4233 only by being narrowed to float first.
    EXPECT_EQ(XVector3::Distance({}, {4232, 0, 92}), 4233);
    EXPECT_EQ(XVector3::Angle({100, 0, 0}, {0, 0, 500}), 90);
    EXPECT_EQ(XVector3::Angle({100, 0, 0}, {100, 0, 100}), 44);  // The cosine rounds to 0.71.
    // 65536 squared is 2 to the power 32, which wraps to 0 in the x term. The z term on the next
    // line keeps its full value, so the terms are not interchangeable.
    EXPECT_EQ(XVector3::Dot({65536, 0, 0}, {65536, 0, 0}), 0);
    EXPECT_EQ(XVector3::Dot({0, 0, 65536}, {0, 0, 65536}), 0x1p32f);
    // The hash is x ^ (y << 2) ^ (z >> 2): 2 << 2 is 8, and -8 >> 2 is -2.
    EXPECT_EQ(XVector3(1, 2, -8).GetHashCode(), 1 ^ 8 ^ -2);
}

TEST(XVector3, KeepsTheOdditiesThatBattleResultsDependOn) {
    // A unit vector has length 100 here. 70.71 goes up to 71, yet -0.7 goes to 0, so negative
    // parts are not rounded to the nearest. ClampMagnitude multiplies that direction by the limit:
    // 60 * 100 = 6000. The MoveTowards results fit a whole-number division made before the step is
    // applied: 1000 / 1000 is 1, but 1000 / 1414 is 0, so the diagonal move stays where it is. A
    // target within the step is returned itself.
    ExpectPairs<XVector3>({
        {NormalizedInPlace(XVector3(1, 0, 0)), {100, 0, 0}},
        {NormalizedInPlace(XVector3(300, 0, 400)), {60, 0, 80}},
        {NormalizedInPlace(XVector3(1, 1, 0)), {71, 71, 0}},
        {NormalizedInPlace(XVector3(-7, 2, 1000)), {0, 0, 100}},
        {NormalizedInPlace(XVector3::zero), {0, 0, 0}},
        {XVector3::ClampMagnitude({300, 0, 400}, 100), {6000, 0, 8000}},
        {XVector3::ClampMagnitude({300, 0, 400}, 500), {300, 0, 400}},
        {XVector3::MoveTowards({}, {1000, 0, 0}, 100), {100, 0, 0}},
        {XVector3::MoveTowards({}, {1000, 0, 1000}, 100), {0, 0, 0}},
        {XVector3::MoveTowards({}, {300, 0, 400}, 500), {300, 0, 400}},
    });
}

TEST(XVector2, WorksOnTheGroundPlane) {
    // Of an XFVector3 only x and z count, as hundredths: 10 + 100 and 10 - 200, with the 5
    // ignored. Unlike XVector3, a normalized vector has length 1, not 100, and the very short (1,
    // 0) becomes zero.
    ExpectPairs<XVector2>({
        {XVector2(10, 10) + XFVector3(1, 5, -2), {110, -190}},
        {XVector2(10, 10) - XFVector3(1, 5, -2), {-90, 210}},
        {XVector2(7, -7) / 0, {0, 0}},
        {NormalizedInPlace(XVector2(0, -50)), {0, -1}},
        {NormalizedInPlace(XVector2(1, 0)), {0, 0}},
        {XVector2::ClampMagnitude({300, 400}, 100), {6000, 8000}},
        {XVector2::MoveTowards({5, 0}, {5, -1000}, 100), {5, -100}},
        {XVector2::Reflect({30, -40}, XVector2::up), {30, 40}},
    });
    EXPECT_EQ(XVector2::Distance({1, 1}, {301, 401}), 500);
    EXPECT_FLOAT_EQ(XVector2::Angle({100, 0}, {-300, 0}), 180);

    // 46340 squared is 2147395600 and fits an int; 46341 squared is 2147488281 and does not. From
    // there on == takes the vector as equal to zero, and only Equals still tells them apart.
    EXPECT_NE(XVector2(46340, 0), XVector2::zero);
    EXPECT_EQ(XVector2(46341, 0), XVector2::zero);
    EXPECT_FALSE(XVector2(46341, 0).Equals(XVector2::zero));
}

TEST(XFVector3, RoundsToHundredthsWithAnUpwardNudge) {
    // Halves go up, towards positive infinity, so 0.125 and -0.125 become 0.13 and -0.12. The
    // nudge also lifts 0.014999 to 0.02, but leaves 0.024999 at 0.02. Infinity passes through.
    const std::pair<float, float> cases[] = {
        {0.125f, 0.13f}, {-0.125f, -0.12f},  {0.015f, 0.02f},    {-0.015f, -0.01f},    {0.005f, 0.01f},
        {0.0049f, 0},    {0.024999f, 0.02f}, {0.014999f, 0.02f}, {INFINITY, INFINITY},
    };
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(XFVector3::FloatTransform(value), rounded) << value;
}

TEST(XFVector3, RoundsAtEveryStep) {
    // Building from a Float3 skips the rounding, which lets the rows below tell a returned input
    // from a recomputed one.
    const XFVector3 unrounded(Float3(0.123f, 0, 0));
    XFVector3 indexed;
    indexed.SetComponent(2, 0.125f);
    // Rounding between steps shows in the results: one / 3 * 3 is 0.33 * 3 = 0.99, and the
    // diagonal move is 0.71 * 10 = 7.1. The move towards 0.123 arrives with a step of 0.12, as the
    // distance is rounded too, and returns the target with its digits. Projecting onto zero gives
    // NaN, where XVector3 gives zeros.
    ExpectPairs<XFVector3>({
        {indexed, {0, 0, 0.13f}},
        {XFVector3(Float3(0.004f, 0, 0)).normalized(), {0, 0, 0}},
        {XFVector3(1, 1, 0).normalized(), {0.71f, 0.71f, 0}},
        {XFVector3::one / 3 * 3, {0.99f, 0.99f, 0.99f}},
        {XFVector3::Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3}},
        {XFVector3::Lerp({1, 0, 0}, {2, 4, -4}, 0.25f), {1.25f, 1, -1}},
        {XFVector3::MoveTowards({}, unrounded, 0.12f), unrounded},
        {XFVector3::MoveTowards({}, {10, 0, 10}, 10), {7.1f, 0, 7.1f}},
        {XFVector3::ClampMagnitude({3, 0, 4}, 2), {1.2f, 0, 1.6f}},
        {XFVector3::ClampMagnitude(unrounded, 2), unrounded},
        {XFVector3::ProjectOnPlane({3, 4, 0}, {0, 2, 0}), {3, 0, 0}},
        {XFVector3::Project({3, 4, 0}, XFVector3::zero), {NAN, NAN, NAN}},
        {XFVector3::Reflect({3, -4, 0}, XFVector3::up), {3, 4, 0}},
    });
    // The cosine is rounded to 0.71 before the angle is taken, so this is not 45.
    EXPECT_EQ(XFVector3::Angle({1, 0, 0}, {1, 1, 0}), 44.77f);
    EXPECT_NE(XFVector3(0.1f, 0, 0), XFVector3(Float3(0.1000001f, 0, 0)));
    EXPECT_NE(XFVector3(NAN, 0, 0), XFVector3(NAN, 0, 0));
    // Values that count as equal must hash alike, so the sign of a zero or of a NaN may not reach
    // the hash.
    EXPECT_EQ(XFVector3(Float3(NAN, -0.0f, 1)).GetHashCode(), XFVector3(Float3(-NAN, 0, 1)).GetHashCode());
}

TEST(XVector, IndexesAreChecked) {
    XVector3 vector(1, 2, 3);
    vector[2] = vector[1];
    EXPECT_EQ(vector, XVector3(1, 2, 2));

    // The exception type and the whole text must match. The calls below sit in lambdas so that the
    // matcher can run them and catch what they throw.
    const auto refuses = [](const char* text) { return ThrowsMessage<std::out_of_range>(StrEq(text)); };
    EXPECT_THAT([&] { vector[-1] = 0; }, refuses("Invalid XDVector3 index!"));
    EXPECT_THAT([] { return XFVector3::one[3]; }, refuses("Invalid XDVector3 index!"));
    EXPECT_THAT([] { return XVector2::one[2]; }, refuses("Invalid XVector2 index!"));
    EXPECT_THAT([] { return XFQuaternion::identity[4]; }, refuses("Invalid Quaternion index!"));
}

TEST(XVector, Text) {
    // XVector3 text ends in a space. XVector2 writes the hundredths left over without a leading
    // zero, so 105 reads 1.5 and -150 reads -1.50; ToOriString gives the stored numbers. XFVector3
    // rounds -0.004 to a plain 0, without a sign.
    EXPECT_EQ(XVector3(150, -5, 200).ToString(), "XVector3(1.5, -0.05, 2) ");
    EXPECT_EQ(XVector2(105, -5).ToString(), "XVector2(1.5, -0.5)");
    EXPECT_EQ(XVector2(-150, 0).ToString(), "XVector2(-1.50, 0.0)");
    EXPECT_EQ(XVector2(-150, 0).ToOriString(), "XVector2(-150, 0)");
    EXPECT_EQ(XFVector3(0.1f, -0.004f, 2).ToString(), "XFVector3(0.1, 0, 2)");
}

}  // namespace
}  // namespace Zorlo
