#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Worldmap.h"
#include "worldmap/MapCellList.h"
#include "worldmap/MapUtil.h"

namespace Zorlo::Bindings {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// The facade is a namespace of functions: a class table without objects.
struct MapUtilFacade {};

/// Wide, so that no pair of coordinates from the layer wraps round onto a cell of the map: a place off the
/// map stays an index off the map.
int64_t LogicToWideIndex(int32_t x, int32_t y) { return int64_t{x} + int64_t{MapUtil::XLength} * y; }
int64_t CellToWideIndex(const XVector2& logic) { return LogicToWideIndex(logic.x, logic.y); }

Vector3 IndexToWorld(int32_t index) { return MapUtil::TileToWorldPosRef(index); }
Vector3 CellToWorld(const XVector2& logic) { return MapUtil::TileToWorldPosRef(logic); }
float IndexDistance(int32_t start, int32_t end) { return MapUtil::CalcDistance(start, end); }
float CellDistance(const XVector2& start, const XVector2& end) { return MapUtil::CalcDistance(start, end); }
int32_t CellMarchTime(const XVector2& from, const XVector2& to, float speed) {
    return MapUtil::CalcMarchTime(from, to, speed);
}

/// Pushes a copy of the value: a cell pushed by reference would be borrowed, and outlive its storage.
template <class T>
void PushCopy(lua_State* L, const T& value) {
    HotBind::Push(L, T(value));
}

/// Pushes copies of the values as a sequence from 1.
template <class Range>
void PushSequence(lua_State* L, const Range& values) {
    lua_createtable(L, static_cast<int>(std::distance(std::begin(values), std::end(values))), 0);
    lua_Integer place = 0;
    for (const auto& value : values) {
        PushCopy(L, value);
        lua_rawseti(L, -2, ++place);
    }
}

/// The table at `index` emptied for refilling, or a new one when there is none there. Pushed either way.
void PushTableToFill(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) {
        lua_newtable(L);
        return;
    }
    luaL_checktype(L, index, LUA_TTABLE);
    // The table's own length: a length of the script's making could send this round for ever, or leave
    // cells of the last answer behind.
    const lua_Integer length = HotBind::SequenceLength(L, index);
    lua_pushvalue(L, index);
    for (auto place = length; place >= 1; --place) {
        lua_pushnil(L);
        lua_rawseti(L, -2, place);
    }
}

/// `GetNeighborIndexes(index)`: the neighbours' indexes on the map, clockwise from Top, as a sequence.
int GetNeighborIndexes(lua_State* L) {
    return HotBind::Guard(L, [L] {
        PushSequence(L, MapUtil::GetNeighborIndexes(HotBind::Get<int32_t>(L, 1)));
        return 1;
    });
}

/// `GetNeighborByLen(origin, direction, size)` → whether the cell lies on the map, and the cell.
int GetNeighborByLen(lua_State* L) {
    return HotBind::Guard(L, [L] {
        const XVector2 origin = HotBind::Get<const XVector2&>(L, 1);
        const auto direction = static_cast<CellDirection>(HotBind::Get<int32_t>(L, 2));
        XVector2 target;
        const bool onMap = MapUtil::GetNeighborByLen(origin, direction, HotBind::Get<int32_t>(L, 3), target);
        HotBind::Push(L, onMap);
        PushCopy(L, target);
        return 2;
    });
}

/// `GetViewIndexes(centerIndex)`: the view window's cell indexes, ascending, as a sequence.
int GetViewIndexes(lua_State* L) {
    return HotBind::Guard(L, [L] {
        PushSequence(L, MapUtil::GetViewIndexes(HotBind::Get<int32_t>(L, 1)));
        return 1;
    });
}

/// `GetDifference(last, current)`: what the window of `current` has and that of `last` lacks, ascending.
int GetDifference(lua_State* L) {
    return HotBind::Guard(L, [L] {
        PushSequence(L, MapUtil::GetDifference(HotBind::Get<int32_t>(L, 1), HotBind::Get<int32_t>(L, 2)));
        return 1;
    });
}

