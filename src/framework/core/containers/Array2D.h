/// A rectangle of cells of fixed size, indexed [x, z].
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Zorlo {

template <class T>
class Array2D {
public:
    Array2D() = default;
    /// A negative count throws std::invalid_argument.
    Array2D(int32_t xCount, int32_t zCount)
        : m_xCount(xCount), m_zCount(zCount), m_cells(Checked(xCount) * Checked(zCount)) {}

    int32_t xCount() const { return m_xCount; }
    int32_t zCount() const { return m_zCount; }
    bool Contains(int32_t x, int32_t z) const { return 0 <= x && x < m_xCount && 0 <= z && z < m_zCount; }

    /// Throw std::out_of_range outside the rectangle.
    T& At(int32_t x, int32_t z) { return m_cells[IndexOf(x, z)]; }
    const T& At(int32_t x, int32_t z) const { return m_cells[IndexOf(x, z)]; }

    // Every cell: x outer, z inner.
    auto begin() { return m_cells.begin(); }
    auto end() { return m_cells.end(); }
    auto begin() const { return m_cells.begin(); }
    auto end() const { return m_cells.end(); }

private:
    static size_t Checked(int32_t count) {
        if (count < 0)
            throw std::invalid_argument("An array cannot have a negative size.");
        return static_cast<size_t>(count);
    }

    size_t IndexOf(int32_t x, int32_t z) const {
        if (!Contains(x, z))
            throw std::out_of_range("The cell lies outside the array.");
        return static_cast<size_t>(x) * static_cast<size_t>(m_zCount) + static_cast<size_t>(z);
    }

    int32_t m_xCount = 0;
    int32_t m_zCount = 0;
    std::vector<T> m_cells;
};

}  // namespace Zorlo
