// The tile views of the cells in view.
#include <optional>
#include <string>

#include "assets/pools/SceneObjectPoolRegistry.h"
#include "config/PBData.h"
#include "config/RowTexts.h"
#include "config/proto/Map.pb.h"
#include "framework/core/log/XLog.h"
#include "worldmap/MapData.h"
#include "worldmap/MapResMgr.h"
#include "worldmap/MapTerrainMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/Tile.h"
#include "worldmap/TileBuilding.h"
#include "worldmap/TileMgr.h"

namespace Zorlo {

namespace {

using Config::CfgMapLand;

// Besides choosing the factory in MakeView, the kind decides what the fill methods hand the new
// view: Generic gets the level, Base and Resource get neither level nor row, and the other three
// get the land row.
enum class ViewKind { Base, Resource, Fortress, Specific, Generic, Castle };
/// What the view's name plate shows: nothing, the land row's name, the cell's building name after the
/// level, the record's holder, or the land row's name after the level.
enum class NameStep { None, RowName, BuildingNameLv, RecordName, RowNameLv };

// With the defaults, Look{ViewKind::Base} is plain land without a name. That differs from an empty
// optional, which leaves the cell with no view at all.
struct Look {
    ViewKind kind = ViewKind::Base;
    NameStep name = NameStep::None;
};

bool IsPlayerBuilding(int32_t type) {
    return type == Config::PlayerTransfer || type == Config::FortressUnderCtor ||
           type == Config::TransferUnderCtor ||
           (type >= Config::LookoutTowerCtor && type <= Config::Goldmine);
}

/// How a cell with a tile record of that type looks; nothing for a kind that no view shows.
std::optional<Look> LookOfRecord(int32_t type, const CfgMapLand& row) {
    switch (type) {
        // Level 1 resource land has no look of its own and shows as base land;
        // RevertCastleNeighborLands splits at the same level.
        case Config::Resource: return Look{row.level() == 1 ? ViewKind::Base : ViewKind::Resource};
        case Config::LandTypePass:
        case Config::Mountain:
        case Config::River:
        case Config::CityWall:
        case Config::PlayerWall:
        case Config::PlayerTransferWall:
        case Config::Ferry:
        case Config::PlayerTransferWallCtor: return Look{ViewKind::Base};
        case Config::Fortress: return Look{ViewKind::Fortress, NameStep::RowName};
        case Config::CityArea: return Look{ViewKind::Specific, NameStep::BuildingNameLv};
        case Config::Checkpoint:
        case Config::Shipside:
        case Config::Dock: return Look{ViewKind::Generic, NameStep::BuildingNameLv};
        case Config::PlayerArea: return Look{ViewKind::Castle, NameStep::RecordName};
        case Config::Playerfortress: return Look{ViewKind::Fortress, NameStep::RecordName};
        case Config::RecoverSpring:
        case Config::GhostHall:
        case Config::MagicShrine:
        case Config::MarsRelic:
        case Config::CurseLand: return Look{ViewKind::Specific, NameStep::RowName};
        case Config::GateOfHell: return Look{ViewKind::Specific, NameStep::RowNameLv};
        default:
            // Reached only by types without a case above, so a type that has its own case keeps
            // that look even if it also lies inside the ranges of IsPlayerBuilding.
            if (IsPlayerBuilding(type))
                return Look{ViewKind::Specific, NameStep::RecordName};
            return std::nullopt;
    }
}

/// How a cell that only its land row describes looks. The player's buildings show as plain land.
std::optional<Look> LookOfRow(const CfgMapLand& row) {
    const int32_t type = row.landtype();
    switch (type) {
        case Config::Resource: return Look{row.level() == 1 ? ViewKind::Base : ViewKind::Resource};
        case Config::Fortress: return Look{ViewKind::Fortress, NameStep::RowName};
        case Config::CityArea: return Look{ViewKind::Specific, NameStep::BuildingNameLv};
        case Config::Checkpoint:
        case Config::Shipside:
        case Config::Dock: return Look{ViewKind::Generic, NameStep::BuildingNameLv};
        default:
            // This range is tested before the wider ones below, which would otherwise turn these
            // types into nameless base land. GateOfHell is its upper end, so from a land row it
            // shows the name alone, while from a record it shows the level too.
            if (type >= Config::RecoverSpring && type <= Config::GateOfHell)
                return Look{ViewKind::Specific, NameStep::RowName};
            if ((type >= 0 && type <= Config::PlayerTransferWallCtor) ||
                (type >= Config::LookoutTowerCtor && type <= Config::Goldmine))
                return Look{ViewKind::Base};
            return std::nullopt;
    }
}

// Base leaves the switch and meets the final return, so each kind yields a view from some source.
// The castle is the one built here, around a pooled object picked by the row's template.
TilePtr MakeView(ViewKind kind, const CfgMapLand& row) {
    MapResMgr& res = MapResMgr::instance();
    switch (kind) {
        case ViewKind::Resource: return res.GetLandResourceTemplate(row);
        case ViewKind::Fortress: return res.GetFortressTypeTemplate(row);
        case ViewKind::Specific: return res.GetSpecificWorldBuildTemplate(row);
        case ViewKind::Generic: return res.GetWorldBuildTemplate();
        case ViewKind::Castle:
            return std::make_shared<TileCastle>(SceneObjectPoolRegistry::TakeObjInstance(row.template_()),
                                                true);
        case ViewKind::Base: break;
    }
    return res.GetLandBaseTemplate();
}

}  // namespace

// The row is borrowed from the table, not owned by the caller. Null means that the table has no
// row for the cell's ReferId, so callers test it first.
const CfgMapLand* MapTerrainMgr::LandRowOf(int32_t index) const {
    return Config::PBData::MapLandDic().TryGetValue(m_data.GetCellData(index).ReferId).get();
}

std::string MapTerrainMgr::BuildingNameOf(int32_t index, const CfgMapLand& cfgMapLand) const {
    // The building table is keyed by the cell index, not by the land row's id, so two cells that
    // share a land row can carry different names. A name key of 0 counts as no name and falls back
    // to the land row's.
    const auto& building = Config::PBData::MapBuildingDic().TryGetValue(index);
    if (building && building->namekey() != 0)
        return Config::PBData::NameKey_2Language(*building);
    return Config::PBData::NameKey_2Language(cfgMapLand);
}

// Views of cells that stay in view are left as they are.
void MapTerrainMgr::RefreshBuildLand(int32_t x, int32_t y) {
    // The window around (100, 100) is columns 91 to 108 and rows 79 to 120, 756 cells. Around (0,
    // 0) clipping leaves columns 0 to 8 and rows 0 to 20, 189 cells.
    MapUtil::GetViewIndexesRef(x, y, m_newHashSet);
    m_removeList.clear();
    // Leaving cells are gathered first and released afterwards, because ReleaseLand removes
    // entries from m_currentDic and must not do so while this loop walks it.
    for (const auto& [index, view] : m_currentDic) {
        if (!m_newHashSet.Contains(index))
            m_removeList.push_back(index);
    }
    for (const int32_t index : m_removeList)
        ReleaseLand(index);
    for (const int32_t index : m_newHashSet) {
        if (m_currentDic.ContainsKey(index))
            continue;
        if (const CfgMapLand* row = LandRowOf(index))
            StoreLand(index, FillEntrance(index, *row));
    }
}

TilePtr MapTerrainMgr::GetLand(int32_t index) const {
    const TilePtr* view = m_currentDic.Find(index);
    return view ? *view : nullptr;
}

// A cell without a view is tried again at every refresh while it stays in view; its fault is told once.
void MapTerrainMgr::LogNoView(int32_t index, int32_t type) {
    // Only the last type logged for a cell is remembered. A cell that goes from type A to B and
    // back to A is therefore reported three times, while one that stays at A is reported once.
    if (const int32_t* logged = m_loggedNoView.Find(index); logged && *logged == type)
        return;
    m_loggedNoView.Set(index, type);
    XLog::LogError("No tile view shows land type " + std::to_string(type) + " (cell " +
                   std::to_string(index) + ")");
}

TilePtr MapTerrainMgr::FillEntrance(int32_t index, const CfgMapLand& cfgMapLand) {
    // A tile record takes precedence over the land row, which serves only cells without one.
    if (const std::shared_ptr<Tile> tile = TileMgr::instance().Get(index))
        return FillByTileData(index, *tile);
    return FillByOriginCfg(index, cfgMapLand);
}

TilePtr MapTerrainMgr::FillByTileData(int32_t index, const Tile& tile) {
    // The look, template and level come from the row that the record names, which may differ from
    // the row of the cell itself. If the table lacks it, the cell gets no view and nothing is
    // logged.
    const CfgMapLand* row = Config::PBData::MapLandDic().TryGetValue(tile.upperReferId).get();
    if (!row)
        return nullptr;
    const std::optional<Look> look = LookOfRecord(tile.type, *row);
    if (!look) {
        LogNoView(index, tile.type);
        return nullptr;
    }
    TilePtr view = MakeView(look->kind, *row);
    if (look->kind == ViewKind::Generic)
        view->SetLv(row->level());
    else if (look->kind != ViewKind::Base && look->kind != ViewKind::Resource)
        view->SetBuildSr(row);
    switch (look->name) {
        case NameStep::RowName: view->SetName(Config::PBData::NameKey_2Language(*row)); break;
        case NameStep::BuildingNameLv: view->SetNameAndLv(BuildingNameOf(index, *row)); break;
        case NameStep::RecordName: view->SetName(tile.name); break;
        case NameStep::RowNameLv: view->SetNameAndLv(Config::PBData::NameKey_2Language(*row)); break;
        case NameStep::None: break;
    }
    view->SetTransform(index).SetColor(tile.relationShip).SetRotation();
    return view;
}

TilePtr MapTerrainMgr::FillByOriginCfg(int32_t index, const CfgMapLand& cfgMapLand) {
    const std::optional<Look> look = LookOfRow(cfgMapLand);
    if (!look) {
        LogNoView(index, cfgMapLand.landtype());
        return nullptr;
    }
    TilePtr view = MakeView(look->kind, cfgMapLand);
    if (look->kind == ViewKind::Generic)
        view->SetLv(cfgMapLand.level());
    else if (look->kind != ViewKind::Base && look->kind != ViewKind::Resource)
        view->SetBuildSr(&cfgMapLand);
    if (look->name == NameStep::RowName)
        view->SetName(Config::PBData::NameKey_2Language(cfgMapLand));
    else if (look->name == NameStep::BuildingNameLv)
        view->SetNameAndLv(BuildingNameOf(index, cfgMapLand));
    // Without a record there is no relation to colour by, so the view starts as UnDefined;
    // RevertOrigin may put the earlier relation back afterwards.
    view->SetTransform(index).SetColor(Config::UnDefined).SetRotation();
    return view;
}

void MapTerrainMgr::ReplaceTileBaseWithValue(int32_t index, TilePtr newTb, bool keepIndex,
                                             bool keepRelation) {
    const TilePtr* shown = m_currentDic.Find(index);
    // Only a cell already in view can be swapped. Otherwise nothing changes, and newTb is neither
    // placed nor stored.
    if (!shown || !newTb)
        return;
    // A copy is taken because shown points into the dictionary, whose entry is overwritten below.
    // Index and RelationShip are read from the old view before it goes back to its pool.
    const TilePtr old = *shown;
    if (keepIndex)
        newTb->SetTransform(old->Index);
    if (keepRelation)
        newTb->SetColor(old->RelationShip);
    old->ReleaseToPool();
    m_currentDic.Set(index, std::move(newTb));
}

// A neighbour off the map is skipped: its index would name a cell on the far side.
void MapTerrainMgr::SetCastleNeighborLands(int32_t center) {
    const XVector2 origin = MapUtil::IndexToTile(center);
    for (int32_t d = 0; d < 9; ++d) {
        const XVector2 cell = MapUtil::GetNeighbor(origin, static_cast<CellDirection>(d));
        const int32_t neighbor = MapUtil::LogicToIndex(cell);
        // The test is on coordinates because an index alone cannot tell. Right of cell (999, 10)
        // lies (1000, 10), whose index 11000 is also that of cell (0, 11). Direction 4 is the
        // centre itself and is skipped.
        if (neighbor == center || !MapUtil::IsValidLogicPos(cell.x, cell.y) ||
            !m_currentDic.ContainsKey(neighbor))
            continue;
        // The wall is kept under its own type so that SetCastleWall can still be called once it is
        // in the dictionary. It is told the direction number as seen from the castle.
        const std::shared_ptr<TileCityWall> wall = MapResMgr::instance().GetLandCityWallTemplate();
        ReplaceTileBaseWithValue(neighbor, wall, true, true);
        wall->SetCastleWall(d);
    }
}

void MapTerrainMgr::RevertCastleNeighborLands(int32_t center, int32_t grid) {
    // 9 reverts the centre and its eight neighbours, 1 the centre alone; other values do nothing.
    if (grid != 9 && grid != 1)
        return;
    const XVector2 origin = MapUtil::IndexToTile(center);
    for (int32_t d = 0; d < 9; ++d) {
        const auto direction = static_cast<CellDirection>(d);
        if (grid == 1 && direction != CellDirection::Origin)
            continue;
        const XVector2 logic =
            direction == CellDirection::Origin ? origin : MapUtil::GetNeighbor(origin, direction);
        const int32_t cell = direction == CellDirection::Origin ? center : MapUtil::LogicToIndex(logic);
        if (!MapUtil::IsValidLogicPos(logic.x, logic.y) || !m_currentDic.ContainsKey(cell))
            continue;
        const CfgMapLand* row = LandRowOf(cell);
        if (!row)
            continue;
        MapResMgr& res = MapResMgr::instance();
        // The choice goes by the land row's level alone and does not consult the tile record.
        // Place and relation are carried over from the view being replaced.
        const TilePtr view =
            row->level() == 1 ? res.GetLandBaseTemplate() : res.GetLandResourceTemplate(*row);
        ReplaceTileBaseWithValue(cell, view, true, true);
    }
}

void MapTerrainMgr::RevertOrigin(int32_t index, bool keepRelation) {
    const TilePtr old = GetLand(index);
    // The row is looked up before anything is released, so a cell without one keeps its present
    // view.
    const CfgMapLand* row = old ? LandRowOf(index) : nullptr;
    if (!row)
        return;
    const Config::ECRelationShip relation = old->RelationShip;
    ReleaseLand(index);
    TilePtr view = FillByOriginCfg(index, *row);
    if (view && keepRelation)
        view->SetColor(relation);
    StoreLand(index, std::move(view));
}

void MapTerrainMgr::ReplaceLandByGivenTile(int32_t index, const Tile& tile) {
    // A cell out of view is left alone. If the record yields no view, the cell stays empty and the
    // next refresh tries it again.
    if (ReleaseLand(index))
        StoreLand(index, FillByTileData(index, tile));
}

// A cell whose record has gone shows its land row again.
void MapTerrainMgr::ReplaceLandByTile(int32_t index) {
    if (!ReleaseLand(index))
        return;
    if (const std::shared_ptr<Tile> tile = TileMgr::instance().Get(index))
        StoreLand(index, FillByTileData(index, *tile));
    else if (const CfgMapLand* row = LandRowOf(index))
        StoreLand(index, FillByOriginCfg(index, *row));
}

bool MapTerrainMgr::ReleaseLand(int32_t index) {
    const TilePtr* shown = m_currentDic.Find(index);
    if (!shown)
        return false;
    // The copy keeps the view alive after Remove drops the dictionary's entry, so that it can
    // still be returned to its pool.
    const TilePtr old = *shown;
    m_currentDic.Remove(index);
    old->ReleaseToPool();
    return true;
}

void MapTerrainMgr::StoreLand(int32_t index, TilePtr view) {
    // Null is never stored, so code that finds an entry may use it without a test. Callers make
    // sure that the cell has no view beforehand, since overwriting one here would not return it to
    // its pool.
    if (view)
        m_currentDic.Set(index, std::move(view));
}

}  // namespace Zorlo
