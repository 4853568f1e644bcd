/// How a cell's bytes name the images that the terrain draws, and where the two tile sets keep them. A tile
/// set is found by position, never by the Id of its entries:
///
///     ground id n (layers 0 to 7)   entry n - 1 of the 200 x 100 set
///     shadow code c (191 to 199)    entry c - 1 of the 200 x 100 set
///     mountain m (201 and above)    entry m - 201 of the 600 x 400 set
#pragma once

#include <cstdint>
#include <optional>

#include "worldmap/MapCell.h"

namespace Server::Config {
class TileSetUV;
class TileSetUVList;
}  // namespace Server::Config

namespace Zorlo::CellImages {

inline constexpr int32_t kGroundLayerCount = 8;
inline constexpr int32_t kFirstMountainId = 201;
/// The texture coordinates of an image: one for each vertex of its quad.
inline constexpr int32_t kUvCount = 4;
/// What the Entry functions answer for no image.
inline constexpr int32_t kNoEntry = -1;

/// The ground image id of a layer, 0 for none. Throws std::out_of_range for a layer outside 0 to 7.
int32_t GroundId(const MapCell& cell, int32_t layer);

constexpr int32_t GroundEntry(int32_t groundId) { return groundId > 0 ? groundId - 1 : kNoEntry; }
constexpr int32_t ShadowEntry(int32_t shadowCode) { return shadowCode > 0 ? shadowCode - 1 : kNoEntry; }
/// Values from 1 to 200 stand for no image in the 600 x 400 set, so they show nothing, as 0 does.
constexpr int32_t MountainEntry(int32_t mountain) {
    return mountain >= kFirstMountainId ? mountain - kFirstMountainId : kNoEntry;
}

/// The most entries of a tile set that a cell can name: its bytes go up to 255.
inline constexpr int32_t kUsableEntries = 255;

/// How far past each edge of the map the drawing mirrors it, in columns or rows.
inline constexpr int32_t kMirrorReach = 1000;

/// Where the drawing reads a column or a row beyond the map's edge: -1 shows 2 and 1000 shows 999. For
/// values within the mirror's reach of the map.
constexpr int32_t MirrorCoordinate(int32_t value) {
    if (value < 0)
        return 1 - value;
    return value > 999 ? 1999 - value : value;
}

/// The index of the cell that the drawing shows at that column and row: the cell itself on the map, the
/// mirrored one beyond its edge. None farther out than the mirror reaches, where a cell without data is
/// shown, nor where the mirrored index leaves the table. (Columns 999 and 1000 left of the edge mirror
/// to 1000 and 1001, which the table holds as the start of the next row: stored maps have been drawn so.)
constexpr std::optional<int32_t> MirroredIndex(int32_t column, int32_t row) {
    constexpr int32_t kFirst = -kMirrorReach;
    constexpr int32_t kLast = 999 + kMirrorReach;
    if (column < kFirst || column > kLast || row < kFirst || row > kLast)
        return std::nullopt;
    const int32_t index = MirrorCoordinate(column) + 1000 * MirrorCoordinate(row);
    if (index < 0 || index >= 1000 * 1000)
        return std::nullopt;
    return index;
}

/// The entry at that position when the set has it with kUvCount coordinates at least; else null, and the
/// image is not drawn. A tile set comes from a file, so nothing here trusts it.
const Server::Config::TileSetUV* TileSetEntry(const Server::Config::TileSetUVList& tileSet, int32_t entry);

}  // namespace Zorlo::CellImages
