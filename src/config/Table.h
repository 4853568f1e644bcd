/// One table's rows by key, in the order of the file.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/containers/XMap.h"

namespace Zorlo::Config {

/// A row shares the ownership of its whole file, so whoever keeps one can read it after a reload.
template <class Row>
using RowPtr = std::shared_ptr<const Row>;

/// The rows stand in one array in the order in which they were filed. While their keys ascend, as most
/// tables' do, filing a row only appends it, where a hash table would wait for every row on a bucket that the
/// cache does not hold once the table is large; a key is then found through a list of where each stretch of
/// keys begins in the array. From the first key out of order on, a hash table of places in the array finds
/// the keys instead.
template <class Key, class Row>
class Table {
public:
    using Entry = std::pair<const Key, RowPtr<Row>>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    bool ContainsKey(Key key) const { return EntryOf(key) != nullptr; }

    /// Null for a missing key.
    const RowPtr<Row>* Find(Key key) const {
        const Entry* entry = EntryOf(key);
        return entry ? &entry->second : nullptr;
    }

    /// A missing key throws std::out_of_range.
    const RowPtr<Row>& operator[](Key key) const {
        if (const RowPtr<Row>* row = Find(key))
            return *row;
        throw std::out_of_range("The map does not hold the key " + std::to_string(static_cast<int64_t>(key)) +
                                ".");
    }

    /// Null for a missing key, where the indexer throws. Copy the pointer to keep the row.
    const RowPtr<Row>& TryGetValue(Key key) const {
        const RowPtr<Row>* row = Find(key);
        return row ? *row : kNoRow;
    }

    std::vector<Key> Keys() const { return Collect<Key>(&Entry::first); }
    std::vector<RowPtr<Row>> Values() const { return Collect<RowPtr<Row>>(&Entry::second); }

    /// Files the rows of a list in its order, each under `keyOf(row)` and sharing the ownership of `file`, up
    /// to the first whose key the table holds already, which is left out: that one's place in the list, or
    /// none. The rows filed before stay.
    template <class Rows, class KeyOf>
    std::optional<int> Add(const std::shared_ptr<const void>& file, const Rows& rows, KeyOf keyOf) {
        return AddByPlace(file, rows, [&](int place) { return keyOf(rows[place]); });
    }

    /// The same, with each row's key given by its place in the list, for a caller that knows the keys without
    /// reading the rows: the filing then touches no row.
    template <class Rows, class KeyAt>
    std::optional<int> AddByPlace(const std::shared_ptr<const void>& file, const Rows& rows, KeyAt keyAt) {
        const auto count = static_cast<int>(rows.size());
        m_entries.reserve(m_entries.size() + static_cast<size_t>(count));
        std::optional<int> refused;
        for (int place = 0; place < count && !refused; ++place) {
            if (!TryAdd(static_cast<Key>(keyAt(place)), RowPtr<Row>(file, &rows[place])))
                refused = place;
        }
        ListStretches();
        return refused;
    }

    /// The table is empty before the rows are let go, since the last of them may take its file with it.
    void Clear() {
        std::vector<Entry> removed = std::exchange(m_entries, {});
        m_places.Clear();
        m_isHashed = false;
        m_stretchStarts.clear();
        removed.clear();
        // The next file is likely as large.
        if (m_entries.empty())
            m_entries.swap(removed);
    }

private:
    bool TryAdd(Key key, RowPtr<Row>&& row) {
        if (!m_isHashed) {
            if (m_entries.empty() || m_entries.back().first < key) {
                m_entries.emplace_back(key, std::move(row));
                return true;
            }
            Hash();
        }
        if (m_places.ContainsKey(key))
            return false;
        m_entries.emplace_back(key, std::move(row));
        m_places.Add(key, static_cast<uint32_t>(m_entries.size() - 1));
        return true;
    }

    void Hash() {
        m_places.Reserve(m_entries.capacity());
        for (size_t place = 0; place < m_entries.size(); ++place)
            m_places.Add(m_entries[place].first, static_cast<uint32_t>(place));
        m_isHashed = true;
        m_stretchStarts.clear();
    }

    /// How far a key lies past the first, in the unsigned arithmetic that takes all 64 bits of the span.
    uint64_t Offset(Key key) const {
        return static_cast<uint64_t>(static_cast<int64_t>(key)) -
               static_cast<uint64_t>(static_cast<int64_t>(m_entries.front().first));
    }

    /// As many stretches as rows, to the next power of two, of equal spans of keys, so that a stretch holds a
    /// row or two where the keys lie evenly, and a search by halves no longer than the whole array's where
    /// they do not.
    void ListStretches() {
        m_stretchStarts.clear();
        if (m_isHashed || m_entries.empty())
            return;
        const int stretchBits = std::countr_zero(std::bit_ceil(m_entries.size()));
        const int spanBits = std::bit_width(Offset(m_entries.back().first));
        m_stretchShift = spanBits > stretchBits ? spanBits - stretchBits : 0;
        m_stretchStarts.reserve((size_t{1} << stretchBits) + 1);
        for (size_t place = 0; place < m_entries.size(); ++place) {
            const uint64_t stretch = Offset(m_entries[place].first) >> m_stretchShift;
            while (m_stretchStarts.size() <= stretch)
                m_stretchStarts.push_back(static_cast<uint32_t>(place));
        }
        m_stretchStarts.push_back(static_cast<uint32_t>(m_entries.size()));
    }

    const Entry* EntryOf(Key key) const {
        if (m_isHashed) {
            const uint32_t* place = m_places.Find(key);
            return place ? &m_entries[*place] : nullptr;
        }
        if (m_entries.empty() || key < m_entries.front().first || m_entries.back().first < key)
            return nullptr;
        const Entry* first = m_entries.data();
        const Entry* last = first + m_entries.size();
        // Rows filed since the stretches were listed are searched for in the whole array.
        if (m_stretchStarts.size() > 1 && m_stretchStarts.back() == m_entries.size()) {
            const uint64_t stretch = Offset(key) >> m_stretchShift;
            last = first + m_stretchStarts[stretch + 1];
            first += m_stretchStarts[stretch];
        }
        const Entry* found = std::lower_bound(
            first, last, key, [](const Entry& entry, Key wanted) { return entry.first < wanted; });
        return found != last && found->first == key ? found : nullptr;
    }

    template <class Item, class Member>
    std::vector<Item> Collect(Member member) const {
        std::vector<Item> items;
        items.reserve(m_entries.size());
        for (const Entry& entry : m_entries)
            items.push_back(entry.*member);
        return items;
    }

    static inline const RowPtr<Row> kNoRow;

    std::vector<Entry> m_entries;
    /// While the keys ascend: where the rows of each stretch of keys begin, and after the last stretch, the
    /// end. Stretch s holds the keys whose offset from the first, shifted right by m_stretchShift, is s.
    std::vector<uint32_t> m_stretchStarts;
    int m_stretchShift = 0;
    bool m_isHashed = false;
    XMap<Key, uint32_t> m_places;  ///< Empty while the keys ascend.
};

}  // namespace Zorlo::Config
