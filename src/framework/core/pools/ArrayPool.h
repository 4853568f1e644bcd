/// Scratch arrays in lengths of 16, 32, 64 and so on, for any thread.
#pragma once

#include <algorithm>
#include <bit>
#include <mutex>
#include <vector>

namespace Zorlo {

template <class T>
class ArrayPool {
public:
    using Array = std::vector<T>;

    ArrayPool(size_t maxArrayLength, size_t maxArraysPerSize)
        : m_idle(SizeClass(maxArrayLength) + 1), m_maxArraysPerSize(maxArraysPerSize) {}

    /// At least that long, and full of default values.
    Array Rent(size_t minimumLength) {
        const size_t sizeClass = SizeClass(minimumLength);
        if (sizeClass >= m_idle.size())
            return Array(minimumLength);

        const std::scoped_lock lock(m_lock);
        std::vector<Array>& idle = m_idle[sizeClass];
        if (idle.empty())
            return Array(kShortest << sizeClass);
        Array array = std::move(idle.back());
        idle.pop_back();
        return array;
    }

    /// An array of a length that the pool does not keep, or has enough of, is let go.
    void Return(Array array) {
        const size_t sizeClass = SizeClass(array.size());
        if (sizeClass >= m_idle.size() || array.size() != kShortest << sizeClass)
            return;
        std::ranges::fill(array, T());

        const std::scoped_lock lock(m_lock);
        if (m_idle[sizeClass].size() < m_maxArraysPerSize)
            m_idle[sizeClass].push_back(std::move(array));
    }

private:
    static constexpr size_t kShortest = 16;

    static size_t SizeClass(size_t length) {
        return std::bit_width((std::max(length, kShortest) - 1) / kShortest);
    }

    std::mutex m_lock;
    std::vector<std::vector<Array>> m_idle;  ///< By size class.
    const size_t m_maxArraysPerSize;
};

}  // namespace Zorlo
