/// What a stage's trigger can do, as numbered in stage layouts.
#pragma once

#include <cstdint>

namespace Zorlo::LActionType {

inline constexpr int32_t CREATE_BIRTH_SCOPE = 1;
inline constexpr int32_t DESTROY_BIRTH_SCOPE = 2;
inline constexpr int32_t START_UNIT_AI = 3;
inline constexpr int32_t CREATE_UNIT = 4;
inline constexpr int32_t REMOVE_UNIT = 5;
inline constexpr int32_t SHOW_WAVE = 6;
inline constexpr int32_t PLAY_ANIMATION = 7;

}  // namespace Zorlo::LActionType
