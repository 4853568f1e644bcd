/*
 * The seed fills a table of 55 numbers, and each draw subtracts one entry from another and stores
 * the result over the first. Two positions walk round the table together, so every draw changes
 * the state that later ones read.
 */
#include "math/SubtractiveRandom.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "math/SaturatingCast.h"

namespace Zorlo {

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    constexpr int32_t kSeedBase = 161803398;
    constexpr int kWarmUpPasses = 4;
    constexpr size_t kWarmUpLag = 30;

    // The clamp keeps std::abs away from the lowest int32_t, whose magnitude does not fit.
    int32_t previous = kSeedBase - std::abs(std::max(seed, -kModulus));
    int32_t current = 1;
    m_table[kEntries] = previous;
    for (size_t i = 1; i < kEntries; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach each entry from 1 to
        // 54 once.
        m_table[kLag * i % kEntries] = current;
        previous = std::exchange(current, Difference(previous, current));
    }
    for (int pass = 0; pass < kWarmUpPasses; ++pass) {
        for (size_t i = 1; i <= kEntries; ++i)
            m_table[i] = Difference(m_table[i], m_table[1 + (i + kWarmUpLag) % kEntries]);
    }
}

int32_t SubtractiveRandom::Next() {
    m_next = m_next % kEntries + 1;
    m_nextLagged = m_nextLagged % kEntries + 1;
    // The cap keeps a draw below kModulus, and so NextDouble below 1.
    return m_table[m_next] = std::min(Difference(m_table[m_next], m_table[m_nextLagged]), kModulus - 1);
}

int32_t SubtractiveRandom::Next(int32_t limit) {
    if (limit < 0)
        throw std::invalid_argument("The limit of a random draw is negative");
    return SaturatingCast<int32_t>(NextDouble() * limit);
}

// After a large seed the subtraction can wrap, and the sequence depends on that.
int32_t SubtractiveRandom::Difference(int32_t a, int32_t b) {
    const int32_t difference = a - b;
    return difference < 0 ? difference + kModulus : difference;
}

}  // namespace Zorlo
