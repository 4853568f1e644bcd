/// Searches of any sequence by a condition, in the sequence's own order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <stdexcept>

namespace Zorlo::XExtensions {

/// -1 when no item satisfies the predicate. A list is walked by index, up to the count that it had at the
/// start: the predicate may add to it, and taking from it ends in std::out_of_range.
template <std::ranges::input_range Items, class Predicate>
int32_t IndexOf(Items&& items, Predicate predicate) {
    if constexpr (std::ranges::random_access_range<Items> && std::ranges::sized_range<Items>) {
        const auto count = std::ranges::ssize(items);
        for (int32_t index = 0; index < count; ++index) {
            if (index >= std::ranges::ssize(items))
                throw std::out_of_range("The list shrank during a search");
            if (std::invoke(predicate, std::ranges::begin(items)[index]))
                return index;
        }
    } else {
        int32_t index = 0;
        for (auto&& item : items) {
            if (std::invoke(predicate, item))
                return index;
            ++index;
        }
    }
    return -1;
}

template <std::ranges::input_range Items, class Condition>
bool ExistEx(Items&& items, Condition condition) {
    return IndexOf(items, std::move(condition)) >= 0;
}

/// The default value when no item satisfies the condition.
template <std::ranges::input_range Items, class Condition>
std::ranges::range_value_t<Items> FindEx(Items&& items, Condition condition) {
    // The condition sees a copy, which stays whole whatever it does to the sequence.
    std::optional<std::ranges::range_value_t<Items>> candidate;
    if (ExistEx(items, [&](const auto& item) { return std::invoke(condition, candidate.emplace(item)); }))
        return *std::move(candidate);
    return {};
}

}  // namespace Zorlo::XExtensions
