/// The sides of a battle. SideSize is the length of a table indexed by side.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LBattleSide, None = 0, ASide = 1, BSide = 2, FullSide = 3, SideSize = 3);

}  // namespace Zorlo
