/// What the world map reads once a process and keeps: the cell table and the two tile sets. The map manager
/// owns the one MapData; the scene that shows the map asks it to load, and nothing ever unloads it.
///
/// LoadMap fetches "newmapcell.bytes", then "tileset200x100.bytes", then "tileset600x400.bytes", each only
/// once the one before it has been decoded, and then answers true. A file that cannot be had or read ends
/// the load there without an answer: it is logged, and the next LoadMap starts again from the first file.
/// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "worldmap/MapCellList.h"

namespace Server::Config {
class TileSetUVList;
}

namespace Zorlo {

class MapData {
public:
    static constexpr std::string_view kCellFile = "newmapcell.bytes";
    /// Ground and shadow images of one diamond cell, 200 x 100 pixels.
    static constexpr std::string_view kGroundTileSetFile = "tileset200x100.bytes";
    /// Mountain images of 600 x 400 pixels.
    static constexpr std::string_view kMountainTileSetFile = "tileset600x400.bytes";

    using LoadResult = Delegate<void(bool loaded)>;
    using FetchResult = Delegate<void(std::optional<Bytes> bytes)>;
    /// Fetches a data file by name and hands over its bytes, or none, later or at once.
    using Fetch = Delegate<void(std::string_view fileName, FetchResult result)>;

    /// Without a fetch, files come through the asset manager: the downloaded copy, else the packaged one.
    explicit MapData(Fetch fetch = {});
    MapData(const MapData&) = delete;
    MapData& operator=(const MapData&) = delete;
    ~MapData();

    /// Answers at once once loaded. A call while a load runs starts a second one, and both answer.
    void LoadMap(LoadResult loadResult);
    /// Set after the first load's answer, and never cleared.
    bool IsLoaded() const;

    /// The default cell until a cell file is decoded. Throws std::out_of_range for an index outside 0 to
    /// 999999, whose message names it.
    MapCell GetCellData(int32_t index) const;
    /// Cell x + 1000 * y; the coordinates are not tested apart.
    MapCell GetCellData(int32_t x, int32_t y) const;

    /// The decoded cell file; null until then. The hot-update layer may replace the list's cells.
    std::unique_ptr<MapCellList>& MapCellConfigData();
    /// Null until their files are read.
    const Server::Config::TileSetUVList* TileSetUvList200x100() const;
    const Server::Config::TileSetUVList* TileSetUvList600x400() const;

    /// What the loads that run share with the MapData.
    struct State;

private:
    /// Outlived by the loads, which hold it weakly and stop once it is gone.
    std::shared_ptr<State> m_state;
};

}  // namespace Zorlo
