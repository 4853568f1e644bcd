/*
 * Calls interpreted methods on behalf of a native interface, resolving each on first use.
 */
#include "hotfix/adaptors/HotInterfaceAdaptor.h"

#include <lua.hpp>

#include "hotfix/HotError.h"
#include "hotfix/adaptors/HotClassBridge.h"

namespace Zorlo {

std::any HotInterfaceAdaptor::Invoke(int index, HotArgs args) {
    // The list comes from a virtual method, so it is fetched at the first call rather than in the
    // constructor, and then kept with its resolved methods.
    if (!m_methods)
        m_methods = GetAdaptMethods();
    if (!m_methods)
        throw HotError("The adaptor forwards no methods.", {});
    AdaptHelper::AdaptMethod& entry = m_methods->at(static_cast<size_t>(index));
    HotDomain* domain = m_link.Domain();
    if (!domain)
        return {};
    lua_State* L = domain->State();
    const StackGuard guard(L);
    if (!m_link.Push())
        return {};
    lua_getmetatable(L, -1);
    const LuaRef* method = AdaptHelper::GetMethod(*domain, -1, entry, false);
    // CallOnInstance needs the instance on top, so the class goes first.
    lua_pop(L, 1);
    return CallOnInstance(*domain, *method, args);
}

std::string HotInterfaceAdaptor::ToString() const { return TextFormOf(m_link); }

}  // namespace Zorlo
