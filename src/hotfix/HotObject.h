/// An interpreted instance that stands on no native base, as native code holds it in a std::any: it keeps
/// the instance alive while held, and is inert once the domain is closed.
#pragma once

#include "hotfix/LuaRef.h"

namespace Zorlo {

class HotObject {
public:
    HotObject(lua_State* L, int index) : m_ref(L, index) {}

    const LuaRef& Ref() const { return m_ref; }

private:
    LuaRef m_ref;
};

}  // namespace Zorlo
