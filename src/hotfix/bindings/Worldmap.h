/// The world map's bindings, in three files: the managers, marches and tile views; the cells and the cell
/// table; the geometry. BindWorldmap declares them all.
#pragma once

#include <lua.hpp>

#include "hotfix/bind/Box.h"
#include "hotfix/bind/ClassInfo.h"

namespace Zorlo::Bindings {

void BindWorldmapCells(lua_State* L);
void BindWorldmapUtil(lua_State* L);

/// `a == b` for objects of the class: what `Equal` says of two of them, and false for anything else.
template <class T, bool (*Equal)(const T&, const T&)>
int CompareValues(lua_State* L) {
    const HotBind::ClassInfo& info = HotBind::ClassInfo::Of<T>();
    const auto as = [&info](const HotBind::Box* box) -> const T* {
        void* object = box ? box->Resolve() : nullptr;
        return object ? static_cast<const T*>(box->cls->CastTo(object, info)) : nullptr;
    };
    const T* left = as(HotBind::BoxAt(L, 1));
    const T* right = as(HotBind::BoxAt(L, 2));
    lua_pushboolean(L, left && right && Equal(*left, *right));
    return 1;
}

/// Gives the declared class's objects that equality in place of the boxes' sameness.
template <class T, bool (*Equal)(const T&, const T&)>
void SetValueEquality(lua_State* L) {
    HotBind::PushMetatable(L, HotBind::ClassInfo::Of<T>());
    lua_pushcfunction(L, (&CompareValues<T, Equal>));
    lua_setfield(L, -2, "__eq");
    lua_pop(L, 1);
}

}  // namespace Zorlo::Bindings
