#include "worldmap/MapData.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <limits>
#include <string>

#include "assets/ABMgr.h"
#include "framework/core/log/XLog.h"
#include "framework/core/proto/ParseProto.h"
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

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

constexpr uint32_t kInfosTag =
    WireFormatLite::MakeTag(TileSetUVList::kInfosFieldNumber, WireFormatLite::WIRETYPE_LENGTH_DELIMITED);
constexpr uint32_t kIdTag =
    WireFormatLite::MakeTag(Server::Config::TileSetUV::kIdFieldNumber, WireFormatLite::WIRETYPE_VARINT);
constexpr uint32_t kUvsTag = WireFormatLite::MakeTag(Server::Config::TileSetUV::kUvsFieldNumber,
                                                     WireFormatLite::WIRETYPE_LENGTH_DELIMITED);

[[noreturn]] void ThrowDamaged() { throw InvalidProtoError("The data is not a valid tile set."); }

/// A tag takes five bytes at most.
constexpr int kMostTagBytes = 5;

/// The next tag before the current limit, 0 at the limit. The stream's own ReadTag would take a tag of more
/// than five bytes, cut to 32 bits, from a damaged file; such a tag, or one that names field 0, is damage.
uint32_t NextTag(CodedInputStream& input) {
    if (input.BytesUntilLimit() == 0)
        return 0;
    const int start = input.CurrentPosition();
    uint64_t tag = 0;
    if (!input.ReadVarint64(&tag) || input.CurrentPosition() - start > kMostTagBytes ||
        WireFormatLite::GetTagFieldNumber(static_cast<uint32_t>(tag)) == 0)
        ThrowDamaged();
    return static_cast<uint32_t>(tag);
}

void Skip(CodedInputStream& input, uint32_t tag) {
    if (!WireFormatLite::SkipField(&input, tag))
        ThrowDamaged();
}

/// One entry, of which the coordinates past the first kUvCount are read past. An entry that claims more
/// bytes than the file has left is damage: the stream would end it quietly where the file ends.
void ReadEntry(CodedInputStream& input, Server::Config::TileSetUV& entry) {
    uint32_t length = 0;
    if (!input.ReadVarint32(&length) || int64_t{length} > int64_t{input.BytesUntilLimit()})
        ThrowDamaged();
    const CodedInputStream::Limit limit = input.PushLimit(static_cast<int>(length));
    while (const uint32_t tag = NextTag(input)) {
        if (tag == kIdTag) {
            uint64_t id = 0;
            if (!input.ReadVarint64(&id))
                ThrowDamaged();
            entry.set_id(static_cast<int32_t>(static_cast<uint32_t>(id)));
        } else if (tag == kUvsTag && entry.uvs_size() < CellImages::kUvCount) {
            std::string uv;
            if (!input.ReadVarint32(&length) || !input.ReadString(&uv, static_cast<int>(length)))
                ThrowDamaged();
            ParseProto(AsBytes(uv), *entry.add_uvs());
        } else {
            Skip(input, tag);
        }
    }
    input.PopLimit(limit);
}

/// A cell can name only the first kUsableEntries entries of a set, and an entry draws only its first
/// kUvCount coordinates: the rest of the file is read past, checked for its form but not kept, so that a
/// file of many empty entries takes no more memory than its first entries do.
std::unique_ptr<TileSetUVList> TileSetOf(ByteSpan bytes) {
    if (bytes.size() > size_t{std::numeric_limits<int>::max()})
        ThrowDamaged();
    CodedInputStream input(bytes.data(), static_cast<int>(bytes.size()));
    // The whole file, so that each entry can be held to what is left of it.
    input.PushLimit(static_cast<int>(bytes.size()));
    auto tileSet = std::make_unique<TileSetUVList>();
    while (const uint32_t tag = NextTag(input)) {
        if (tag == kInfosTag && tileSet->infos_size() < CellImages::kUsableEntries)
            ReadEntry(input, *tileSet->add_infos());
        else
            Skip(input, tag);
    }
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
