/// The numeric toolbox. Above all it holds FixToInt, the one way in which battle code leaves floating
/// point.
#pragma once

#include <any>
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "math/Rounding.h"
#include "math/SaturatingCast.h"

namespace Zorlo {

struct XVector3;

class MathX {
    // It comes first because clang cannot evaluate, in a constant, a template that is defined after its use.
    template <std::floating_point Float>
    static constexpr Float Nudged(Float value) {
        return value + static_cast<Float>(value < 0 ? NE_EPSINON : EPSINON);
    }

public:
    MathX() = delete;

    static constexpr float PI = 3.1415927f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -Infinity;
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;
    static constexpr float EPSINON = 0.0001f;
    static constexpr float NE_EPSINON = -EPSINON;
    /// Zero, so projecting on a zero normal divides by zero.
    static constexpr float Epsilon = 0;

    /// Entry n is 2^n.
    static constexpr std::array<int32_t, 31> FAST_POW = [] {
        std::array<int32_t, 31> powers{};
        for (size_t n = 0; n < powers.size(); ++n)
            powers[n] = 1 << n;
        return powers;
    }();

    /// "No position": the same value as XVector3::undefined.
    static const XVector3 UNDEFINE_POS;

    // To integers. These saturate, and NaN gives 0.

    /// Moves the value 0.0001 away from zero, in its own precision, then truncates. Peers hash the result,
    /// so the nudge has to stay.
    static constexpr int32_t FixToInt(float value) { return SaturatingCast<int32_t>(Nudged(value)); }
    static constexpr int32_t FixToInt(double value) { return SaturatingCast<int32_t>(Nudged(value)); }
    static constexpr int64_t FixToLong(double value) { return SaturatingCast<int64_t>(Nudged(value)); }
    /// Despite its name this truncates: -2.5 gives -2.
    static constexpr int32_t FloorToInt(float value) { return FixToInt(value); }
    static int32_t CeilToInt(float value) { return FixToInt(Ceil(value)); }
    static constexpr int32_t AbsToInt(float value) { return Abs(FixToInt(value)); }
    /// Rounds halves to even. Throws std::overflow_error when the result does not fit.
    static uint32_t FixUInt(float value);
    static constexpr int32_t Long2Int(int64_t value) { return static_cast<int32_t>(value); }

    // Rounding, with halves to even.

    static constexpr float Round(float value) {
        return static_cast<float>(RoundDecimals(static_cast<double>(value), 0));
    }
    /// To 3 decimals.
    static constexpr float FixMilli(double value) { return static_cast<float>(RoundDecimals(value, 3)); }
    static constexpr float FixMilli(float value) { return FixMilli(static_cast<double>(value)); }
    /// The quotient as text, to at most 2 decimals. Despite the name, trailing zeros are dropped.
    static std::string FillZero(int32_t numerator, int32_t denominator);

    // Units.

    static constexpr int32_t ConvertToCMFromMetre(float metres) { return FixToInt(metres * 100); }
    static constexpr float ConvertToEngineValueFromCM(int32_t centimetres) {
        return FixMilli(static_cast<float>(centimetres) / 100);
    }
    static constexpr float ConvertToEngineFloatValue(int32_t thousandths) {
        return FixMilli(static_cast<float>(thousandths) / 1000);
    }

    // Distances in centimetres; "flat" ignores the height. The squared ones are defined in XVector3.h.

    static constexpr int64_t SqrDistance(const XVector3& a, const XVector3& b);
    static constexpr int64_t FlatSquareDistance(const XVector3& a, const XVector3& b);
    /// -1, not 0, for two points above each other.
    static int32_t FlatDistance(const XVector3& a, const XVector3& b);

    // Comparisons. The order of the operands decides what a NaN gives.

    static constexpr int32_t Max(int32_t a, int32_t b) { return b < a ? a : b; }
    static constexpr int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a <= b ? b : a; }
    static constexpr float Min(float a, float b) { return a >= b ? b : a; }
    /// 0 when there are no values.
    static int32_t Max(std::span<const int32_t> values);
    static int32_t Min(std::span<const int32_t> values);
    static float Max(std::span<const float> values);
    static float Min(std::span<const float> values);

    /// When the limits cross, the lower one is tried first.
    static constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
        return value < min ? min : Min(value, max);
    }
    static constexpr float Clamp(float value, float min, float max) {
        if (value < min)
            return min;
        return value > max ? max : value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// The smallest integer stays as it is.
    static constexpr int32_t Abs(int32_t value) { return value < 0 ? -value : value; }
    static float Abs(float value) { return std::fabs(value); }
    /// 1 for zero too.
    static constexpr int32_t Sign(int32_t value) { return value < 0 ? -1 : 1; }
    static constexpr float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }
    static constexpr bool IsZero(float value) { return NE_EPSINON <= value && value <= EPSINON; }
    /// Whether it holds an int32_t, uint32_t, int64_t, float or double.
    static bool IsNumber(const std::any& value);

    // Integers.

    /// Toward zero, and never traps: a zero divisor gives 0, and the smallest integer over -1 wraps.
    static constexpr int32_t DivideOrZero(int32_t dividend, int32_t divisor) {
        if (divisor == 0)
            return 0;
        return divisor == -1 ? -dividend : dividend / divisor;
    }
    /// Wraps. A power below 1 gives 1.
    static int64_t Pow(int64_t base, int64_t power);
    /// Throws std::out_of_range unless n is 0 to 30.
    static constexpr int32_t Fast2Pow(int32_t n) { return FAST_POW.at(static_cast<size_t>(n)); }

    // Single precision.

    static float Sqrt(float value) { return std::sqrt(value); }
    static float Ceil(float value) { return std::ceil(value); }
    static float Floor(float value) { return std::floor(value); }
    static float Repeat(float t, float length) { return t - Floor(t / length) * length; }
    static float PingPong(float t, float length) { return length - Abs(Repeat(t, length + length) - length); }
    static float MoveTowards(float current, float target, float maxDelta);
    /// The shorter way round, in degrees.
    static float DeltaAngle(float current, float target);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Computed in double precision and narrowed.

    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    static float Asin(float sine);
    static float Acos(float cosine);
    static float Atan(float tangent);
    static float Atan2(float y, float x);
    static float Exp(float power);
    static float Pow(float base, float power);
    static float Log(float value);
    static float Log(float value, float base);
    static float Log10(float value);

    // Seeded anew on each run, so for presentation only: battle state draws from the battle's generator.

    /// In [0, 1).
    static float Random();
    /// In [min, max), or min when they are equal. Throws std::invalid_argument when min > max.
    static int32_t Random(int32_t min, int32_t max);
    static float Random(float min, float max) { return (max - min) * Random() + min; }
};

}  // namespace Zorlo
