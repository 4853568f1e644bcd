/// The one conversion from floating point to integer. A plain cast of a value that does not fit is
/// undefined, and processors disagree on what it gives.
#pragma once

#include <concepts>
#include <limits>

namespace Zorlo {

/// Truncates toward zero; a value beyond the range gives the nearest limit, and NaN gives 0.
template <std::integral Int, std::floating_point Float>
constexpr Int SaturatingCast(Float value) {
    using Limits = std::numeric_limits<Int>;
    if (value >= static_cast<Float>(Limits::max()))
        return Limits::max();
    if (value <= static_cast<Float>(Limits::min()))
        return Limits::min();
    return value == value ? static_cast<Int>(value) : Int{0};
}

}  // namespace Zorlo
