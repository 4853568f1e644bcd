/// The proximity sweep's sort of an axis from one frame to the next.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "framework/core/containers/StableSort.h"

namespace Zorlo {

/// Past this many moves a point on the average, the rest of a sort goes to the merge sort.
inline constexpr size_t kAxisMovesPerPoint = 8;

/// Sorts `items` by `key`, equal keys keeping the order that they had, as StableSort does and in the same
/// order. An axis comes sorted from the frame before but for the few points that moved past others, and the
/// boxes added since at its end, so it is sorted by insertion, which costs a comparison a point and a move
/// for each point passed. When the moves run past kAxisMovesPerPoint a point, as when the field turns over,
/// the merge sort takes what is left: insertion moves a point past greater keys only, so equal keys are
/// still in their first order and the merge sort ends where insertion would have.
///
/// `onPass(lifted, passed)` hears of each move as it is made: `lifted` now comes before `passed`, which came
/// before it, and no other two items changed places. The answer is false when the merge sort took over, and
/// the moves that it made went unheard.
template <class Item, class Key, class OnPass>
bool SortFromLastOrder(std::vector<Item>& items, Key key, std::vector<Item>& scratch, OnPass&& onPass) {
    if (items.empty())
        return true;
    const size_t budget = items.size() * kAxisMovesPerPoint;
    size_t moves = 0;
    auto greatest = std::invoke(key, items[0]);  // Of those sorted so far: the last one's.
    for (size_t next = 1; next < items.size(); ++next) {
        Item lifted = items[next];
        const auto liftedKey = std::invoke(key, lifted);
        if (!(liftedKey < greatest)) {
            greatest = liftedKey;
            continue;
        }
        size_t place = next;
        for (; place > 0 && liftedKey < std::invoke(key, items[place - 1]); --place) {
            onPass(lifted, items[place - 1]);
            items[place] = items[place - 1];
        }
        items[place] = lifted;
        moves += next - place;
        if (moves > budget) {
            StableSort(
                items,
                [&](const Item& a, const Item& b) { return std::invoke(key, a) < std::invoke(key, b); },
                scratch);
            return false;
        }
    }
    return true;
}

template <class Item, class Key>
void SortFromLastOrder(std::vector<Item>& items, Key key, std::vector<Item>& scratch) {
    SortFromLastOrder(items, key, scratch, [](const Item&, const Item&) {});
}

}  // namespace Zorlo
