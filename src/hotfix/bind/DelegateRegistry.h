/// The callback signatures that a domain converts Lua functions to. A Lua function passed where a delegate
/// of another signature is expected is refused with an interpreter error. A native delegate of a registered
/// signature passes into Lua as a function, also inside a std::any. HotBind::Register fills it.
///
/// Every signature is registered under a key that a script author can read, such as "Action_IWindowBase";
/// the fixed layer's own callback types of the same shape are named beside it, since here they are one type.
#pragma once

#include <any>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Errors.h"
#include "framework/core/containers/XMap.h"

struct lua_State;

namespace Zorlo {

class DelegateRegistry {
public:
    /// Pushes the delegate that a std::any holds as a Lua function.
    using Pusher = void (*)(lua_State* L, const std::any& value);

    struct Signature {
        std::string key;
        /// The fixed layer's callback types that are this very signature.
        std::vector<std::string> callbackTypes;
        Pusher pusher = nullptr;
    };

    /// One key per signature: registering a signature again under another key is a slip in the set-up.
    void Add(const std::type_info& delegateType, std::string key, Pusher pusher,
             std::initializer_list<const char*> callbackTypes = {}) {
        if (const Signature* known = m_signatures.Find(delegateType); known && known->key != key)
            throw std::invalid_argument("the delegate signature " + known->key + " is registered again as " +
                                        key);
        Signature signature{std::move(key), {}, pusher};
        for (const char* name : callbackTypes)
            signature.callbackTypes.emplace_back(name);
        m_signatures.Set(delegateType, std::move(signature));
    }

    bool Has(const std::type_info& delegateType) const { return m_signatures.Find(delegateType) != nullptr; }
    /// Null for a signature that was never registered.
    const Signature* Find(const std::type_info& delegateType) const {
        return m_signatures.Find(delegateType);
    }
    Pusher PusherOf(const std::type_info& delegateType) const {
        const Signature* found = m_signatures.Find(delegateType);
        return found ? found->pusher : nullptr;
    }
    int32_t Count() const { return m_signatures.Count(); }

private:
    XMap<std::type_index, Signature> m_signatures;
};

}  // namespace Zorlo
