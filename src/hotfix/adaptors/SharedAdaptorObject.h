/// The common half of adaptor objects that native code holds as shared pointers: the weak link to the
/// instance, and the pin that keeps the instance alive while native code holds the adaptor.
#pragma once

#include <memory>

#include "hotfix/HotAdaptorObject.h"
#include "hotfix/adaptors/HotInstanceLink.h"

namespace Zorlo {

class SharedAdaptorObject : public HotAdaptorObject {
public:
    /// Links the adaptor, which `self` owns, to the instance at `index`, once, as the instance is made. The
    /// native base may have a shared-from-this of its own, so the adaptor keeps its owner itself.
    void Bind(HotDomain& domain, lua_State* L, int index, const std::shared_ptr<void>& self);

    bool PushInstance(lua_State* L) const override;
    std::shared_ptr<void> PinnedOwner(lua_State* L = nullptr) override;

    const HotInstanceLink& Link() const { return m_link; }

    /// A pinning pointer to the adaptor as one of its bases.
    template <class T>
    std::shared_ptr<T> PinnedAs(T* self) {
        return std::shared_ptr<T>(PinnedOwner(), self);
    }

protected:
    /// Runs after Bind, with the instance at `index` of `L`.
    virtual void OnBound(lua_State* /*L*/, int /*index*/) {}

    HotInstanceLink m_link;

private:
    std::weak_ptr<void> m_self;
    std::weak_ptr<void> m_pin;
};

}  // namespace Zorlo
