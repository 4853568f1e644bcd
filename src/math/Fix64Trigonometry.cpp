/*
 * Computes sine, cosine and tangent from tables of the first quarter turn, and the arctangent from
 * a formula without a table. ClampSinValue folds an angle into that quarter and reports two flips:
 * one has the table read from its end, the other negates the result. FastSin takes a single entry,
 * while Sin and Tan blend two through Interpolate. The cosines shift their angle and go through
 * the sines.
 */
#include <algorithm>
#include <stdexcept>

#include "math/Fix64.h"

namespace Zorlo {
namespace {

constexpr int32_t kLastEntry = Fix64::LUT_SIZE - 1;

/// FastSin takes a table step to be 2^15 raw units, which is a hair less than it is.
constexpr int32_t kStepShift = 15;

/// The angle whose sine is the cosine of x. It is shifted toward zero, so it cannot overflow.
Fix64 CosineAsSine(Fix64 x) {
    const int64_t shift = x > 0 ? -(Fix64::PI + Fix64::PI_OVER_2) : Fix64::PI_OVER_2;
    return Fix64::FromRaw(x.RawValue() + shift);
}

Fix64 EntryAt(std::span<const int64_t> table, int32_t index, bool backwards) {
    if (index < 0 || index > kLastEntry)
        throw std::out_of_range("The angle lies outside the lookup table.");
    return Fix64::FromRaw(table[static_cast<size_t>(backwards ? kLastEntry - index : index)]);
}

/// Reads a rising table at a raw angle of the first quarter turn.
Fix64 Interpolate(std::span<const int64_t> table, int64_t angle, bool backwards) {
    const Fix64 position = Fix64::FastMul(Fix64::FromRaw(angle), Fix64::LutInterval);
    const Fix64 index = Fix64::Round(position);
    const Fix64 offset = Fix64::FastSub(position, index);

    const Fix64 nearest = EntryAt(table, index.ToInt(), backwards);
    const Fix64 neighbour = EntryAt(table, index.ToInt() + Fix64::Sign(offset), backwards);
    const Fix64 delta = Fix64::FastMul(offset, Fix64::FastAbs(Fix64::FastSub(nearest, neighbour)));
    return backwards ? Fix64::FastSub(nearest, delta) : Fix64::FastAdd(nearest, delta);
}

}  // namespace

int64_t Fix64::ClampSinValue(int64_t angle, bool& flipHorizontal, bool& flipVertical) {
    // The remainder takes the sign of the angle, so a negative one is lifted by a full turn.
    const int64_t inTurn = angle % PI_TIMES_2 + (angle < 0 ? PI_TIMES_2 : 0);
    const int64_t inHalfTurn = inTurn % PI;
    flipVertical = inTurn >= PI;
    flipHorizontal = inHalfTurn >= PI_OVER_2;
    // For 300 degrees the half turn leaves 120, so both flips are set and 30 is returned. Read
    // from the end that is the sine of 60, and negated it is the sine of 300.
    return flipHorizontal ? inHalfTurn - PI_OVER_2 : inHalfTurn;
}

Fix64 Fix64::FastSin(Fix64 x) {
    bool flipHorizontal = false;
    bool flipVertical = false;
    const int64_t angle = ClampSinValue(x.m_rawValue, flipHorizontal, flipVertical);
    // The shift divides by slightly less than a true step, so close to the quarter turn the index
    // could pass the last entry without this cap.
    const int32_t index = std::min(static_cast<int32_t>(angle >> kStepShift), kLastEntry);
    const Fix64 value = EntryAt(SinLut(), index, flipHorizontal);
    return flipVertical ? -value : value;
}

Fix64 Fix64::FastCos(Fix64 x) { return FastSin(CosineAsSine(x)); }

Fix64 Fix64::Sin(Fix64 x) {
    bool flipHorizontal = false;
    bool flipVertical = false;
    const int64_t angle = ClampSinValue(x.m_rawValue, flipHorizontal, flipVertical);
    const Fix64 value = Interpolate(SinLut(), angle, flipHorizontal);
    return flipVertical ? -value : value;
}

Fix64 Fix64::Cos(Fix64 x) { return Sin(CosineAsSine(x)); }

Fix64 Fix64::Tan(Fix64 x) {
    const int64_t inHalfTurn = Abs(x % Pi).m_rawValue;
    const bool isPastPole = inHalfTurn > PI_OVER_2;
    const Fix64 value = Interpolate(TanLut(), isPastPole ? PI - inHalfTurn : inHalfTurn, false);
    // The sign changes when exactly one of the two holds: 120 degrees gives minus the tangent of
    // 60, and -120 gives plus.
    return (x < 0) != isPastPole ? -value : value;
}

Fix64 Fix64::Atan2(Fix64 y, Fix64 x) {
    // atan z is close to z / (1 + 0.28 z^2) for |z| < 1.
    constexpr Fix64 kCoefficient = FromRaw(1202590842);

    if (x == 0)
        return PiOver2 * Sign(y);

    const Fix64 z = y / x;
    const Fix64 denominator = One + kCoefficient * z * z;
    if (denominator == MaxValue)
        return y < 0 ? -PiOver2 : PiOver2;

    if (Abs(z) < One) {
        const Fix64 angle = z / denominator;
        if (x > 0)
            return angle;
        return y < 0 ? angle - Pi : angle + Pi;
    }
    // For steep slopes the reciprocal form is used. With y = 1 and x = -1, z is -1 and the angle
    // is 1.571 + 1 / 1.28 = 2.352, near three quarters of pi.
    const Fix64 angle = PiOver2 - z / (z * z + kCoefficient);
    return y < 0 ? angle - Pi : angle;
}

}  // namespace Zorlo
