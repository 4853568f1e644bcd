/// The battle's number: signed fixed point with 32 whole and 32 fractional bits. Peers hash what is
/// computed with it, so the rounding of every operation is part of the protocol.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "math/Rounding.h"
#include "math/SaturatingCast.h"

namespace Zorlo {

class Fix64 {
public:
    static constexpr int32_t NUM_BITS = 64;
    static constexpr int32_t Fix64AL_PLACES = 32;

    // Raw values.
    static constexpr int64_t ONE = int64_t{1} << Fix64AL_PLACES;
    static constexpr int64_t MAX_VALUE = std::numeric_limits<int64_t>::max();
    static constexpr int64_t MIN_VALUE = std::numeric_limits<int64_t>::min();
    static constexpr int64_t PI = 13493037704;
    static constexpr int64_t PI_OVER_2 = 6746518852;
    static constexpr int64_t PI_TIMES_2 = 26986075409;

    /// The entries of each table, which covers a quarter turn.
    static constexpr int32_t LUT_SIZE = 205887;
    /// The step from one value to the next.
    static constexpr double Precision = 0x1p-32;

    static const Fix64 Zero, One, Half, Ten, Hundred;
    static const Fix64 MaxValue, MinValue, PositiveInfinity;
    static const Fix64 Pi, PiOver2, PiTimes2, PiInv, PiOver2Inv;
    /// Table entries per radian.
    static const Fix64 LutInterval;

    // The constructors take their exact types only. A double is not rounded as a float is, and a 64-bit
    // integer might be a raw value or a whole one, so those have to be asked for by name.

    constexpr Fix64() = default;
    constexpr Fix64(std::same_as<int32_t> auto whole) : m_rawValue(whole * ONE) {}
    /// Rounds to 4 decimals and narrows to float again, so 0.1f is a little more than One / Ten.
    constexpr explicit Fix64(std::same_as<float> auto value) : Fix64(FromFloat(value)) {}

    static constexpr Fix64 FromRaw(int64_t raw) {
        Fix64 value;
        value.m_rawValue = raw;
        return value;
    }
    /// A whole number; wraps when it does not fit.
    static constexpr Fix64 FromLong(int64_t whole) { return FromRaw(whole * ONE); }
    /// Truncates and saturates; NaN gives 0.
    static constexpr Fix64 FromDouble(double value) { return FromRaw(SaturatingCast<int64_t>(value * ONE)); }
    /// A config table's decimal, numerator / 10^decimals. It passes through single precision.
    static constexpr Fix64 FromNumerator(int32_t numerator, int32_t decimals) {
        return FromDouble(static_cast<double>(DecimalToFloat(numerator, decimals)));
    }

    constexpr int64_t RawValue() const { return m_rawValue; }
    /// Toward zero.
    constexpr int32_t ToInt() const { return static_cast<int32_t>(m_rawValue / ONE); }
    /// Toward negative infinity, unlike ToInt.
    constexpr int64_t ToLong() const { return m_rawValue >> Fix64AL_PLACES; }
    constexpr float ToFloat() const { return static_cast<float>(m_rawValue) * static_cast<float>(Precision); }
    constexpr double ToDouble() const { return static_cast<double>(m_rawValue) * Precision; }
    /// Plain decimal notation with at most 28 places and no trailing zeros.
    std::string ToString() const;

    friend constexpr auto operator<=>(Fix64, Fix64) = default;
    constexpr bool Equals(Fix64 other) const { return *this == other; }
    constexpr int32_t CompareTo(Fix64 other) const { return (*this > other) - (*this < other); }
    constexpr int32_t GetHashCode() const { return static_cast<int32_t>(m_rawValue ^ (m_rawValue >> 32)); }

    // Arithmetic saturates.

    friend constexpr Fix64 operator+(Fix64 x, Fix64 y) {
        int64_t sum = 0;
        if (__builtin_add_overflow(x.m_rawValue, y.m_rawValue, &sum)) [[unlikely]]
            return Limit(x.m_rawValue < 0);
        return FromRaw(sum);
    }

