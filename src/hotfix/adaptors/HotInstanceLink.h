/// The weak link from native code to an interpreted instance: the domain, held weakly, and the instance's
/// key in the domain's table of weak references.
#pragma once

#include <memory>

#include "hotfix/HotDomain.h"

namespace Zorlo {

struct HotInstanceLink {
    /// Files the instance at `index`.
    static HotInstanceLink To(HotDomain& domain, int index) {
        return {domain.weak_from_this(), domain.Remember(index)};
    }

    /// Null once the domain is closed.
    HotDomain* Domain() const { return domain.lock().get(); }
    /// Pushes the instance; false, and nothing pushed, once it or its domain is gone.
    bool Push() const {
        HotDomain* alive = Domain();
        return alive && alive->PushRemembered(key);
    }

    std::weak_ptr<HotDomain> domain;
    int key = 0;
};

}  // namespace Zorlo
