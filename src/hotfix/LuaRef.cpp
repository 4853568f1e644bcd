#include "hotfix/LuaRef.h"

#include <lua.hpp>

#include "hotfix/HotDomain.h"

namespace Zorlo {

LuaRef::LuaRef(lua_State* L, int index) : m_domain(HotDomain::Of(L).weak_from_this()) {
    lua_pushvalue(L, index);
    m_ref = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaRef::~LuaRef() {
    if (const std::shared_ptr<HotDomain> domain = m_domain.lock())
        luaL_unref(domain->State(), LUA_REGISTRYINDEX, m_ref);
}

HotDomain* LuaRef::Domain() const { return m_domain.lock().get(); }

bool LuaRef::Push(lua_State* L) const {
    if (m_domain.expired())
        return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
    return true;
}

}  // namespace Zorlo
