/// What a stage's triggers and endings can wait for, as numbered in stage layouts.
#pragma once

#include <cstdint>

namespace Zorlo::LFightConditionType {

inline constexpr int32_t KILL_SUMMONER = 1;
inline constexpr int32_t KDA_HERO_SCORE = 2;
inline constexpr int32_t KDA_TOWER_SCORE = 3;
inline constexpr int32_t TIME_GROWUP = 4;
inline constexpr int32_t TIME_COUNTDOWN = 5;
inline constexpr int32_t UNIT_DEAD = 6;
inline constexpr int32_t UNIT_LIVE = 7;
inline constexpr int32_t DEAD_TIME = 8;
inline constexpr int32_t KILL_ALL_ENEMY = 9;
inline constexpr int32_t KILL_ALL_ENEMY_INCLUDE_CARD = 10;
inline constexpr int32_t REACH_TARGET_AREA = 11;
inline constexpr int32_t FIGHT_BEGIN = 12;
inline constexpr int32_t UNIT_BEHURT = 13;
inline constexpr int32_t REACH_TRIGGER_AREA = 14;
inline constexpr int32_t KILL_ALL_ENEMY_EX = 15;

}  // namespace Zorlo::LFightConditionType
