/// Cell indexes, each once, in ascending order. Clearing keeps the storage, so that a set refilled with no
/// more cells than before allocates nothing; the view windows come in ascending order and only append.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Zorlo {

class CellIndexSet {
public:
    using const_iterator = std::vector<int32_t>::const_iterator;

    /// False when the set has the index already.
    bool Add(int32_t index) {
        if (m_indexes.empty() || m_indexes.back() < index) {
            m_indexes.push_back(index);
            return true;
        }
        const auto place = std::lower_bound(m_indexes.begin(), m_indexes.end(), index);
        if (*place == index)
            return false;
        m_indexes.insert(place, index);
        return true;
    }

    bool Contains(int32_t index) const {
        return std::binary_search(m_indexes.begin(), m_indexes.end(), index);
    }
    int32_t Count() const { return static_cast<int32_t>(m_indexes.size()); }
    bool Empty() const { return m_indexes.empty(); }
    void Clear() { m_indexes.clear(); }
    void Reserve(int32_t count) { m_indexes.reserve(static_cast<size_t>(std::max(count, 0))); }

    const_iterator begin() const { return m_indexes.begin(); }
    const_iterator end() const { return m_indexes.end(); }

    friend bool operator==(const CellIndexSet&, const CellIndexSet&) = default;

private:
    std::vector<int32_t> m_indexes;
};

}  // namespace Zorlo
