/// The open list of a search: a binary heap of cells, the least F on top. How it breaks ties decides which
/// of two equally good routes is found, so peers have to agree on every swap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Zorlo {

class PathNode;

class PathHeap {
public:
    static constexpr int32_t kCapacity = 1023;

    int32_t Count() const { return m_heapLength - 1; }
    /// Throws std::length_error when it is full.
    void Add(PathNode& node);
    /// Null when it is empty.
    PathNode* Pop();
    void Clear() { m_heapLength = 1; }

    /// These re-sort a node whose F has changed, and ignore one that is not in the heap.
    void UpdateItem(const PathNode& node) { UpdateItem(GetItemIndex(node)); }
    void UpdateItem(int32_t index);

    bool ContainsKey(int32_t gridId) const { return GetItem(gridId) != nullptr; }
    PathNode* GetItem(int32_t gridId) const;
    /// Slots count from 1; 0 when the node is absent.
    int32_t GetItemIndex(const PathNode& node) const;

    /// True when the node moved, which it also does past an equal one.
    bool NodeUp(int32_t index);
    bool NodeDown(int32_t index);
    /// Whether `a` may stand above `b`.
    static bool ComparePathPair(const PathNode& a, const PathNode& b);

private:
    PathNode*& Item(int32_t index) { return m_items[static_cast<size_t>(index)]; }
    PathNode* Item(int32_t index) const { return m_items[static_cast<size_t>(index)]; }
    bool HasSlot(int32_t index) const { return 1 <= index && index < m_heapLength; }
    bool MayRiseAbove(int32_t index, int32_t otherIndex) const;

    std::array<PathNode*, kCapacity + 1> m_items{};
    int32_t m_heapLength = 1;  ///< The next free slot.
};

}  // namespace Zorlo
