/*
 * Keeps the node with the least F in slot 1 of an array where slot k has its children at 2k and 2k
 * + 1. Adding appends and sifts up, popping moves the last item to the top and sifts down, and
 * every swap is settled by the same comparison. The nodes are held as bare pointers, so they must
 * outlive their stay here.
 */
#include "pathfinding/PathHeap.h"

#include <stdexcept>
#include <utility>

#include "pathfinding/PathNode.h"

namespace Zorlo {

void PathHeap::Add(PathNode& node) {
    if (Count() == kCapacity)
        throw std::length_error("The heap is fulfilled, can't add item anymore.");
    const int32_t index = m_heapLength++;
    Item(index) = &node;
    NodeUp(index);
}

PathNode* PathHeap::Pop() {
    if (Count() == 0)
        return nullptr;
    PathNode* const top = Item(1);
    Item(1) = Item(--m_heapLength);
    NodeDown(1);
    return top;
}

// A changed F breaks the order in one direction only, so sifting down is tried only if the node
// did not rise. Index 0, the answer for an absent node, fails HasSlot in both.
void PathHeap::UpdateItem(int32_t index) {
    if (!NodeUp(index))
        NodeDown(index);
}

PathNode* PathHeap::GetItem(int32_t gridId) const {
    for (int32_t index = 1; index < m_heapLength; ++index) {
        if (Item(index)->gridId() == gridId)
            return Item(index);
    }
    return nullptr;
}

int32_t PathHeap::GetItemIndex(const PathNode& node) const {
    for (int32_t index = 1; index < m_heapLength; ++index) {
        if (Item(index) == &node)
            return index;
    }
    return 0;
}

bool PathHeap::NodeUp(int32_t index) {
    if (!HasSlot(index))
        return false;
    int32_t slot = index;
    for (; slot > 1 && MayRiseAbove(slot, slot / 2); slot /= 2)
        std::swap(Item(slot), Item(slot / 2));
    return slot != index;
}

bool PathHeap::NodeDown(int32_t index) {
    if (!HasSlot(index))
        return false;
    int32_t slot = index;
    for (int32_t child = 2 * slot; HasSlot(child); child = 2 * slot) {
        // The smaller child is the one to rise; on a tie the right one does.
        if (HasSlot(child + 1) && MayRiseAbove(child + 1, child))
            ++child;
        if (!MayRiseAbove(child, slot))
            break;
        std::swap(Item(child), Item(slot));
        slot = child;
    }
    return slot != index;
}

bool PathHeap::ComparePathPair(const PathNode& a, const PathNode& b) { return a.search.F <= b.search.F; }

bool PathHeap::MayRiseAbove(int32_t index, int32_t otherIndex) const {
    return ComparePathPair(*Item(index), *Item(otherIndex));
}

}  // namespace Zorlo
