/// The weak link from native code to an interpreted instance: the domain, held weakly, and the instance's
/// key in the domain's table of weak references.
#pragma once

#include <memory>

#include "hotfix/HotDomain.h"

namespace Zorlo {

struct HotInstanceLink {
    /// Files the instance at `index`.
    static HotInstanceLink To(HotDomain& domain, lua_State* L, int index) {
        return {domain.weak_from_this(), domain.Remember(L, index)};
    }

    /// Null once the domain is closed.
    HotDomain* Domain() const { return domain.lock().get(); }
    /// Pushes the instance onto the main thread, or onto `L`, a thread of the domain; false, and nothing
    /// pushed, once it or its domain is gone.
    bool Push() const {
        HotDomain* alive = Domain();
        return alive && alive->PushRemembered(key);
    }
    bool Push(lua_State* L) const {
        HotDomain* alive = Domain();
        return alive && alive->PushRemembered(L, key);
    }

    std::weak_ptr<HotDomain> domain;
    int key = 0;
};

}  // namespace Zorlo
