/// The base of modules that are made at first use, and made afresh after a logout has dropped them:
///
///     class TileMgr final : public Singleton<TileMgr> { ... };
#pragma once

#include <memory>
#include <mutex>

#include "engine/base/Errors.h"
#include "engine/base/ProcessWide.h"
#include "framework/core/modules/ModuleList.h"

namespace Zorlo {

template <class T>
class Singleton : public ILogout {
public:
    /// Any thread may ask. The reference is good until the logout that drops the instance.
    static T& instance() {
        Slot& slot = ProcessWide<Slot>();
        if (T* existing = slot.current.load(std::memory_order_acquire))
            return *existing;

        return *SharedInstance();
    }

    /// The same instance with a share in it: the holder keeps it alive past the logout that drops it, as the
    /// old instance, while instance() then makes a new one.
    static std::shared_ptr<T> SharedInstance() {
        Slot& slot = ProcessWide<Slot>();
        const std::scoped_lock lock(slot.lock);
        if (!slot.owner) {
            slot.owner = std::make_shared<T>();
            ModuleList::Instance().Add(slot.owner);
            slot.current = slot.owner.get();
        }
        return slot.owner;
    }

    virtual void OnStart() {}
    void OnPreload() override {}
    void OnBackstage() override { throw NotImplementedError(); }

    /// Forgets the instance; the module list keeps it alive until it takes it off.
    bool KillInstance() override {
        Slot& slot = ProcessWide<Slot>();
        std::shared_ptr<T> forgotten;
        const std::scoped_lock lock(slot.lock);
        if (slot.current == this) {
            slot.current = nullptr;
            forgotten.swap(slot.owner);
        }
        return true;
    }

private:
    struct Slot {
        std::mutex lock;
        std::atomic<T*> current = nullptr;
        std::shared_ptr<T> owner;
    };
};

}  // namespace Zorlo
