#include "hotfix/bindings/Worldmap.h"

#include <cstdint>
#include <string>
#include <vector>

#include "config/proto/WorldEnums.pb.h"
#include "engine/base/Errors.h"
#include "engine/graphics/Sprite.h"
#include "hotfix/bind/Box.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bind/ProtoFields.h"
#include "hotfix/bindings/Bindings.h"
#include "worldmap/FollowBuilding.h"
#include "worldmap/FollowSelection.h"
#include "worldmap/MapCamera.h"
#include "worldmap/MapCommand.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapResMgr.h"
#include "worldmap/MarchEntity.h"
#include "worldmap/SelectionMgr.h"
#include "worldmap/Tile.h"
#include "worldmap/TileBuilding.h"
#include "worldmap/TileMgr.h"

namespace Zorlo::Bindings {

namespace {

using Engine::Vector3;

// The facade is a namespace of functions: a class table without objects.
struct MapCommandFacade {};

bool StartsOnMap() { return MapCommand::Current().startsOnMap; }

std::shared_ptr<XVector2> NewXVector2(int32_t x, int32_t y) { return std::make_shared<XVector2>(x, y); }
int32_t XOf(const XVector2& cell) { return cell.x; }
int32_t YOf(const XVector2& cell) { return cell.y; }
void SetXOf(XVector2& cell, int32_t x) { cell.x = x; }
void SetYOf(XVector2& cell, int32_t y) { cell.y = y; }
/// Only another XVector2 with the same components is equal; any other value, nil among them, is not.
int EqualsXVector2(lua_State* L) {
    const auto self = HotBind::Get<XVector2>(L, 1);
    const HotBind::Box* box = HotBind::BoxAt(L, 2);
    void* object = box ? box->Resolve() : nullptr;
    const bool isVector = object && box->cls->CastTo(object, HotBind::ClassInfo::Of<XVector2>());
    lua_pushboolean(L, isVector && self.Equals(HotBind::Get<XVector2>(L, 2)));
    return 1;
}

std::shared_ptr<MarchId> NewMarchId(int32_t userId, int32_t armyId) {
    return std::make_shared<MarchId>(userId, armyId);
}
int32_t UserIdOf(const MarchId& id) { return id.UserId; }
int32_t ArmyIdOf(const MarchId& id) { return id.ArmyId; }

std::shared_ptr<MarchValueObject> NewMarchValue(const MarchId& id, int32_t relation, int32_t beginTime,
                                                int32_t endTime, int32_t cancelTime, int32_t act,
                                                int32_t from, int32_t to, bool dummy) {
    return std::make_shared<MarchValueObject>(id, static_cast<Config::ECRelationShip>(relation), beginTime,
                                              endTime, cancelTime, act, from, to, dummy);
}
MarchId MarchIdOf(const MarchValueObject& value) { return value.marchId; }
int32_t RelationOf(const MarchValueObject& value) { return value.Relation; }
int32_t BeginTimeOf(const MarchValueObject& value) { return value.BeginTime; }
int32_t EndTimeOf(const MarchValueObject& value) { return value.EndTime; }
int32_t CancelTimeOf(const MarchValueObject& value) { return value.CancelTime; }
int32_t ActOf(const MarchValueObject& value) { return value.Act; }
int32_t FromOf(const MarchValueObject& value) { return value.From; }
int32_t ToOf(const MarchValueObject& value) { return value.To; }
bool DummyOf(const MarchValueObject& value) { return value.Dummy; }

MapMgr& TheMapMgr() { return MapMgr::instance(); }
MapResMgr& TheMapResMgr() { return MapResMgr::instance(); }

/// `HandleMarchList(manager, values, removeLastView)`: values is a sequence of MarchValueObject from 1.
int HandleMarchList(lua_State* L) {
    return HotBind::Guard(L, [L] {
        MapMgr& manager = HotBind::Get<MapMgr&>(L, 1);
        luaL_checktype(L, 2, LUA_TTABLE);
        const bool removeLastView = HotBind::Get<bool>(L, 3);
        std::vector<MarchValueObject> values;
        // The list's own length: a length of the script's making could ask for any number of marches.
        const lua_Integer count = HotBind::SequenceLength(L, 2);
        values.reserve(static_cast<size_t>(std::max<lua_Integer>(count, 0)));
        const HotBind::ClassInfo& valueClass = HotBind::ClassInfo::Of<MarchValueObject>();
        for (lua_Integer i = 1; i <= count; ++i) {
            lua_rawgeti(L, 2, i);
            // The element, not the list, is what is wrong: the error says which.
            const HotBind::Box* box = HotBind::BoxAt(L, -1);
            if (!box || !box->cls->IsA(valueClass))
                HotBind::ArgumentError(L, 2,
                                       "element " + std::to_string(i) + ": MarchValueObject expected, got " +
                                           (box ? box->cls->name : std::string(luaL_typename(L, -1))));
            values.push_back(HotBind::Get<const MarchValueObject&>(L, -1));
            lua_pop(L, 1);
        }
        manager.HandleMarchList(values, removeLastView);
        return 0;
    });
}

// The shadow as the layer reads it: the terrain's own map, not a copy of it, so that a shadow kept across
// refreshes reads the last one. Each read looks the map up again, since the terrain goes with the map and
// a shadow kept past it then holds nothing. It is read only: the terrain alone computes it.
constexpr const char* kShadowMeta = "MapMgr.MergeShadow";

const XMap<int32_t, uint8_t>* CurrentShadow() { return MapMgr::instance().GetMergeShadow(); }

/// `shadow[index]`: the cell's value, or nil for a cell outside the last shadow's view.
int ShadowIndex(lua_State* L) {
    luaL_checkudata(L, 1, kShadowMeta);
    const XMap<int32_t, uint8_t>* shadow = CurrentShadow();
    lua_Integer index = 0;
    int isInteger = 0;
    index = lua_tointegerx(L, 2, &isInteger);
    const uint8_t* value = shadow && isInteger && index >= INT32_MIN && index <= INT32_MAX
                               ? shadow->Find(static_cast<int32_t>(index))
                               : nullptr;
    if (value)
        lua_pushinteger(L, *value);
    else
        lua_pushnil(L);
    return 1;
}

int ShadowNewIndex(lua_State* L) { return luaL_error(L, "MapMgr.GetMergeShadow: the shadow is read only"); }

/// `pairs(shadow)`: the cells and values of the last shadow, as they are when the walk starts.
int ShadowPairs(lua_State* L) {
    luaL_checkudata(L, 1, kShadowMeta);
    const XMap<int32_t, uint8_t>* shadow = CurrentShadow();
    lua_getglobal(L, "next");
    lua_createtable(L, 0, shadow ? shadow->Count() : 0);
    if (shadow) {
        for (const auto& [index, value] : *shadow) {
            lua_pushinteger(L, value);
            lua_rawseti(L, -2, index);
        }
    }
    lua_pushnil(L);
    return 3;
}

/// `#shadow`: how many cells the last shadow holds.
int ShadowCount(lua_State* L) {
    luaL_checkudata(L, 1, kShadowMeta);
    const XMap<int32_t, uint8_t>* shadow = CurrentShadow();
    lua_pushinteger(L, shadow ? shadow->Count() : 0);
    return 1;
}

void BindShadow(lua_State* L) {
    luaL_newmetatable(L, kShadowMeta);
    const luaL_Reg methods[] = {{"__index", &ShadowIndex},
                                {"__newindex", &ShadowNewIndex},
                                {"__pairs", &ShadowPairs},
                                {"__len", &ShadowCount},
                                {nullptr, nullptr}};
    luaL_setfuncs(L, methods, 0);
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 1);
}

/// `GetMergeShadow(manager)`: the terrain's shadow, from cell index to its value, or nil without a terrain.
int GetMergeShadow(lua_State* L) {
    return HotBind::Guard(L, [L] {
        if (!HotBind::Get<const MapMgr&>(L, 1).GetMergeShadow()) {
            lua_pushnil(L);
            return 1;
        }
        lua_newuserdatauv(L, 0, 0);
        luaL_setmetatable(L, kShadowMeta);
        return 1;
    });
}

MapCell CellAt(const MapMgr& manager, int32_t index) { return manager.GetCellData(index); }
MapCell CellAtXY(const MapMgr& manager, int32_t x, int32_t y) { return manager.GetCellData(x, y); }
/// `GetCellData(manager, index)` or `GetCellData(manager, x, y)`.
int GetCellData(lua_State* L) {
    return lua_gettop(L) >= 3 ? HotBind::Detail::StaticThunk<&CellAtXY>(L)
                              : HotBind::Detail::StaticThunk<&CellAt>(L);
}
Handle<Engine::Camera> MainCityCameraOf(const MapMgr& manager) { return manager.mainCityCamera; }
void SetMainCityCameraOf(MapMgr& manager, Handle<Engine::Camera> camera) { manager.mainCityCamera = camera; }
void TweenTo(MapMgr& manager, const Vector3& world, Delegate<void(bool)> callback) {
    manager.TweenToPosition(world, std::move(callback));
}

/// A march as the layer holds it. The manager destroys a march when it ends, whoever still holds it, so
/// the layer keeps only the id, by which two marches compare, and which names the march after it ends.
struct MarchRef {
    MarchId id;
};

/// Nil when the map has no march of the id.
std::shared_ptr<MarchRef> MarchOf(const MapMgr& manager, const MarchId& id) {
    return manager.GetMarchEntity(id) ? std::make_shared<MarchRef>(MarchRef{id}) : nullptr;
}
/// The id's text, which stays readable after the march has ended.
bool SameMarch(const MarchRef& a, const MarchRef& b) { return a.id == b.id; }

XVector2 ClickLogicOf(const SelectionMgr& selection) { return selection.CurrentClickLogic; }
void SetClickLogicOf(SelectionMgr& selection, const XVector2& cell) { selection.CurrentClickLogic = cell; }
int32_t ClickIndexOf(const SelectionMgr& selection) { return selection.CurrentClickIndex; }
void SetClickIndexOf(SelectionMgr& selection, int32_t index) { selection.CurrentClickIndex = index; }

int32_t TypeOf(const Tile& tile) { return tile.type; }
void SetTypeOf(Tile& tile, int32_t type) { tile.type = static_cast<Config::ECLandType>(type); }
int32_t RelationShipOf(const Tile& tile) { return tile.relationShip; }
void SetRelationShipOf(Tile& tile, int32_t relation) {
    tile.relationShip = static_cast<Config::ECRelationShip>(relation);
}
int32_t OriginReferIdOf(const Tile& tile) { return tile.originReferId; }
void SetOriginReferIdOf(Tile& tile, int32_t referId) { tile.originReferId = referId; }
int32_t UpperReferIdOf(const Tile& tile) { return tile.upperReferId; }
void SetUpperReferIdOf(Tile& tile, int32_t referId) { tile.upperReferId = referId; }
int32_t DarkOf(const Tile& tile) { return tile.dark; }
void SetDarkOf(Tile& tile, int32_t dark) { tile.dark = static_cast<uint8_t>(dark); }
std::string NameOf(const Tile& tile) { return tile.name; }
void SetNameOf(Tile& tile, std::string name) { tile.name = std::move(name); }

TileMgr& TheTileMgr() { return TileMgr::instance(); }

/// The view, unless it has gone back to the pool or its map has gone: a view kept after the terrain let go
/// of it has no scene object left, and a change to it would show nowhere.
template <class View>
View& Live(View& tile, const char* member) {
    const std::string cell = std::to_string(tile.Index);
    if (tile.IsReleased())
        throw NullError(std::string(member) + ": the tile view of cell " + cell +
                        " has gone back to the pool.");
    // The terrain forgets its views when the map is cleared, and their copies go with the map's root.
    if (!tile.GameObject())
        throw NullError(std::string(member) + ": the tile view of cell " + cell + " went with its map.");
    return tile;
}

void SetTileName(TileBase& tile, std::string name) { Live(tile, "SetName").SetName(name); }
/// Answers the tile, for chained calls.
TilePtr SetTileColor(const TilePtr& tile, int32_t relation) {
    if (!tile)
        throw NullError("SetColor needs a tile.");
    Live(*tile, "SetColor").SetColor(static_cast<Config::ECRelationShip>(relation));
    return tile;
}
void SetFallIcon(TileCastle& tile, bool fall) { Live(tile, "SetFallIcon").SetFallIcon(fall); }
void SetFallImageIndex(TileCastle& tile, int32_t index) {
    Live(tile, "SetFallImageIndex").SetFallImageIndex(index);
}
void SetRedDotNum(TileFortressType& tile, int32_t num, bool showNum) {
    Live(tile, "SetRedDotNum").SetRedDotNum(num, showNum);
}
int32_t TileIndexOf(const TileBase& tile) { return tile.Index; }
int32_t TileRelationOf(const TileBase& tile) { return tile.RelationShip; }
std::string LandNameOf(const TileBuilding& tile) { return tile.landName; }
void SetLandNameOf(TileBuilding& tile, std::string name) { tile.landName = std::move(name); }

/// The kinds of land and the relations to the player, which tile records, tile views and march values carry.
void BindWorldEnums(lua_State* L) {
    using Config::ECLandType;
    using Config::ECRelationShip;
    HotBind::BindSchemaEnum<ECRelationShip>(L, "ECRelationShip");
    HotBind::BindSchemaEnum<ECLandType>(L, "ECLandType");
}

}  // namespace

