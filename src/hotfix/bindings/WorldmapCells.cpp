#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/Errors.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Worldmap.h"
#include "worldmap/MapAttackArmyArgs.h"
#include "worldmap/MapCell.h"
#include "worldmap/MapCellList.h"
#include "worldmap/MapMgr.h"

namespace Zorlo::Bindings {

namespace {

/// A cell table as the layer holds it: one of its own, or the map manager's. The manager's is looked up
/// again at every use, since it may be replaced while the layer keeps the reference.
struct CellTableRef {
    std::shared_ptr<MapCellList> own;

    MapCellList* Resolve() const {
        return own ? own.get() : MapMgr::instance().Data().MapCellConfigData().get();
    }
    MapCellList& Checked() const {
        MapCellList* list = Resolve();
        if (!list)
            throw NullError("The map has no cell table yet.");
        return *list;
    }
};

/// The cells of a table, reached through the table at every use.
struct CellArrayRef {
    CellTableRef table;

    MapCellList::Cells& Checked() const {
        MapCellList& list = table.Checked();
        if (!list.Config)
            throw NullError("The cell table has no cells.");
        return *list.Config;
    }
};

std::shared_ptr<MapCell> NewCell(uint16_t areaId, uint16_t referId, int32_t img1, int32_t img2,
                                 uint8_t mountain) {
    return std::make_shared<MapCell>(areaId, referId, img1, img2, mountain);
}
int32_t AreaIdOf(const MapCell& cell) { return cell.AreaId; }
int32_t ReferIdOf(const MapCell& cell) { return cell.ReferId; }
int32_t Img1Of(const MapCell& cell) { return cell.Img1; }
int32_t Img2Of(const MapCell& cell) { return cell.Img2; }
int32_t MountainOf(const MapCell& cell) { return cell.Mountain; }
int32_t CellHash(const MapCell& cell) { return cell.GetHashCode(); }
bool CellsEqual(const MapCell& a, const MapCell& b) { return a == b; }

MapCell TargetCellOf(const MapAttackArmyArgs& args) { return args.TargetCell; }
void SetTargetCellOf(MapAttackArmyArgs& args, const MapCell& cell) { args.TargetCell = cell; }

/// A table of its own whose cells are all the default one.
std::shared_ptr<CellTableRef> NewTable() {
    auto list = std::make_shared<MapCellList>();
    list->Config = std::make_unique<MapCellList::Cells>();
    return std::make_shared<CellTableRef>(CellTableRef{std::move(list)});
}

/// The cells, or nil for a table without.
std::shared_ptr<CellArrayRef> ConfigOf(const CellTableRef& table) {
    if (!table.Checked().Config)
        return nullptr;
    return std::make_shared<CellArrayRef>(CellArrayRef{table});
}
/// The table takes a copy of the cells, or none for nil.
void SetConfigOf(const CellTableRef& table, const std::shared_ptr<CellArrayRef>& cells) {
    MapCellList& list = table.Checked();
    if (!cells) {
        list.Config.reset();
        return;
    }
    MapCellList::Cells& from = cells->Checked();
    if (&from != list.Config.get())
        list.Config = std::make_unique<MapCellList::Cells>(from);
}

int32_t LengthOf(const CellArrayRef& cells) { return static_cast<int32_t>(cells.Checked().size()); }
MapCell& CellOf(const CellArrayRef& cells, int32_t index) {
    MapCellList::Cells& all = cells.Checked();
    if (index < 0 || index >= static_cast<int32_t>(all.size()))
        throw std::out_of_range("There is no cell " + std::to_string(index) + " of " +
                                std::to_string(all.size()) + ".");
    return all[static_cast<size_t>(index)];
}
MapCell GetCell(const CellArrayRef& cells, int32_t index) { return CellOf(cells, index); }
void SetCell(const CellArrayRef& cells, int32_t index, const MapCell& cell) { CellOf(cells, index) = cell; }

/// The manager's table, or nil before the cell file is read.
std::shared_ptr<CellTableRef> ManagersTable(const MapMgr& /*manager*/) {
    if (!CellTableRef{}.Resolve())
        return nullptr;
    return std::make_shared<CellTableRef>();
}
/// The manager takes a copy of the table, or none for nil, which leaves every cell at the default.
void SetManagersTable(MapMgr& manager, const std::shared_ptr<CellTableRef>& table) {
    std::unique_ptr<MapCellList>& mine = manager.Data().MapCellConfigData();
    if (!table) {
        mine.reset();
        return;
    }
    const MapCellList& given = table->Checked();
    if (&given == mine.get())
        return;
    auto copy = std::make_unique<MapCellList>();
    if (given.Config)
        copy->Config = std::make_unique<MapCellList::Cells>(*given.Config);
    mine = std::move(copy);
}

}  // namespace

// The cells of the world map as the cell file gives them, and the table that holds them all.
void BindWorldmapCells(lua_State* L) {
    using HotBind::ClassBinder;
    ClassBinder<MapCell>(L, "MapCell")
        .Static<&NewCell>("New")
        .Property<&AreaIdOf>("AreaId")
        .Property<&ReferIdOf>("ReferId")
        .Property<&Img1Of>("Img1")
        .Property<&Img2Of>("Img2")
        .Property<&MountainOf>("Mountain")
        .Static<&CellHash>("GetHashCode")
        .Static<&CellsEqual>("Equals");
    SetValueEquality<MapCell, &CellsEqual>(L);
    ClassBinder<MapAttackArmyArgs>(L, "MapAttackArmyArgs")
        .Constructor<>()
        .Property<&TargetCellOf, &SetTargetCellOf>("TargetCell");
    // The cells of a table, from 0 as their indexes count.
    ClassBinder<CellArrayRef>(L, "MapCellArray")
        .Property<&LengthOf>("Length")
        .Static<&GetCell>("Get")
        .Static<&SetCell>("Set");
    ClassBinder<CellTableRef>(L, "MapCellList")
        .Static<&NewTable>("New")
        .Property<&ConfigOf, &SetConfigOf>("Config");
    ClassBinder<MapMgr>(L, "MapMgr").Property<&ManagersTable, &SetManagersTable>("MapCellConfigData");
}

}  // namespace Zorlo::Bindings
