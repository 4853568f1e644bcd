/// The callback signatures that a domain converts Lua functions to. A Lua function passed where a delegate
/// of another signature is expected is refused with an interpreter error. A native delegate of a registered
/// signature passes into Lua as a function, also inside a std::any. HotBind::Register fills it.
#pragma once

#include <any>
#include <string>
#include <typeindex>

#include "engine/base/Delegate.h"
#include "engine/base/Errors.h"
#include "framework/core/containers/XMap.h"

struct lua_State;

namespace Zorlo {

class DelegateRegistry {
public:
    /// Pushes the delegate that a std::any holds as a Lua function.
    using Pusher = void (*)(lua_State* L, const std::any& value);

    void Add(const std::type_info& delegateType, Pusher pusher) { m_signatures.Set(delegateType, pusher); }

    bool Has(const std::type_info& delegateType) const { return m_signatures.Find(delegateType) != nullptr; }
    /// Null for a signature that was never registered.
    Pusher PusherOf(const std::type_info& delegateType) const {
        const Pusher* found = m_signatures.Find(delegateType);
        return found ? *found : nullptr;
    }
    int32_t Count() const { return m_signatures.Count(); }

private:
    XMap<std::type_index, Pusher> m_signatures;
};

}  // namespace Zorlo
