/*
 * Runs interpreted methods for native callers. A forwarded call finds its entry, pushes the
 * instance, resolves the method from the instance's metatable, which is its class, and goes on to
 * CallOnInstance, which needs the instance on top of the stack. TextFormOf takes a similar path
 * without an entry, so it looks ToString up anew each time.
 */
#include "hotfix/adaptors/HotClassBridge.h"

#include <lua.hpp>

#include "engine/base/ScopeExit.h"
#include "hotfix/bind/Protected.h"
#include "hotfix/bind/Stack.h"

namespace Zorlo {

std::any CallOnInstance(HotDomain& domain, const LuaRef& method, HotArgs args) {
    std::any result;
    // The copy is the one argument of the protected function, which finds it at index 1; the
    // caller's own instance stays where it was.
    lua_pushvalue(domain.State(), -1);
    HotBind::Protected(
        domain,
        [&](lua_State* state) {
            method.Push(state);
            lua_pushvalue(state, 1);
            for (const std::any& arg : args)
                HotBind::PushAny(state, arg);
            // The instance goes first as self, so two arguments make a call with three.
            lua_call(state, static_cast<int>(args.size()) + 1, 1);
            result = HotBind::ToAny(state, -1);
        },
        1);
    return result;
}

bool HotClassBridge::Invoke(int index, HotArgs args) {
    std::any ignored;
    return Invoke(index, ignored, args);
}

bool HotClassBridge::Invoke(int index, std::any& result, HotArgs args) {
    AdaptHelper::AdaptMethod& entry = m_methods.at(static_cast<size_t>(index));
    // Emptied first, so that a call answering false leaves no old value behind.
    result.reset();
    if (!entry.ExistsSubMethod || entry.IsInvoking)
        return false;
    HotDomain* domain = m_instance.Domain();
    if (!domain)
        return false;
    lua_State* L = domain->State();
    const StackGuard guard(L);
    if (!m_instance.Push())
        return false;
    lua_getmetatable(L, -1);
    const LuaRef* method = AdaptHelper::GetMethod(*domain, -1, entry, true);
    lua_pop(L, 1);
    if (!method) {
        // Only a finished lookup marks the entry as missing: a closed domain or a lost instance
        // has returned earlier and left the flag alone.
        entry.ExistsSubMethod = false;
        return false;
    }
    // Cleared on failure too: a hook that failed once may run again.
    entry.IsInvoking = true;
    const ScopeExit done([&entry] { entry.IsInvoking = false; });
    result = CallOnInstance(*domain, *method, args);
    return true;
}

std::string HotClassBridge::MasterToString() const { return TextFormOf(m_instance); }

std::string TextFormOf(const HotInstanceLink& instance) {
    HotDomain* domain = instance.Domain();
    if (!domain)
        return {};
    lua_State* L = domain->State();
    const StackGuard guard(L);
    if (!instance.Push())
        return {};
    lua_getmetatable(L, -1);
    const std::string className = domain->ClassNameOf(-1);
    if (!domain->PushMethod(lua_gettop(L), "ToString", 0, true))
        return className;
    const LuaRef method(L, -1);
    lua_pop(L, 2);  // the method and the class: the instance is on top again
    const std::any text = CallOnInstance(*domain, method, {});
    // A ToString that returns something other than a string falls back to the class name too.
    const auto* value = std::any_cast<std::string>(&text);
    return value ? *value : className;
}

}  // namespace Zorlo
