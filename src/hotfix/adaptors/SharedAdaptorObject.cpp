/*
 * Ties an interpreted instance and its native adaptor into one shared lifetime for native holders.
 * Bind must run first, since PinnedOwner builds the pin from the owner and link stored there.
 */
#include "hotfix/adaptors/SharedAdaptorObject.h"

#include <lua.hpp>

#include "hotfix/LuaRef.h"

namespace Zorlo {

namespace {

struct Pin {
    std::shared_ptr<void> adaptor;
    std::unique_ptr<LuaRef> instance;
};

}  // namespace

void SharedAdaptorObject::Bind(HotDomain& domain, lua_State* L, int index,
                               const std::shared_ptr<void>& self) {
    m_self = self;
    m_link = HotInstanceLink::To(domain, L, index);
    OnBound(L, index);
}

bool SharedAdaptorObject::PushInstance(lua_State* L) const { return m_link.Push(L); }

std::shared_ptr<void> SharedAdaptorObject::PinnedOwner(lua_State* L) {
    if (std::shared_ptr<void> pin = m_pin.lock())
        return pin;
    auto pin = std::make_shared<Pin>();
    pin->adaptor = m_self.lock();
    HotDomain* domain = m_link.Domain();
    lua_State* thread = L ? L : domain ? domain->State() : nullptr;
    if (thread && m_link.Push(thread)) {
        pin->instance = std::make_unique<LuaRef>(thread, -1);
        lua_pop(thread, 1);
    }
    // Kept weakly: the pin owns the adaptor, so a strong pointer here would form a cycle that
    // never frees either.
    m_pin = pin;
    return pin;
}

}  // namespace Zorlo
