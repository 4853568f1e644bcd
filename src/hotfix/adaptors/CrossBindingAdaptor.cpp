/*
 * Matches native classes by the address of their ClassInfo, so derived classes do not match.
 */
#include "hotfix/adaptors/CrossBindingAdaptor.h"

namespace Zorlo {

bool CrossBindingAdaptor::StandsFor(const HotBind::ClassInfo& native) const {
    if (BaseCLRType() == &native)
        return true;
    for (const HotBind::ClassInfo* each : BaseCLRTypes()) {
        if (each == &native)
            return true;
    }
    return false;
}

const CrossBindingAdaptor* AdaptorRegistry::Find(const HotBind::ClassInfo& native) const {
    for (const auto& adaptor : m_adaptors) {
        if (adaptor->StandsFor(native))
            return adaptor.get();
    }
    return nullptr;
}

// `index` must be absolute: the pushed key shifts relative ones, and goes under the box because
// lua_rawset wants the value on top.
void SetNativeSlot(lua_State* L, int index) {
    lua_pushstring(L, HotDomain::kNativeKey);
    lua_insert(L, -2);
    lua_rawset(L, index);
}

}  // namespace Zorlo
