/// Shuffles and random picks that a seed, or the caller's generator, makes repeatable.
#pragma once

#include <algorithm>
#include <concepts>
#include <ranges>
#include <stdexcept>

#include "math/SubtractiveRandom.h"

namespace Zorlo {

/// Next(n) lies in [0, n), and NextDouble() in [0, 1).
template <class T>
concept RandomGenerator = requires(T random, int32_t limit) {
    { random.Next(limit) } -> std::same_as<int32_t>;
    { random.NextDouble() } -> std::same_as<double>;
};

namespace XUtils {

void Shuffle(std::ranges::random_access_range auto& deck, int32_t seed) {
    SubtractiveRandom random(seed);
    const auto first = std::ranges::begin(deck);
    for (auto i = static_cast<int32_t>(std::ranges::ssize(deck)) - 1; i > 0; --i)
        std::iter_swap(first + i, first + random.Next(i + 1));
}

}  // namespace XUtils

namespace ConvertUtils {

bool RandomPercent(RandomGenerator auto& random, double percent) {
    return random.NextDouble() * 100 < percent;
}

/// Throws std::out_of_range when there is nothing to pick.
auto GetRandomInArray(const std::ranges::random_access_range auto& items, RandomGenerator auto& random) {
    const auto count = static_cast<int32_t>(std::ranges::ssize(items));
    const int32_t index = random.Next(count);
    if (index >= count)
        throw std::out_of_range("There is no item to pick");
    return std::ranges::begin(items)[index];
}

/// Swaps each item, last to first, with one drawn from the whole list. Unlike Shuffle, that does not make
/// all orders equally likely.
void RandomList(RandomGenerator auto& random, std::ranges::random_access_range auto& list) {
    const auto count = static_cast<int32_t>(std::ranges::ssize(list));
    const auto first = std::ranges::begin(list);
    for (int32_t i = count - 1; i >= 0; --i)
        std::iter_swap(first + i, first + random.Next(count));
}

void RandomArray(RandomGenerator auto& random, std::ranges::random_access_range auto& array) {
    RandomList(random, array);
}

}  // namespace ConvertUtils

}  // namespace Zorlo
