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

void SharedAdaptorObject::Bind(HotDomain& domain, int index, const std::shared_ptr<void>& self) {
    m_self = self;
    m_link = HotInstanceLink::To(domain, index);
    OnBound();
}

bool SharedAdaptorObject::PushInstance(lua_State*) const { return m_link.Push(); }

std::shared_ptr<void> SharedAdaptorObject::PinnedOwner() {
    if (std::shared_ptr<void> pin = m_pin.lock())
        return pin;
    auto pin = std::make_shared<Pin>();
    pin->adaptor = m_self.lock();
    if (m_link.Push()) {
        lua_State* L = m_link.Domain()->State();
        pin->instance = std::make_unique<LuaRef>(L, -1);
        lua_pop(L, 1);
    }
    m_pin = pin;
    return pin;
}

}  // namespace Zorlo
