/// Makes a world map that looks like a land: a continent with coasts, bays, islands and lakes; meadows,
/// steppes, forests, rock and snow on the eight ground layers; ranges of mountains; resource fields; and
/// walled cities. One seed makes the same map on every machine.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "worldmap/MapCellList.h"

namespace Zorlo::Engine {
class FieldVisitor;
}

namespace Zorlo::Pack {

/// The CfgMapLand rows that the map gives its cells, by their ReferId.
struct WorldMapLands {
    void VisitFields(Engine::FieldVisitor& visit);

    /// Open land (a resource row of level 1).
    int32_t plain = 0;
    /// Under a mountain.
    int32_t mountain = 0;
    /// The eight cells around a city.
    int32_t cityWall = 0;
    /// A city's own cell, from level 1 up.
    std::vector<int32_t> cities;
    /// Resource fields, from level 2 up: wood in forests, grain on meadows, stone and iron on steppes and
    /// near the mountains.
    std::vector<int32_t> wood;
    std::vector<int32_t> grain;
    std::vector<int32_t> stone;
    std::vector<int32_t> iron;
};

/// What the atlases hold: the ground images by name, with their ids, and how many mountains there are.
struct WorldMapArt {
    /// Throws std::invalid_argument naming an image that the atlas lacks.
    int32_t GroundId(const std::string& name) const;

    std::map<std::string, int32_t> groundIds;
    /// Mountain ids run from 201 on.
    int32_t mountainCount = 0;
};

/// The map's cells. Throws std::invalid_argument when the art lacks an image that it needs.
std::unique_ptr<MapCellList::Cells> GenerateWorldMap(uint64_t seed, const WorldMapLands& lands,
                                                     const WorldMapArt& art);

/// The cell file of those cells, compressed as tightly as zlib can.
Bytes CellFileOf(const MapCellList::Cells& cells);

}  // namespace Zorlo::Pack
