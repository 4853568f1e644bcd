// Links: zorlo_worldmap
//
// Reads the input as the world map's cell file, against a plain inflate of it, and as both tile sets, through
// the loader that reads all three.
#include "QuietLogs.h"
#include "Require.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Zlib.h"
#include "worldmap/CellImages.h"
#include "worldmap/MapData.h"
#include "worldmap/MapSerializer.h"
#include "worldmap/proto/TileSet.pb.h"

namespace Zorlo {
namespace {

constexpr size_t kRecord = MapSerializer::size;
constexpr size_t kCells = MapCellList::kCellCount;

/// The cells that a stream of that many inflated bytes decodes to: every whole record, except that a whole
/// last record is dropped unless it is the map's last cell.
size_t DecodedCount(size_t inflated) {
    const size_t whole = inflated / kRecord;
    return inflated % kRecord == 0 && whole < kCells && whole > 0 ? whole - 1 : whole;
}

MapCell RecordAt(const Bytes& inflated, size_t index) {
    const uint8_t* r = inflated.data() + index * kRecord;
    const auto word = [&](size_t at) { return static_cast<uint16_t>(r[at] << 8 | r[at + 1]); };
    const auto quad = [&](size_t at) {
        return static_cast<int32_t>(uint32_t{r[at]} << 24 | uint32_t{r[at + 1]} << 16 |
                                    uint32_t{r[at + 2]} << 8 | r[at + 3]);
    };
    return {word(0), word(2), quad(4), quad(8), r[12]};
}

void CheckCellFile(ByteSpan file) {
    std::optional<Bytes> inflated;
    try {
        inflated = Zlib::Inflate(file);
    } catch (const std::runtime_error&) {
    }
    std::unique_ptr<MapCellList> list;
    try {
        MapSerializer::DeserializeRef(file, list);
    } catch (const MapCellFileError&) {
        Require(!list, "a refused file makes no list");
        Require(!inflated || inflated->size() > kCells * kRecord,
                "only a damaged or too long stream is refused");
        return;
    }
    Require(inflated && inflated->size() <= kCells * kRecord, "a damaged or too long stream is refused");
    const size_t decoded = DecodedCount(inflated->size());
    for (size_t index = 0; index < decoded; ++index)
        Require((*list->Config)[index] == RecordAt(*inflated, index), "each record goes to its own cell");
    for (size_t index = decoded; index < std::min(decoded + kRecord, kCells); ++index)
        Require((*list->Config)[index] == MapCell(), "the cells after the records keep the default");
}

void CheckTileSet(ByteSpan file) {
    Server::Config::TileSetUVList tileSet;
    try {
        ParseProto(file, tileSet);
    } catch (const InvalidProtoError&) {
        return;
    }
    for (int32_t entry = -1; entry <= tileSet.infos_size(); ++entry) {
        const Server::Config::TileSetUV* found = CellImages::TileSetEntry(tileSet, entry);
        Require(!found || found->uvs_size() >= CellImages::kUvCount,
                "an entry that is drawn has its corners");
        float sum = 0;
        for (int32_t corner = 0; found && corner < CellImages::kUvCount; ++corner)
            sum += found->uvs(corner).x() + found->uvs(corner).y();
        (void)sum;
    }
}

/// The loader, given the input for every file, answers only when all three read.
void CheckLoader(ByteSpan file) {
    MapData map([file](std::string_view, const MapData::FetchResult& result) {
        result(Bytes(file.begin(), file.end()));
    });
    bool loaded = false;
    map.LoadMap([&](bool) { loaded = true; });
    Require(loaded == map.IsLoaded(), "the loader answers once it has loaded");
    if (loaded)
        Require(map.TileSetUvList200x100() && map.TileSetUvList600x400(), "both tile sets are there");
    for (const int32_t index : {0, 1, 999'999})
        map.GetCellData(index);
}

}  // namespace
}  // namespace Zorlo

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Zorlo::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Zorlo::ByteSpan file(data, size);
    Zorlo::CheckCellFile(file);
    Zorlo::CheckTileSet(file);
    Zorlo::CheckLoader(file);
    return 0;
}
