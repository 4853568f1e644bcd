/// The cells of the whole world map, in one flat array of fixed-size records read by index.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "worldmap/MapCell.h"

namespace Zorlo {

struct MapCellList {
    /// Columns of a row, and rows of the map.
    static constexpr int32_t kSide = 1000;
    static constexpr int32_t kCellCount = kSide * kSide;
    using Cells = std::array<MapCell, kCellCount>;

    /// Element i is the cell of index i. Null until something fills it; the hot-update layer may replace it.
    std::unique_ptr<Cells> Config;
};

}  // namespace Zorlo
