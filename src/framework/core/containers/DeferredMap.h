/// What XSafeLoop and XSafeDictionary share: a map whose additions and removals wait until the end of a run.
/// The order of visits is XMap's, and part of every battle's result.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/containers/ActiveRuns.h"
#include "framework/core/containers/MoveTo.h"

namespace Zorlo {

/// The allocator serves the map and the list of pending removals.
template <class K, class V, class Allocator = std::allocator<std::pair<const K, V>>>
class DeferredMap {
public:
    // Neither of these knows of pending changes.
    int32_t Count() const { return m_dicItems.Count(); }
    std::vector<K> GetKeys() const { return m_dicItems.Keys(); }

    /// Hands all entries and pending changes to `targetLoop`, which must not hold any of the keys. A run in
    /// progress here visits nothing more.
    void MoveToNormalHolder(DeferredMap& targetLoop) {
        m_runs.InterruptAll();
        LBattleUtils::MoveTo(m_dicItems, targetLoop.m_dicItems);
        LBattleUtils::MoveTo(m_waitToAdds, targetLoop.m_waitToAdds);
        LBattleUtils::MoveTo(m_waitToRemoveKes, targetLoop.m_waitToRemoveKes);
    }

protected:
    using Run = ActiveRuns::Run;
    using Addition = std::pair<K, V>;

    explicit DeferredMap(const IPoolRoot& root, const Allocator& allocator = Allocator())
        : m_dicItems(allocator), m_waitToAdds(root), m_waitToRemoveKes(KeyAllocator(allocator)) {}
    ~DeferredMap() = default;

    ActiveRuns& Runs() { return m_runs; }
    const XMap<K, V, Allocator>& Items() const { return m_dicItems; }
    const XLinkedList<Addition>& Additions() const { return m_waitToAdds; }

    void QueueAddition(K key, V value) { m_waitToAdds.AddLast(Addition(std::move(key), std::move(value))); }
    void QueueRemoval(const K& key) { m_waitToRemoveKes.push_back(key); }

    /// The map's value, else that of the first pending addition, else V's default.
    V Find(const K& key) const {
        if (const V* value = m_dicItems.Find(key))
            return *value;
        const auto node = m_waitToAdds.FindIf([&](const Addition& added) { return added.first == key; });
        return node ? node->Value().second : V();
    }

    /// Drops the first pending addition that matches; false when there is none.
    template <class Predicate>
    bool CancelAddition(Predicate matches) {
        const auto node = m_waitToAdds.FindIf(matches);
        if (node)
            TakeAddition(node);
        return node != nullptr;
    }

    /// Calls `visit(key, value)` for each entry, then applies the pending changes; true when there were any.
    /// An entry for which `visit` answers false is removed.
    template <class Visit>
    bool RunOnce(Visit visit) {
        const Run run(m_runs);
        for (const auto& entry : m_dicItems) {
            const auto [key, value] = entry;  // A copy, which outlives whatever the visit does to the map.
            const bool stays = visit(key, value);
            if (run.IsInterrupted())
                break;
            if (!stays)
                QueueRemoval(key);
        }
        if (run.IsOwnerGone())
            return false;
        const bool added = ApplyAdditions();
        const bool removed = ApplyRemovals();
        return added || removed;
    }

    /// A run in progress visits nothing more.
    void DropAll() {
        m_runs.InterruptAll();
        m_waitToRemoveKes.clear();
        m_waitToAdds.Clear();
        m_dicItems.Clear();
    }

private:
    using KeyAllocator = typename std::allocator_traits<Allocator>::template rebind_alloc<K>;

    Addition TakeAddition(const typename XLinkedList<Addition>::NodePtr& node) {
        Addition addition = node->TakeValue();
        m_waitToAdds.Remove(node);
        return addition;
    }

    // An addition leaves the list first, so that a duplicate key fails one run and not all later ones.
    bool ApplyAdditions() {
        if (m_waitToAdds.Count() == 0)
            return false;
        while (const auto node = m_waitToAdds.First()) {
            auto [key, value] = TakeAddition(node);
            m_dicItems.Add(std::move(key), std::move(value));
        }
        return true;
    }

    // By index, because a value's destructor may queue further keys.
    bool ApplyRemovals() {
        if (m_waitToRemoveKes.empty())
            return false;
        for (size_t i = 0; i < m_waitToRemoveKes.size(); ++i)
            m_dicItems.Remove(m_waitToRemoveKes[i]);
        m_waitToRemoveKes.clear();
        return true;
    }

    XMap<K, V, Allocator> m_dicItems;
    XLinkedList<Addition> m_waitToAdds;
    /// In the order of the requests, repeats and unknown keys included.
    std::vector<K, KeyAllocator> m_waitToRemoveKes;
    ActiveRuns m_runs;
};

}  // namespace Zorlo
