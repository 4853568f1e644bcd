/// XSafeLoop's counterpart for plain values: entries may be added and removed while they are being visited,
/// and the changes wait until the visit is over.
#pragma once

#include <optional>

#include "framework/core/containers/DeferredMap.h"

namespace Zorlo {

template <class K, class V>
class XSafeDictionary : public DeferredMap<K, V> {
public:
    explicit XSafeDictionary(const IPoolRoot& root) : DeferredMap<K, V>(root) {}

    void RegisterItem(K key, V item) { this->QueueAddition(std::move(key), std::move(item)); }

    /// A pending entry goes at once, any other at the end of the current or the next loop. False when there
    /// is none.
    bool UnregisterItem(K targetKey) {
        this->QueueRemoval(targetKey);
        return this->Items().ContainsKey(targetKey) ||
               this->CancelAddition([&](const auto& addition) { return addition.first == targetKey; });
    }

    /// Pending entries are found too. V's default when there is none.
    V GetItem(const K& targetKey) const { return this->Find(targetKey); }

    /// Without the pending ones; nothing when there are none.
    std::optional<std::vector<V>> GetValues() const {
        if (this->Count() == 0)
            return std::nullopt;
        return this->Items().Values();
    }

    /// Calls `onLoop(key, value)` for every entry, then applies the pending changes; true when there were
    /// any.
    template <class OnLoop>
    bool DoLoop(OnLoop onLoop) {
        return this->RunOnce([&](const K& key, const V& value) {
            onLoop(key, value);
            return true;
        });
    }

    void Clear() { this->DropAll(); }
};

}  // namespace Zorlo
