/// Where an army stands in its side's formation.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

namespace Config {
enum ECArmyType : int;
}

ZORLO_ENUM(ArmyPosType, FrontRow = 0, MiddleRow = 1, BackRow = 2);

/// Archers stand in the middle row, vehicles at the back, and every other army in front.
ArmyPosType RowOfArmyType(Config::ECArmyType armyType);

/// A hero's place in its row, the weightiest first. A row of more than four heroes goes on counting.
ZORLO_ENUM(EHeroPosIndex, first = 0, second = 1, third = 2, fourth = 3);

/// What a group's layout goes by. Every group's goes by ArmyType.
ZORLO_ENUM(UnitPosType, Radius = 0, Speace = 1, ArmyType = 2);

}  // namespace Zorlo