    friend constexpr Fix64 operator-(Fix64 x, Fix64 y) {
        int64_t difference = 0;
        if (__builtin_sub_overflow(x.m_rawValue, y.m_rawValue, &difference)) [[unlikely]]
            return Limit(x.m_rawValue < 0);
        return FromRaw(difference);
    }

    friend constexpr Fix64 operator-(Fix64 x) { return Fix64() - x; }

    /// Rounds toward negative infinity.
    friend constexpr Fix64 operator*(Fix64 x, Fix64 y) {
        const __int128 product = static_cast<__int128>(x.m_rawValue) * y.m_rawValue;
        const auto top = static_cast<int64_t>(product >> NUM_BITS);
        if (top != static_cast<int32_t>(top)) [[unlikely]]
            return Limit(top < 0);
        return FromRaw(static_cast<int64_t>(product >> Fix64AL_PLACES));
    }

    /// Rounds to nearest, halves away from zero. Throws std::domain_error on a zero divisor.
    friend constexpr Fix64 operator/(Fix64 x, Fix64 y) {
        if (y.m_rawValue == 0) [[unlikely]]
            ThrowDivideByZero();
        const bool negative = (x.m_rawValue ^ y.m_rawValue) < 0;
        const uint64_t divisor = y.Magnitude();
        const auto dividend = static_cast<unsigned __int128>(x.Magnitude()) << Fix64AL_PLACES;
        const auto quotient = (dividend + divisor / 2) / divisor;
        if (quotient > MAX_VALUE) [[unlikely]]
            return Limit(negative);
        const auto raw = static_cast<int64_t>(quotient);
        return FromRaw(negative ? -raw : raw);
    }

    /// Has the sign of x. A zero divisor gives x.
    friend constexpr Fix64 operator%(Fix64 x, Fix64 y) {
        if (y.m_rawValue == 0)
            return x;
        return FromRaw(y.m_rawValue == -1 ? 0 : x.m_rawValue % y.m_rawValue);
    }

    friend constexpr Fix64 operator+(Fix64 x, std::same_as<float> auto y) { return x + Fix64(y); }
    friend constexpr Fix64 operator-(Fix64 x, std::same_as<float> auto y) { return x - Fix64(y); }
    friend constexpr Fix64 operator*(Fix64 x, std::same_as<float> auto y) { return x * Fix64(y); }
    friend constexpr Fix64 operator/(Fix64 x, std::same_as<float> auto y) { return x / Fix64(y); }

    constexpr Fix64& operator+=(Fix64 y) { return *this = *this + y; }
    constexpr Fix64& operator-=(Fix64 y) { return *this = *this - y; }
    constexpr Fix64& operator*=(Fix64 y) { return *this = *this * y; }
    constexpr Fix64& operator/=(Fix64 y) { return *this = *this / y; }

    // For callers that know their range: these wrap.

    static constexpr Fix64 FastAdd(Fix64 x, Fix64 y) { return FromRaw(x.m_rawValue + y.m_rawValue); }
    static constexpr Fix64 FastSub(Fix64 x, Fix64 y) { return FromRaw(x.m_rawValue - y.m_rawValue); }
    static constexpr Fix64 FastMul(Fix64 x, Fix64 y) {
        const __int128 product = static_cast<__int128>(x.m_rawValue) * y.m_rawValue;
        return FromRaw(static_cast<int64_t>(product >> Fix64AL_PLACES));
    }
    static constexpr Fix64 FastMod(Fix64 x, Fix64 y) { return x % y; }
    static constexpr Fix64 FastAbs(Fix64 x) { return FromRaw(static_cast<int64_t>(x.Magnitude())); }