// The world map's classes that the hot-update map module drives.
void BindWorldmap(lua_State* L) {
    using HotBind::ClassBinder;
    BindWorldEnums(L);
    BindShadow(L);
    ClassBinder<XVector2>(L, "XVector2")
        .ByCopy()
        .Static<&NewXVector2>("New")
        .Property<&XOf, &SetXOf>("x")
        .Property<&YOf, &SetYOf>("y")
        .Raw("Equals", &EqualsXVector2)
        .Static<&XVector2::Distance>("Distance")
        .Method<&XVector2::ToString>("ToString");
    ClassBinder<MapCommandFacade>(L, "MapCommand").Static<&StartsOnMap>("StartsOnMap");
    BindWorldmapUtil(L);
    BindWorldmapCells(L);
    ClassBinder<MarchId>(L, "MarchId")
        .ByCopy()
        .Static<&NewMarchId>("New")
        .Property<&UserIdOf>("UserId")
        .Property<&ArmyIdOf>("ArmyId");
    ClassBinder<MarchValueObject>(L, "MarchValueObject")
        .Static<&NewMarchValue>("New")
        .Property<&MarchIdOf>("MarchId")
        .Property<&RelationOf>("Relation")
        .Property<&BeginTimeOf>("BeginTime")
        .Property<&EndTimeOf>("EndTime")
        .Property<&CancelTimeOf>("CancelTime")
        .Property<&ActOf>("Act")
        .Property<&FromOf>("From")
        .Property<&ToOf>("To")
        .Property<&DummyOf>("Dummy");
    // A march as the manager answers it: the layer only tells one from another.
    ClassBinder<MarchRef>(L, "MarchEntity");
    SetValueEquality<MarchRef, &SameMarch>(L);
    ClassBinder<MapCamera>(L, "MapCamera")
        .Base<Engine::Component>()
        .Method<&MapCamera::GetCameraCenterLogic>("GetCameraCenterLogic")
        .Method<&MapCamera::GetNetLogic>("GetNetLogic");
    ClassBinder<Tile>(L, "Tile")
        .Constructor<>()
        .Property<&TypeOf, &SetTypeOf>("type")
        .Property<&RelationShipOf, &SetRelationShipOf>("relationShip")
        .Property<&OriginReferIdOf, &SetOriginReferIdOf>("originReferId")
        .Property<&UpperReferIdOf, &SetUpperReferIdOf>("upperReferId")
        .Property<&DarkOf, &SetDarkOf>("dark")
        .Property<&NameOf, &SetNameOf>("name");
    // The indexer: Get answers nil for a cell without a record; Set with nil removes the cell's.
    ClassBinder<TileMgr>(L, "TileMgr")
        .Static<&TheTileMgr>("Instance")
        .Method<&TileMgr::Get>("Get")
        .Method<&TileMgr::Set>("Set")
        .Method<&TileMgr::GetSafeOne>("GetSafeOne");
    ClassBinder<TileBase>(L, "TileBase")
        .Static<&SetTileName>("SetName")
        .Static<&SetTileColor>("SetColor")
        .Property<&TileIndexOf>("Index")
        .Property<&TileRelationOf>("RelationShip");
    ClassBinder<TileBuilding>(L, "TileBuilding")
        .Base<TileBase>()
        .Property<&LandNameOf, &SetLandNameOf>("landName");
    ClassBinder<TileCastle>(L, "TileCastle")
        .Base<TileBuilding>()
        .Static<&SetFallIcon>("SetFallIcon")
        .Static<&SetFallImageIndex>("SetFallImageIndex");
    ClassBinder<TileFortressType>(L, "TileFortressType")
        .Base<TileBuilding>()
        .Static<&SetRedDotNum>("SetRedDotNum");
    ClassBinder<MapMgr>(L, "MapMgr")
        .Static<&TheMapMgr>("Instance")
        .Raw("HandleMarchList", &HandleMarchList)
        .Method<&MapMgr::HandleMarchSingle>("HandleMarchSingle")
        .Method<&MapMgr::RmMarchDirectly>("RmMarchDirectly")
        .Static<&MarchOf>("GetMarchEntity")
        .Raw("GetCellData", &GetCellData)
        .Method<&MapMgr::GetCurrentClickCellData>("GetCurrentClickCellData")
        .Method<&MapMgr::GotoPos>("GotoPos")
        .Method<&MapMgr::GotoWorld>("GotoWorld")
        .Static<&TweenTo>("TweenToPosition")
        .Method<&MapMgr::FollowTarget>("FollowTarget")
        .Method<&MapMgr::UpdateView>("UpdateView")
        .Method<&MapMgr::SetOrthographicSize>("SetOrthographicSize")
        .Method<&MapMgr::GetCameraCenterLogic>("GetCameraCenterLogic")
        .Method<&MapMgr::GetNetLogic>("GetNetLogic")
        .Method<&MapMgr::GetMapCamera>("GetMapCamera")
        .Method<&MapMgr::GetMapLogicCamera>("GetMapLogicCamera")
        .Method<&MapMgr::RefreshMesh>("RefreshMesh")
        .Method<&MapMgr::RefreshShadow>("RefreshShadow")
        .Method<&MapMgr::IsBright>("IsBright")
        .Raw("GetMergeShadow", &GetMergeShadow)
        .Method<&MapMgr::GMTest>("GMTest")
        .Method<&MapMgr::GetLand>("GetLand")
        .Method<&MapMgr::SetCastleNeighborLands>("SetCastleNeighborLands")
        .Method<&MapMgr::RevertCastleNeighborLands>("RevertCastleNeighborLands")
        .Method<&MapMgr::RevertOrigin>("RevertOrigin")
        .Method<&MapMgr::ReplaceLandByGivenTile>("ReplaceLandByGivenTile")
        .Method<&MapMgr::ReplaceLandByTile>("ReplaceLandByTile")
        .Property<&MapMgr::CastleRoot>("CastleRoot")
        .Property<&MapMgr::BelongRoot, &MapMgr::SetBelongRoot>("BelongRoot")
        .Property<&MapMgr::MarkRoot, &MapMgr::SetMarkRoot>("MarkRoot")
        .Property<&MapMgr::IncidentRoot, &MapMgr::SetIncidentRoot>("IncidentRoot")
        .Property<&MapMgr::mainCityRoot, &MapMgr::SetMainCityRoot>("mainCityRoot")
        .Property<&MainCityCameraOf, &SetMainCityCameraOf>("mainCityCamera");
    ClassBinder<MapResMgr>(L, "MapResMgr")
        .Static<&TheMapResMgr>("Instance")
        .Method<&MapResMgr::Clear>("Clear")
        .Method<&MapResMgr::GetSpriteByKey>("GetSpriteByKey");
    ClassBinder<SelectionMgr>(L, "SelectionMgr")
        .Static<&SharedModule<SelectionMgr>>("Instance")
        .Method<&SelectionMgr::SimulateClick>("SimulateClick")
        .Static<&SelectionMgr::LookAtMarchByIdFromUiClick>("LookAtMarchByIdFromUiClick")
        .Property<&ClickLogicOf, &SetClickLogicOf>("CurrentClickLogic")
        .Property<&ClickIndexOf, &SetClickIndexOf>("CurrentClickIndex");
    ClassBinder<FollowSelection>(L, "FollowSelection")
        .Base<Engine::Component>()
        .AsComponent()
        .Method<&FollowSelection::SetWorldPosition>("SetWorldPosition");
    ClassBinder<FollowBuilding>(L, "FollowBuilding")
        .Base<Engine::Component>()
        .AsComponent()
        .Method<&FollowBuilding::SetWorldPosition>("SetWorldPosition");
}

}  // namespace Zorlo::Bindings
