/// What the hot-update layer knows of one cell of the map: what stands there, how its holder stands to the
/// player, the land row that it shows and the holder's name.
#pragma once

#include <cstdint>
#include <string>

#include "config/proto/WorldEnums.pb.h"

namespace Zorlo {

struct Tile {
    Config::ECLandType type = Config::LandTypePass;
    Config::ECRelationShip relationShip = Config::UnDefined;
    /// Read by the hot-update layer only.
    int32_t originReferId = 0;
    /// The key of the CfgMapLand row that the cell shows.
    int32_t upperReferId = 0;
    /// Read by the hot-update layer only.
    uint8_t dark = 0;
    /// The holder's name, shown on player buildings.
    std::string name;
};

}  // namespace Zorlo
