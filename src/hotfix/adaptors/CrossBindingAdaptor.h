/// The registration object of an adaptor: it names the native class (or classes) that interpreted classes
/// may extend, the adaptor class, and makes the adaptor object of each new interpreted instance.
#pragma once

#include <lua.hpp>

#include <memory>
#include <vector>

#include "hotfix/HotDomain.h"
#include "hotfix/bind/Box.h"

namespace Zorlo {

class CrossBindingAdaptor {
public:
    virtual ~CrossBindingAdaptor() = default;

    /// Null when the adaptor stands for a list of native types instead.
    virtual const HotBind::ClassInfo* BaseCLRType() const = 0;
    virtual std::vector<const HotBind::ClassInfo*> BaseCLRTypes() const { return {}; }
    virtual const HotBind::ClassInfo& AdaptorType() const = 0;
    /// Makes the adaptor object of the new instance at `index` and puts it in the instance's native slot.
    virtual void Attach(HotDomain& domain, lua_State* L, int index) const = 0;

    bool StandsFor(const HotBind::ClassInfo& native) const;
};

/// The adaptors of one domain, in registration order.
class AdaptorRegistry {
public:
    void Register(std::unique_ptr<CrossBindingAdaptor> adaptor) { m_adaptors.push_back(std::move(adaptor)); }
    /// The first adaptor that stands for `native`, or null.
    const CrossBindingAdaptor* Find(const HotBind::ClassInfo& native) const;
    const std::vector<std::unique_ptr<CrossBindingAdaptor>>& All() const { return m_adaptors; }

private:
    std::vector<std::unique_ptr<CrossBindingAdaptor>> m_adaptors;
};

/// Puts `box` (on top, popped) in the native slot of the instance at `index`.
void SetNativeSlot(lua_State* L, int index);

/// The registration of an adaptor class that is a shared object, made with its parameterless constructor
/// and then bound to the instance by `Adaptor::Bind(domain, index, owner)`.
template <class Adaptor, class Native>
class SharedAdaptorOf : public CrossBindingAdaptor {
public:
    SharedAdaptorOf() {
        HotBind::ClassInfo& info = HotBind::ClassInfo::Of<Adaptor>();
        const HotBind::ClassInfo& native = HotBind::ClassInfo::Of<Native>();
        info.crossesAs = &native;
        if (info.bases.empty())
            info.bases.push_back({&native, [](void* object) -> void* {
                                      return static_cast<Native*>(static_cast<Adaptor*>(object));
                                  }});
    }

    const HotBind::ClassInfo* BaseCLRType() const override { return &HotBind::ClassInfo::Of<Native>(); }
    const HotBind::ClassInfo& AdaptorType() const override { return HotBind::ClassInfo::Of<Adaptor>(); }

    void Attach(HotDomain& domain, lua_State* L, int index) const override {
        auto adaptor = std::make_shared<Adaptor>();
        adaptor->Bind(domain, L, index, adaptor);
        HotBind::PushAdaptorBox(L, AdaptorType(), adaptor, adaptor.get(), adaptor.get());
        SetNativeSlot(L, index);
    }
};

}  // namespace Zorlo
