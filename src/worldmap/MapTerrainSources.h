/// What the terrain and the grid read of the map's other parts, each through a narrow interface that the map
/// manager fills in: the tile cache's records and where the map camera looks.
#pragma once

#include <cstdint>

#include "math/XVector2.h"

namespace Zorlo::Config {
enum ECLandType : int;
enum ECRelationShip : int;
}  // namespace Zorlo::Config

namespace Zorlo {

/// The tile cache: the records that the hot-update layer writes for cells whose land has changed.
class MapTileRecords {
public:
    virtual ~MapTileRecords() = default;
    /// The land type and relation of the cell's record; false when the cell has none.
    virtual bool FindTileRecord(int32_t index, Config::ECLandType& type,
                                Config::ECRelationShip& relation) const = 0;
};

/// The map camera, as what draws around its centre sees it.
class MapCameraView {
public:
    virtual ~MapCameraView() = default;
    /// The cell at the camera's centre.
    virtual XVector2 GetCameraCenterLogic() const = 0;
};

}  // namespace Zorlo