    /// -1, 0 or 1.
    static constexpr int32_t Sign(Fix64 x) { return x.CompareTo(Fix64()); }
    static constexpr Fix64 Abs(Fix64 x) { return x.m_rawValue < 0 ? -x : x; }
    static constexpr Fix64 Floor(Fix64 x) { return FromRaw(x.m_rawValue - x.Fraction()); }
    static constexpr Fix64 Ceiling(Fix64 x) { return x.Fraction() == 0 ? x : Floor(x) + 1; }
    /// Halves go to the even neighbour.
    static constexpr Fix64 Round(Fix64 x) {
        const bool isOdd = (x.m_rawValue & ONE) != 0;
        const bool goesUp = x.Fraction() == ONE / 2 ? isOdd : x.Fraction() > ONE / 2;
        return goesUp ? Floor(x) + 1 : Floor(x);
    }
    /// Rounded to the nearest step. Throws std::out_of_range on a negative value.
    static Fix64 Sqrt(Fix64 x);

    // Trigonometry, in radians.

    /// The battle's sine and cosine: the table entry at or just below the angle.
    static Fix64 FastSin(Fix64 x);
    static Fix64 FastCos(Fix64 x);
    /// These interpolate between two entries.
    static Fix64 Sin(Fix64 x);
    static Fix64 Cos(Fix64 x);
    static Fix64 Tan(Fix64 x);
    /// A rational approximation, good to about 0.005.
    static Fix64 Atan2(Fix64 y, Fix64 x);
    /// Reduces a raw angle to the first quarter turn. The flags tell whether the sine table is then read
    /// backwards, and whether the entry is negated.
    static int64_t ClampSinValue(int64_t angle, bool& flipHorizontal, bool& flipVertical);

    /// Raw values over a quarter turn. Each table is built on first use, from any thread.
    static std::span<const int64_t, LUT_SIZE> SinLut();
    static std::span<const int64_t, LUT_SIZE> TanLut();
    /// Write a table as C++ source, to compare or embed it. Throw when the file cannot be written.
    static void GenerateSinLut(const std::string& path);
    static void GenerateTanLut(const std::string& path);
    /// Called when a battle ends. The tables stay for the next one, so there is nothing to free.
    static constexpr void Clear() {}

private:
    static constexpr int32_t kFloatDecimals = 4;

    static constexpr Fix64 FromFloat(float value) {
        const auto rounded = static_cast<float>(RoundDecimals(static_cast<double>(value), kFloatDecimals));
        return FromDouble(static_cast<double>(rounded));
    }
    static constexpr Fix64 Limit(bool negative) { return FromRaw(negative ? MIN_VALUE : MAX_VALUE); }
    [[noreturn]] static void ThrowDivideByZero();

    constexpr int64_t Fraction() const { return m_rawValue & (ONE - 1); }
    constexpr uint64_t Magnitude() const {
        const auto bits = static_cast<uint64_t>(m_rawValue);
        return m_rawValue < 0 ? -bits : bits;
    }

    int64_t m_rawValue = 0;
};

inline constexpr Fix64 Fix64::Zero = 0;
inline constexpr Fix64 Fix64::One = 1;
inline constexpr Fix64 Fix64::Half = Fix64(0.5f);
inline constexpr Fix64 Fix64::Ten = 10;
inline constexpr Fix64 Fix64::Hundred = 100;
inline constexpr Fix64 Fix64::MaxValue = FromRaw(MAX_VALUE);
inline constexpr Fix64 Fix64::MinValue = FromRaw(MIN_VALUE);
inline constexpr Fix64 Fix64::PositiveInfinity = MaxValue;
inline constexpr Fix64 Fix64::Pi = FromRaw(PI);
inline constexpr Fix64 Fix64::PiOver2 = FromRaw(PI_OVER_2);
inline constexpr Fix64 Fix64::PiTimes2 = FromRaw(PI_TIMES_2);
inline constexpr Fix64 Fix64::PiInv = FromRaw(1367130551);
inline constexpr Fix64 Fix64::PiOver2Inv = FromRaw(2734261102);
inline constexpr Fix64 Fix64::LutInterval = Fix64(LUT_SIZE - 1) / PiOver2;

}  // namespace Zorlo
