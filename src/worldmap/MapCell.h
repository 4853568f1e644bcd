/// What never changes about one cell of the world map, as the cell file gives it: its region, its land row,
/// the ground images of its eight layers and the mountain standing on it. CellImages.h turns the bytes into
/// images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Zorlo {

struct MapCell {
    /// The region of the map; only the hot-update layer reads it.
    uint16_t AreaId = 0;
    /// The key of the cell's CfgMapLand row; 0, or a key without a row, gives the cell no land.
    uint16_t ReferId = 0;
    /// The ground image ids of layers 0 to 3, one a byte, layer 0 in the most significant byte.
    int32_t Img1 = 0;
    /// Layers 4 to 7, packed the same way.
    int32_t Img2 = 0;
    /// 0 for none, else the mountain image id.
    uint8_t Mountain = 0;

    /// All zero: a cell without data.
    constexpr MapCell() = default;
    constexpr MapCell(uint16_t areaId, uint16_t referId, int32_t img1, int32_t img2, uint8_t mountain)
        : AreaId(areaId), ReferId(referId), Img1(img1), Img2(img2), Mountain(mountain) {}

    friend constexpr bool operator==(const MapCell&, const MapCell&) = default;

    /// The fields in declaration order, each step h * 397 ^ field in wrapping 32-bit arithmetic.
    constexpr int32_t GetHashCode() const {
        uint32_t hash = AreaId;
        for (const uint32_t field : {uint32_t{ReferId}, static_cast<uint32_t>(Img1),
                                     static_cast<uint32_t>(Img2), uint32_t{Mountain}})
            hash = hash * 397 ^ field;
        return static_cast<int32_t>(hash);
    }
};

}  // namespace Zorlo

template <>
struct std::hash<Zorlo::MapCell> {
    size_t operator()(const Zorlo::MapCell& cell) const { return static_cast<uint32_t>(cell.GetHashCode()); }
};
