/// A native value kept inside the interpreter as a userdata that destroys it when collected, such as a
/// delegate handed to Lua. Unlike a box it has no members.
#pragma once

#include <lua.hpp>

#include <new>
#include <utility>

namespace Zorlo::HotBind {

namespace Detail {

template <class T>
int CollectNativeValue(lua_State* L) {
    static_cast<T*>(lua_touserdata(L, 1))->~T();
    return 0;
}

template <class T>
inline const char kNativeValueTag = 0;

}  // namespace Detail

template <class T>
T& NewNativeValue(lua_State* L, T value) {
    T* made = new (lua_newuserdatauv(L, sizeof(T), 0)) T(std::move(value));
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &Detail::kNativeValueTag<T>) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushcfunction(L, &Detail::CollectNativeValue<T>);
        lua_setfield(L, -2, "__gc");
        lua_pushboolean(L, false);  // Hidden from getmetatable: its finaliser frees only a T.
        lua_setfield(L, -2, "__metatable");
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &Detail::kNativeValueTag<T>);
    }
    lua_setmetatable(L, -2);
    return *made;
}

/// Null for anything but a T made by NewNativeValue.
template <class T>
T* NativeValueAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        return nullptr;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &Detail::kNativeValueTag<T>);
    const bool isT = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return isT ? static_cast<T*>(lua_touserdata(L, index)) : nullptr;
}

}  // namespace Zorlo::HotBind
