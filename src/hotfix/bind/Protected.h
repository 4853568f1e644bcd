/// Runs native code that reads or writes the interpreter's stack inside a protected call, so that an
/// interpreter error it raises (a wrong type, a failing Lua function) comes back as HotError with the
/// stack where it arose, and a native error it throws becomes an interpreter error on the way.
#pragma once

#include <lua.hpp>

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/base/Errors.h"
#include "hotfix/HotDomain.h"
#include "hotfix/bind/Box.h"

namespace Zorlo::HotBind {

namespace Detail {

template <class Body>
int RunProtected(lua_State* L) {
    Body& body = *static_cast<Body*>(lua_touserdata(L, 1));
    lua_remove(L, 1);
    std::string failure;
    try {
        body(L);
        return 0;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    return luaL_error(L, "%s", failure.c_str());
}

}  // namespace Detail

/// Throws HotError. The body runs in a frame of its own, where the `carried` values from the top of the
/// caller's stack (popped) are the first ones.
template <class Body>
void Protected(HotDomain& domain, Body&& body, int carried = 0) {
    lua_State* L = domain.State();
    lua_pushcfunction(L, &Detail::RunProtected<std::remove_reference_t<Body>>);
    lua_insert(L, -(carried + 1));
    lua_pushlightuserdata(L, const_cast<void*>(static_cast<const void*>(&body)));
    lua_insert(L, -(carried + 1));
    domain.Call(carried + 1, 0);
}

/// Calls `function` and turns a native failure into an interpreter error, which destructors survive. The
/// error names the bound member that failed.
template <class Function>
decltype(auto) Guard(lua_State* L, Function&& function) {
    std::string failure;
    try {
        return function();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    const std::string member = CalledMember(L);
    if (member.empty())
        luaL_error(L, "%s", failure.c_str());
    else
        luaL_error(L, "%s: %s", member.c_str(), failure.c_str());
    std::abort();  // luaL_error does not return.
}

}  // namespace Zorlo::HotBind
