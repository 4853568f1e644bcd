/// What the vector types have in common.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Zorlo::VectorSupport {

inline constexpr const char* kBadVector3Index = "Invalid XDVector3 index!";

/// The component at `index`, or std::out_of_range with the text `error`.
template <class Component, class... Rest>
constexpr Component& At(int32_t index, const char* error, Component& first, Rest&... rest) {
    Component* const components[] = {&first, &rest...};
    if (static_cast<uint32_t>(index) > sizeof...(rest))
        throw std::out_of_range(error);
    return *components[index];
}

/// MoveTowards of the centimetre vectors.
template <class Vector>
Vector StepTowards(const Vector& current, const Vector& target, int32_t step) {
    const Vector remaining = target - current;
    const float distance = remaining.magnitude();
    if (distance <= static_cast<float>(step) || distance == 0)
        return target;
    return current + remaining / distance * step;
}

/// Equality as a key needs it: NaN equals itself.
constexpr bool AreSame(float a, float b) { return a == b || (a != a && b != b); }

/// The float's bits. Both zeros hash alike, and so does every NaN, whose bits differ between processors.
constexpr int32_t Hash(float value) {
    if (value != value)
        return std::bit_cast<int32_t>(std::numeric_limits<float>::quiet_NaN());
    return value == 0 ? 0 : std::bit_cast<int32_t>(value);
}

constexpr int32_t CombineHashes(int32_t x, int32_t y, int32_t z = 0, int32_t w = 0) {
    return x ^ (y << 2) ^ (z >> 2) ^ (w >> 1);
}

}  // namespace Zorlo::VectorSupport
