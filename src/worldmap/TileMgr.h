/// The tile cache: the record of each cell whose land the hot-update layer has described, by cell index.
/// Every ten minutes a cache of many records drops a quarter of those outside the camera's view. The
/// instance outlives logouts, which empty it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/containers/XMap.h"
#include "framework/core/modules/Singleton.h"
#include "worldmap/MapTerrainSources.h"
#include "worldmap/Tile.h"

namespace Zorlo {

class IXTimer;

class TileMgr final : public Singleton<TileMgr>, public MapTileRecords {
public:
    static constexpr int32_t kThinningIntervalMs = 600'000;
    /// Fewer records than this are never thinned.
    static constexpr int32_t kThinningThreshold = 15'625;

    /// The cell's record, or null.
    std::shared_ptr<Tile> Get(int32_t index) const;
    /// Stores the record; null removes the cell's.
    void Set(int32_t index, std::shared_ptr<Tile> tile);
    /// The cell's record, made empty when it has none.
    std::shared_ptr<Tile> GetSafeOne(int32_t index);
    int32_t Count() const { return m_tileDic.Count(); }

    /// Starts the thinning unless it runs already.
    void Init();
    /// Drops the records outside the camera's view whose index is a multiple of 4, once the cache holds
    /// kThinningThreshold records or more.
    void MemoryCheck();
    void Clear();
    bool IsThinning() const { return m_xTimer != nullptr; }

    bool FindTileRecord(int32_t index, Config::ECLandType& type,
                        Config::ECRelationShip& relation) const override;

    void OnLogout() override;
    /// Stays for the whole process.
    bool KillInstance() override { return false; }
    std::string ToString() const override { return "TileMgr"; }

private:
    void On10Min() { MemoryCheck(); }

    XMap<int32_t, std::shared_ptr<Tile>> m_tileDic;
    std::shared_ptr<IXTimer> m_xTimer;
};

}  // namespace Zorlo
