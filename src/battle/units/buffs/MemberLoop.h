/// The loop of a unit's buff groups, or of a group's buffs: an XSafeLoop whose members a walk that only reads
/// them can visit where they are, and a walk that may change the loop visits in a copy that keeps its
/// storage. Its map, its pending removals and its walks' copies take their storage from the battle's pool,
/// since groups come and go with every buff id that lands on a unit.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/containers/XSafeLoop.h"
#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

namespace Detail {
using MemberLoopAllocator =
    ScriptPool::Allocator<std::pair<const int32_t, std::shared_ptr<IXSafeLoopItem<int32_t>>>>;
}

template <class Item>
class MemberLoop final : public XSafeLoop<int32_t, Item, Detail::MemberLoopAllocator> {
    using Base = XSafeLoop<int32_t, Item, Detail::MemberLoopAllocator>;

public:
    MemberLoop(const IPoolRoot& root, ScriptPool& pool)
        : Base(root, Detail::MemberLoopAllocator(pool)),
          m_walkStorage(WalkAllocator(pool)),
          m_clearStorage(JoinedAllocator(pool)) {}

    /// Calls `read(item)` for each item that has joined, in the order of a run, as GetValues lists them. For
    /// reading only: a change to the loop while it reads throws.
    template <class Read>
    void ReadJoined(Read read) const {
        for (const auto& entry : this->Items())
            read(static_cast<const Item&>(*entry.second));
    }

    /// Calls `visit(item)` for each item that had joined when the walk began, in a copy of the list that
    /// GetValues makes, so that the visits may change the loop. The copy is let go of at the walk's end, and
    /// its storage kept for the next walk; a walk inside a walk makes its own. Whoever owns the loop must be
    /// held alive until the walk's end.
    template <class Visit>
    void WalkCopy(Visit visit) {
        Walked items = std::exchange(m_walkStorage, Walked(m_walkStorage.get_allocator()));
        for (const auto& entry : this->Items())
            items.push_back(std::static_pointer_cast<Item>(entry.second));
        for (const std::shared_ptr<Item>& item : items)
            visit(*item);
        items.clear();
        if (items.capacity() > m_walkStorage.capacity())
            m_walkStorage = std::move(items);
    }

    /// XSafeLoop's Clear, whose releases go over a copy that keeps its storage, as a walk's does: releases
    /// the items that have joined, while they can all still be found, then empties the loop. A release may
    /// end the loop, and then nothing more of it is touched. The items may be incomplete here.
    void Clear() {
        const ActiveRuns::Run run(this->Runs());
        Joined items = std::exchange(m_clearStorage, Joined(m_clearStorage.get_allocator()));
        for (const auto& entry : this->Items())
            items.push_back(entry.second);
        for (const std::shared_ptr<IXSafeLoopItem<int32_t>>& item : items)
            item->Release();
        if (run.IsOwnerGone())
            return;
        items.clear();
        if (items.capacity() > m_clearStorage.capacity())
            m_clearStorage = std::move(items);
        this->Destroy();
    }

private:
    using WalkAllocator = ScriptPool::Allocator<std::shared_ptr<Item>>;
    using Walked = std::vector<std::shared_ptr<Item>, WalkAllocator>;
    using JoinedAllocator = ScriptPool::Allocator<std::shared_ptr<IXSafeLoopItem<int32_t>>>;
    using Joined = std::vector<std::shared_ptr<IXSafeLoopItem<int32_t>>, JoinedAllocator>;

    Walked m_walkStorage;   ///< Empty; its storage is for WalkCopy.
    Joined m_clearStorage;  ///< Empty; its storage is for Clear.
};

}  // namespace Zorlo
