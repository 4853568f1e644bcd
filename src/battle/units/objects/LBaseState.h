/// What a unit is doing. These share their numbers with the sub-states, as keys of the battle-state table.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LBaseState, STATE_NONE = 0, STATE_IDLE = 1, STATE_MOVE = 2, STATE_ATTACK = 3, STATE_DEATH = 4,
           STATE_REBIRTH = 5, STATE_FLY = 6, STATE_BEFLY = 7, STATE_DEPLOY = 8, STATE_BECONTROLLED = 9,
           STATE_WIN = 10, STATE_TURN = 11);

/// The sub-states that buffs put on a unit take ids from 21 up. The battle itself puts on only this one: on a
/// stage that forbids damage, the units that cards spawn cannot be hurt.
ZORLO_ENUM(LBuffStateId, NOHURT = 24);

}  // namespace Zorlo
