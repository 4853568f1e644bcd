/// A strong reference from native code to a value in a domain, such as a Lua function handed in as a
/// callback. It holds the domain weakly: once the domain is closed it pushes nothing and frees nothing.
#pragma once

#include <memory>

struct lua_State;

namespace Zorlo {

class HotDomain;

class LuaRef {
public:
    /// Refers to the value at `index`.
    LuaRef(lua_State* L, int index);
    ~LuaRef();
    LuaRef(const LuaRef&) = delete;
    LuaRef& operator=(const LuaRef&) = delete;

    /// Null once the domain is closed.
    HotDomain* Domain() const;
    /// Pushes the value; false, and nothing pushed, once the domain is closed.
    bool Push(lua_State* L) const;

private:
    std::weak_ptr<HotDomain> m_domain;
    int m_ref;
};

}  // namespace Zorlo
