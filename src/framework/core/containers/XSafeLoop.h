/// A keyed set of items that are stepped together, and that may start and stop one another meanwhile. An
/// item may even clear or destroy the loop from inside a run, which then steps no further item.
#pragma once

#include <optional>

#include "framework/core/containers/DeferredMap.h"
#include "framework/core/containers/IXSafeLoopItem.h"

namespace Zorlo {

/// `Item` spares the owner its casts, and may be incomplete where the loop is declared. All loops with one
/// type of key store the interface, and so share one pool key. The allocator serves the loop's own storage.
template <class K, class Item = IXSafeLoopItem<K>,
          class Allocator = std::allocator<std::pair<const K, std::shared_ptr<IXSafeLoopItem<K>>>>>
class XSafeLoop : public DeferredMap<K, std::shared_ptr<IXSafeLoopItem<K>>, Allocator> {
    using Stored = std::shared_ptr<IXSafeLoopItem<K>>;
    using Base = DeferredMap<K, Stored, Allocator>;

public:
    using ItemPtr = std::shared_ptr<Item>;

    explicit XSafeLoop(const IPoolRoot& root, const Allocator& allocator = Allocator())
        : Base(root, allocator) {}

    /// The item joins at the end of the current or the next run, and is stepped from the run after that.
    void RegisterItem(ItemPtr item) {
        if (!item)
            throw NullError("A null item cannot join a loop.");
        K key = item->key();
        this->QueueAddition(std::move(key), std::move(item));
    }

    /// Releases the item at once; false when there is none. One that has joined stays, and is still
    /// stepped, until the end of the current or the next run. Whatever then has the key leaves.
    bool UnregisterItem(K targetKey) {
        this->QueueRemoval(targetKey);
        const Stored item = this->Find(targetKey);
        if (!item)
            return false;
        const bool isPending = !this->Items().ContainsKey(targetKey);

        // A pending item too can be found during its release: that is how a script runs its last tag.
        const ActiveRuns::Run run(this->Runs());
        item->Release();
        if (isPending && !run.IsInterrupted())
            this->CancelAddition([&](const auto& addition) { return addition.second == item; });
        return true;
    }

    /// Pending items are found too. Null when there is none.
    ItemPtr GetItem(const K& targetKey) const {
        return std::static_pointer_cast<Item>(this->Find(targetKey));
    }

    /// The items that have joined, in the order of a run; nothing when there are none.
    std::optional<std::vector<ItemPtr>> GetValues() const {
        if (this->Count() == 0)
            return std::nullopt;
        std::vector<ItemPtr> items;
        items.reserve(static_cast<size_t>(this->Count()));
        for (const auto& entry : this->Items())
            items.push_back(std::static_pointer_cast<Item>(entry.second));
        return items;
    }

    /// The items that have yet to join.
    std::vector<ItemPtr> GetPendingValues() const {
        std::vector<ItemPtr> items;
        for (const auto& addition : this->Additions())
            items.push_back(std::static_pointer_cast<Item>(addition.second));
        return items;
    }

    /// Steps every item that is not paused, then applies the pending changes; true when there were any.
    bool DoLoopOnRun(int32_t deltaTimes) {
        return this->RunOnce([deltaTimes](const K&, const Stored& item) {
            const bool stays = item->IsPauseLoop() || item->OnRun(deltaTimes);
            if (!stays)
                item->Release();
            return stays;
        });
    }

    /// Releases the items that have joined, while they can all still be found, then empties the loop.
    void Clear() {
        const ActiveRuns::Run run(this->Runs());
        for (const Stored& item : this->Items().Values())
            item->Release();
        if (!run.IsOwnerGone())
            Destroy();
    }

    /// Empties the loop without releasing anything. It can be used again.
    void Destroy() { this->DropAll(); }
};

}  // namespace Zorlo