/// `IsIntersection(px, py, qx, qy[, set])` → whether the windows can meet, and the cells they share,
/// ascending: in `set`, emptied first, when one is given.
int IsIntersection(lua_State* L) {
    return HotBind::Guard(L, [L] {
        CellIndexSet shared;
        const bool meet =
            MapUtil::IsIntersection(HotBind::Get<int32_t>(L, 1), HotBind::Get<int32_t>(L, 2),
                                    HotBind::Get<int32_t>(L, 3), HotBind::Get<int32_t>(L, 4), shared);
        PushTableToFill(L, 5);
        lua_Integer place = 0;
        for (const int32_t index : shared) {
            lua_pushinteger(L, index);
            lua_rawseti(L, -2, ++place);
        }
        HotBind::Push(L, meet);
        lua_insert(L, -2);
        return 2;
    });
}

/// `GetSurroundIndexesByRadius(center, radius)`: the ring's cells, from the one Top of the centre and
/// clockwise, as a sequence.
int GetSurroundIndexesByRadius(lua_State* L) {
    return HotBind::Guard(L, [L] {
        PushSequence(
            L, MapUtil::GetSurroundIndexesByRadius(HotBind::Get<int32_t>(L, 1), HotBind::Get<int32_t>(L, 2)));
        return 1;
    });
}

/// `GetBoxIndexesByRadius(center, radius[, toFill])` → the filled square's cells on the map from element 1
/// (of `toFill` when given, whose later elements stay), and how many there are.
int GetBoxIndexesByRadius(lua_State* L) {
    return HotBind::Guard(L, [L] {
        const int32_t center = HotBind::Get<int32_t>(L, 1);
        const int32_t radius = HotBind::Get<int32_t>(L, 2);
        if (!lua_isnoneornil(L, 3))
            luaL_checktype(L, 3, LUA_TTABLE);
        // Each cell of the box is another one, so no box holds more than the map's cells; a side past the
        // map's own is held to it before it is squared, so that a huge radius cannot wrap the size round.
        const int64_t side =
            std::clamp<int64_t>(2 * int64_t{radius} + 1, 0, int64_t{MapCellList::kCellCount});
        std::vector<XVector2> box(
            static_cast<size_t>(std::min<int64_t>(side * side, int64_t{MapCellList::kCellCount})));
        const int32_t end = MapUtil::GetBoxIndexesByRadius(center, radius, box);
        if (lua_isnoneornil(L, 3))
            lua_createtable(L, end, 0);
        else
            lua_pushvalue(L, 3);
        for (int32_t i = 0; i < end; ++i) {
            PushCopy(L, box[static_cast<size_t>(i)]);
            lua_rawseti(L, -2, i + 1);
        }
        lua_pushinteger(L, end);
        return 2;
    });
}

/// Sets a value of the class table, as a constant of the class.
template <class T>
void SetConstant(lua_State* L, const char* className, const char* name, const T& value) {
    lua_getglobal(L, className);
    PushCopy(L, value);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

}  // namespace

void BindWorldmapUtil(lua_State* L) {
    using HotBind::ClassBinder;
    HotBind::BindEnum<CellDirection>(L, "CellDirection");
    ClassBinder<MapUtilFacade>(L, "MapUtil")
        .Static<&MapUtil::IndexToTile>("IndexToTile")
        .Static<&CellToWideIndex>("LogicToIndex")
        .Raw("GetNeighborIndexes", &GetNeighborIndexes)
        .Raw("GetNeighborByLen", &GetNeighborByLen)
        .Raw("GetViewIndexes", &GetViewIndexes)
        .Raw("IsIntersection", &IsIntersection)
        .Raw("GetDifference", &GetDifference)
        .Raw("TileToWorldPosRef", &HotBind::NumberOr<&IndexToWorld, &CellToWorld>)
        .Static<&MapUtil::WorldToTilePosRef>("WorldToTilePosRef")
        .Static<&MapUtil::IndexToCoordinateString>("IndexToCoordinateString")
        .Raw("CalcDistance", &HotBind::NumberOr<&IndexDistance, &CellDistance>)
        .Static<&CellMarchTime>("CalcMarchTime")
        .Static<&MapUtil::RateToLogic>("RateToLogic")
        .Raw("GetSurroundIndexesByRadius", &GetSurroundIndexesByRadius)
        .Raw("GetBoxIndexesByRadius", &GetBoxIndexesByRadius);
    // Read only: a rotation has no setters.
    SetConstant(L, "MapUtil", "XzRotation", MapUtil::XzRotation);
    SetConstant(L, "MapUtil", "LookRotation", MapUtil::LookRotation);
}

}  // namespace Zorlo::Bindings
