/// The cell that an attack is aimed at. Offered to the hot-update layer, which fills and reads it.
#pragma once

#include "worldmap/MapCell.h"

namespace Zorlo {

struct MapAttackArmyArgs {
    MapCell TargetCell;
};

}  // namespace Zorlo
