/// The one rule by which the battle rounds a floating-point value: to nearest, with halves to even.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "math/SaturatingCast.h"

namespace Zorlo {

namespace RoundingDetail {

inline constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Not std::nearbyint: results depend on the sum with 0.5, which itself rounds next to a half and
// from 2^52 up.
constexpr double RoundMagnitude(double magnitude) {
    if (!(magnitude < 0x1p53))
        return magnitude;
    const auto whole = SaturatingCast<int64_t>(magnitude);
    if (magnitude - static_cast<double>(whole) == 0.5)
        return static_cast<double>(whole + (whole & 1));
    return static_cast<double>(SaturatingCast<int64_t>(magnitude + 0.5));
}

}  // namespace RoundingDetail

/// To a whole number. Infinities and NaN pass through; a small negative value gives -0.
constexpr double RoundHalfToEven(double value) {
    return value < 0 ? -RoundingDetail::RoundMagnitude(-value) : RoundingDetail::RoundMagnitude(value);
}

/// 10^exponent, exactly. Throws unless the exponent is 0 to 15.
constexpr double PowerOfTen(int32_t exponent) {
    return RoundingDetail::kPowersOfTen.at(static_cast<size_t>(exponent));
}

/// To 0 to 15 decimal places. Magnitudes from 10^16 up have no fraction and stay as they are.
constexpr double RoundDecimals(double value, int32_t places) {
    const double scale = PowerOfTen(places);
    if (value >= 1e16 || value <= -1e16)
        return value;
    return RoundHalfToEven(value * scale) / scale;
}

/// A config table's decimal, numerator / 10^places. Battles read these, so every step's precision is fixed.
constexpr float DecimalToFloat(int32_t numerator, int32_t places) {
    const float quotient = static_cast<float>(numerator) / static_cast<float>(PowerOfTen(places));
    return static_cast<float>(RoundDecimals(static_cast<double>(quotient), places));
}

}  // namespace Zorlo
