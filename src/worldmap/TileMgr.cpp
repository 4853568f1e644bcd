/*
 * Keeps the tile records in a map by cell index, hands them out as shared pointers and thins the
 * map from a repeating timer. A record that is dropped here lives on for whoever still holds its
 * pointer, but later lookups no longer find it.
 */
#include "worldmap/TileMgr.h"

#include <vector>

#include "framework/core/facades/XInterface.h"
#include "framework/core/timers/IXTimer.h"
#include "framework/core/timers/XTimerMgr.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapUtil.h"

namespace Zorlo {

namespace {

/// The share of the records out of view that a thinning drops: those whose index is a multiple of this.
constexpr int32_t kThinningStride = 4;

}  // namespace

std::shared_ptr<Tile> TileMgr::Get(int32_t index) const {
    const std::shared_ptr<Tile>* tile = m_tileDic.Find(index);
    return tile ? *tile : nullptr;
}

void TileMgr::Set(int32_t index, std::shared_ptr<Tile> tile) {
    if (tile)
        m_tileDic.Set(index, std::move(tile));
    else
        m_tileDic.Remove(index);
}

std::shared_ptr<Tile> TileMgr::GetSafeOne(int32_t index) {
    // A reference to the map's own slot, so filling it below also stores the new record.
    std::shared_ptr<Tile>& tile = m_tileDic.GetOrAdd(index);
    if (!tile)
        tile = std::make_shared<Tile>();
    return tile;
}

void TileMgr::Init() {
    if (m_xTimer)
        return;
    m_xTimer = XInterface::TimerMgr().AddTimer(
        kThinningIntervalMs, [] { instance().On10Min(); }, 0);
}

void TileMgr::MemoryCheck() {
    if (m_tileDic.Count() < kThinningThreshold)
        return;
    const XVector2 centre = MapMgr::instance().GetCameraCenterLogic();
    const CellIndexSet view = MapUtil::GetViewIndexes(centre.x, centre.y);
    std::vector<int32_t> dropped;
    for (const auto& [index, tile] : m_tileDic) {
        // Index 8 goes when it is out of view, while 9 stays wherever the camera is. The indexes
        // are gathered first so that the map does not change during the loop.
        if (index % kThinningStride == 0 && !view.Contains(index))
            dropped.push_back(index);
    }
    for (const int32_t index : dropped)
        m_tileDic.Remove(index);
}

void TileMgr::Clear() { m_tileDic.Clear(); }

bool TileMgr::FindTileRecord(int32_t index, Config::ECLandType& type,
                             Config::ECRelationShip& relation) const {
    const std::shared_ptr<Tile>* tile = m_tileDic.Find(index);
    if (!tile)
        return false;
    // Needs no null check: Set removes the entry when given null, and GetSafeOne fills the slot it
    // adds.
    type = (*tile)->type;
    relation = (*tile)->relationShip;
    return true;
}

void TileMgr::OnLogout() {
    Clear();
    if (m_xTimer)
        m_xTimer->Stop();
    // Init starts a timer only while this is null, so the reset lets thinning begin again after
    // the next login.
    m_xTimer.reset();
}

}  // namespace Zorlo
