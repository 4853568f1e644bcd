/// How a soldier of an army's crowd picks its way and its enemy on the view side.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

/// Normal aims at the nearest soldier of the enemy's front army, KnightCharge charges back and forth across
/// the field, NewNormal follows the place that the logic gives the soldier.
ZORLO_ENUM(SpecSoldierAI, Normal = 0, KnightCharge = 1, NewNormal = 2);

/// A soldier's knock or repel: thrown up, or slid back along the ground.
ZORLO_ENUM(SubMoveType, None = 0, Jump = 1, Back = 2);

}  // namespace Zorlo
