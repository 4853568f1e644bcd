/// The number by which an animator knows a state.
#pragma once

#include <cstdint>
#include <string_view>

namespace Zorlo::Engine {

/// 32-bit FNV-1a, written out so that a name's hash can be a constant.
constexpr int32_t StateHash(std::string_view stateName) {
    constexpr uint32_t kOffsetBasis = 2166136261;
    constexpr uint32_t kPrime = 16777619;

    uint32_t hash = kOffsetBasis;
    for (const char letter : stateName)
        hash = (hash ^ static_cast<uint8_t>(letter)) * kPrime;
    return static_cast<int32_t>(hash);
}

}  // namespace Zorlo::Engine
