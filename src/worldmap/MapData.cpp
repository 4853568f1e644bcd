#include "worldmap/MapData.h"

#include <string>

#include "assets/ABMgr.h"
#include "framework/core/log/XLog.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/proto/WireReader.h"
#include "worldmap/CellImages.h"
#include "worldmap/MapSerializer.h"
#include "worldmap/proto/TileSet.pb.h"

namespace Zorlo {

using Server::Config::TileSetUVList;

struct MapData::State {
    Fetch fetch;
    std::unique_ptr<MapCellList> cells;
    std::unique_ptr<TileSetUVList> groundTiles;
    std::unique_ptr<TileSetUVList> mountainTiles;
    bool loaded = false;
};

namespace {

using Weak = std::weak_ptr<MapData::State>;

/// The files of a load, each with what its bytes become.
struct LoadStep {
    std::string_view fileName;
    void (*take)(MapData::State& state, ByteSpan bytes);
};

[[noreturn]] void ThrowDamaged() { throw InvalidProtoError("The data is not a valid tile set."); }

constexpr uint32_t kInfosTag = WireTag(TileSetUVList::kInfosFieldNumber, WireType::LengthDelimited);
constexpr uint32_t kIdTag = WireTag(Server::Config::TileSetUV::kIdFieldNumber, WireType::Varint);
constexpr uint32_t kUvsTag = WireTag(Server::Config::TileSetUV::kUvsFieldNumber, WireType::LengthDelimited);

/// One entry, of which the coordinates past the first kUvCount are read past.
void ReadEntry(ByteSpan bytes, Server::Config::TileSetUV& entry) {
    WireReader fields(bytes);
    WireField field;
    while (fields.Next(field)) {
        if (field.tag == kIdTag)
            entry.set_id(static_cast<int32_t>(static_cast<uint32_t>(field.varint)));
        else if (field.tag == kUvsTag && entry.uvs_size() < CellImages::kUvCount)
            ParseProto(field.value, *entry.add_uvs());
    }
    if (fields.Failed())
        ThrowDamaged();
}

/// A cell can name only the first kUsableEntries entries of a set, and an entry draws only its first
/// kUvCount coordinates: the rest of the file is read past, checked for its form but not kept, so that a
/// file of many empty entries takes no more memory than its first entries do.
std::unique_ptr<TileSetUVList> TileSetOf(ByteSpan bytes) {
    auto tileSet = std::make_unique<TileSetUVList>();
    WireReader fields(bytes);
    WireField field;
    while (fields.Next(field)) {
        if (field.tag == kInfosTag && tileSet->infos_size() < CellImages::kUsableEntries)
            ReadEntry(field.value, *tileSet->add_infos());
    }
    if (fields.Failed())
        ThrowDamaged();
    return tileSet;
}

constexpr LoadStep kSteps[] = {
    {MapData::kCellFile,
     [](MapData::State& state, ByteSpan bytes) { MapSerializer::DeserializeRef(bytes, state.cells); }},
    {MapData::kGroundTileSetFile,
     [](MapData::State& state, ByteSpan bytes) { state.groundTiles = TileSetOf(bytes); }},
    {MapData::kMountainTileSetFile,
     [](MapData::State& state, ByteSpan bytes) { state.mountainTiles = TileSetOf(bytes); }},
};

/// Takes file `step` and goes on with the next, or answers after the last.
void Continue(const Weak& weak, size_t step, MapData::LoadResult loadResult) {
    const std::shared_ptr<MapData::State> state = weak.lock();
    if (!state)
        return;
    if (step == std::size(kSteps)) {
        if (loadResult)
            loadResult(true);
        state->loaded = true;
        return;
    }
    const std::string_view fileName = kSteps[step].fileName;
    state->fetch(fileName, [weak, step, fileName, loadResult](std::optional<Bytes> bytes) {
        const std::shared_ptr<MapData::State> owner = weak.lock();
        if (!owner)
            return;
        if (!bytes) {
            XLog::LogError(std::string(fileName) + ": the world map cannot load without it");
            return;
        }
        try {
            kSteps[step].take(*owner, *bytes);
        } catch (const std::exception& fault) {
            XLog::LogError(std::string(fileName) + ": " + fault.what());
            return;
        }
        Continue(weak, step + 1, loadResult);
    });
}

void FetchFromAssets(std::string_view fileName, MapData::FetchResult result) {
    ABMgr::instance().LoadHotfixBytesAsync(fileName, std::move(result));
}

}  // namespace

MapData::MapData(Fetch fetch) : m_state(std::make_shared<State>()) {
    m_state->fetch = fetch ? std::move(fetch) : Fetch::OfFunction<&FetchFromAssets>();
}

MapData::~MapData() = default;

void MapData::LoadMap(LoadResult loadResult) {
    if (m_state->loaded) {
        if (loadResult)
            loadResult(true);
        return;
    }
    Continue(m_state, 0, std::move(loadResult));
}

bool MapData::IsLoaded() const { return m_state->loaded; }

MapCell MapData::GetCellData(int32_t index) const {
    const std::unique_ptr<MapCellList>& list = m_state->cells;
    if (!list || !list->Config)
        return {};
    if (index < 0 || index >= MapCellList::kCellCount)
        throw std::out_of_range("GetCellData--index" + std::to_string(index));
    return (*list->Config)[static_cast<size_t>(index)];
}

MapCell MapData::GetCellData(int32_t x, int32_t y) const {
    // Wide, so that coordinates far off the map cannot wrap round onto one of its cells.
    const int64_t index = int64_t{x} + int64_t{MapCellList::kSide} * y;
    if (index < 0 || index >= MapCellList::kCellCount) {
        const std::unique_ptr<MapCellList>& list = m_state->cells;
        if (!list || !list->Config)
            return {};
        throw std::out_of_range("GetCellData--index" + std::to_string(index));
    }
    return GetCellData(static_cast<int32_t>(index));
}

std::unique_ptr<MapCellList>& MapData::MapCellConfigData() { return m_state->cells; }

const TileSetUVList* MapData::TileSetUvList200x100() const { return m_state->groundTiles.get(); }

const TileSetUVList* MapData::TileSetUvList600x400() const { return m_state->mountainTiles.get(); }

}  // namespace Zorlo
