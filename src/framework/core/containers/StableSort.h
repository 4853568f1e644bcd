/// The one sort. Equal items keep their order, and the comparisons are made in a sequence of our own, so
/// even a comparer that contradicts itself gives the same permutation with every standard library.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <vector>

#include "engine/base/ScopeExit.h"

namespace Zorlo {

namespace Detail {

/// Ranges up to this length are sorted by insertion. Changing it changes what an inconsistent comparer gives.
inline constexpr std::ptrdiff_t kLongestInsertionSort = 16;

template <class Comparer, class Iterator>
bool Precedes(Comparer& comparer, Iterator first, Iterator second) {
    const auto answer = std::invoke(comparer, *first, *second);
    if constexpr (std::is_same_v<decltype(answer), const bool>)
        return answer;
    else
        return answer < 0;
}

template <class Iterator, class Comparer>
void InsertionSort(Iterator begin, Iterator end, Comparer& comparer) {
    for (Iterator item = begin; item != end; ++item) {
        Iterator place = item;
        while (place != begin && Precedes(comparer, item, place - 1))
            --place;
        if (place == item)
            continue;
        std::iter_value_t<Iterator> lifted = std::move(*item);
        std::move_backward(place, item, item + 1);
        *place = std::move(lifted);
    }
}

template <class Iterator, class Comparer, class Item>
void Merge(Iterator begin, Iterator middle, Iterator end, Comparer& comparer, std::vector<Item>& scratch) {
    scratch.assign(std::make_move_iterator(begin), std::make_move_iterator(middle));
    Item* left = scratch.data();
    Item* const leftEnd = left + scratch.size();
    Iterator right = middle;
    Iterator gap = begin;

    // The gap is always as long as what is left in the scratch, so a comparer that throws loses no item.
    const ScopeExit closeGap([&] {
        std::move(left, leftEnd, gap);
        scratch.clear();
    });
    while (left != leftEnd && right != end) {
        Item& next = Precedes(comparer, std::addressof(*right), left) ? *right++ : *left++;
        *gap++ = std::move(next);
    }
}

template <class Iterator, class Comparer, class Item>
void MergeSort(Iterator begin, Iterator end, Comparer& comparer, std::vector<Item>& scratch) {
    if (end - begin <= kLongestInsertionSort)
        return InsertionSort(begin, end, comparer);
    const Iterator middle = begin + (end - begin) / 2;
    MergeSort(begin, middle, comparer, scratch);
    MergeSort(middle, end, comparer, scratch);
    if (Precedes(comparer, middle, middle - 1))
        Merge(begin, middle, end, comparer, scratch);
}

}  // namespace Detail

/// `comparer(a, b)` answers either a bool (a comes before b) or a number or ordering (below zero: a comes
/// before b). It may throw, which leaves all items in some order; it may not resize `items`.
///
/// A caller that sorts every frame keeps `scratch`, and then allocates nothing.
template <std::ranges::random_access_range Items, class Comparer>
void StableSort(Items&& items, Comparer comparer, std::vector<std::ranges::range_value_t<Items>>& scratch) {
    Detail::MergeSort(std::ranges::begin(items), std::ranges::end(items), comparer, scratch);
}

template <std::ranges::random_access_range Items, class Comparer = std::less<>>
void StableSort(Items&& items, Comparer comparer = {}) {
    std::vector<std::ranges::range_value_t<Items>> scratch;
    StableSort(items, std::move(comparer), scratch);
}

}  // namespace Zorlo
