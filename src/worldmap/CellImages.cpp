/*
 * Unpacks one-byte image ids from a cell's two packed words and looks up tile set entries with
 * bounds checks.
 */
#include "worldmap/CellImages.h"

#include <stdexcept>
#include <string>

#include "worldmap/proto/TileSet.pb.h"

namespace Zorlo::CellImages {

namespace {
constexpr int32_t kLayersAWord = 4;
constexpr int32_t kBitsAnId = 8;
constexpr uint32_t kIdMask = 0xFF;
}  // namespace

int32_t GroundId(const MapCell& cell, int32_t layer) {
    if (layer < 0 || layer >= kGroundLayerCount)
        throw std::out_of_range("There is no ground layer " + std::to_string(layer));
    const auto word = static_cast<uint32_t>(layer < kLayersAWord ? cell.Img1 : cell.Img2);
    // The first layer of a word sits in its highest byte: layer 5 reads Img2 with 5 % 4 = 1, a
    // shift of 8 * (4 - 1 - 1) = 16, so bits 16 to 23.
    return static_cast<int32_t>(word >> (kBitsAnId * (kLayersAWord - 1 - layer % kLayersAWord)) & kIdMask);
}

const Server::Config::TileSetUV* TileSetEntry(const Server::Config::TileSetUVList& tileSet, int32_t entry) {
    if (entry < 0 || entry >= tileSet.infos_size())
        return nullptr;
    const Server::Config::TileSetUV& found = tileSet.infos(entry);
    return found.uvs_size() >= kUvCount ? &found : nullptr;
}

}  // namespace Zorlo::CellImages
