/// The state bits of a cell of the walk grid. EMPTY means "no ground here", and blocks every unit.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(PathNodeState, UNDEFINED = 0, EMPTY = 1, BORDER = 2, INIT_FREE = 4, BRIDGE = 8,
           GROUND_STATIC_BAR = 16, GROUND_DYNAMIC_BAR = 32, GROUND_BLOCKS = 51, AIR_STATIC_BAR = 64,
           AIR_DYNAMIC_BAR = 128, AIR_BLOCKS = 195, ALL_BLOCKS = 243, PLACE = 256, PLACE_GROUND = 307,
           PLACE_AIR = 467);

}  // namespace Zorlo
