/// The callback signatures that a domain converts Lua functions to. A Lua function passed where a delegate
/// of another signature is expected is refused with an interpreter error. A native delegate of a registered
/// signature passes into Lua as a function, also inside a std::any. HotBind::Register fills it.
#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Delegate.h"
#include "engine/base/Errors.h"

struct lua_State;

namespace Zorlo {

class DelegateRegistry {
public:
    /// Pushes the delegate that a std::any holds as a Lua function.
    using Pusher = void (*)(lua_State* L, const std::any& value);

    void Add(const std::type_info& delegateType, Pusher pusher) {
        m_signatures.emplace(delegateType, pusher);
    }

    bool Has(const std::type_info& delegateType) const { return m_signatures.contains(delegateType); }
    /// Null for a signature that was never registered.
    Pusher PusherOf(const std::type_info& delegateType) const {
        const auto found = m_signatures.find(delegateType);
        return found == m_signatures.end() ? nullptr : found->second;
    }
    size_t Count() const { return m_signatures.size(); }

private:
    std::unordered_map<std::type_index, Pusher> m_signatures;
};

}  // namespace Zorlo
