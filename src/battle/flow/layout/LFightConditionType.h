/// What sets a stage's trigger off, or decides its battle. The stage ignores those marked as unused.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

// clang-format off
ZORLO_ENUM(LFightConditionType,
    KILL_SUMMONER = 1,
    KDA_HERO_SCORE = 2,                // Unused.
    KDA_TOWER_SCORE = 3,               // Unused.
    TIME_GROWUP = 4,                   // A time limit shown counting up; a trigger on the seconds left.
    TIME_COUNTDOWN = 5,                // A time limit shown counting down; a trigger on the seconds gone.
    UNIT_DEAD = 6,
    UNIT_LIVE = 7,                     // Unused.
    DEAD_TIME = 8,                     // Unused.
    KILL_ALL_ENEMY = 9,                // A side has nobody left but its chief.
    KILL_ALL_ENEMY_INCLUDE_CARD = 10,  // Never holds.
    REACH_TARGET_AREA = 11,
    FIGHT_BEGIN = 12,
    UNIT_BEHURT = 13,
    REACH_TRIGGER_AREA = 14,
    KILL_ALL_ENEMY_EX = 15);           // Like KILL_ALL_ENEMY; the check that every death raises.
// clang-format on

}  // namespace Zorlo
