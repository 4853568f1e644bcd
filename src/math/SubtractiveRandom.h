/// Knuth's subtractive generator: one seed gives one sequence, on every machine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Zorlo {

class SubtractiveRandom {
public:
    /// The seed's sign makes no difference.
    explicit SubtractiveRandom(int32_t seed);

    /// In [0, 2^31 - 1).
    int32_t Next();
    /// In [0, 1).
    double NextDouble() { return Next() * (1.0 / kModulus); }
    /// In [0, limit), or 0 for a limit of 0. Throws std::invalid_argument for a negative one.
    int32_t Next(int32_t limit);

private:
    static constexpr int32_t kModulus = 2147483647;
    static constexpr size_t kEntries = 55;
    static constexpr size_t kLag = 21;

    static int32_t Difference(int32_t a, int32_t b);

    std::array<int32_t, kEntries + 1> m_table{};  ///< Counted from 1.
    size_t m_next = 0;
    size_t m_nextLagged = kLag;
};

}  // namespace Zorlo
