/*
 * Scans a file's protobuf bytes for a table that repeats a key, without building its rows.
 * AddTable files a table's key fields under the field number of its list; Walk reads those fields
 * from each row and offers the key to the table's KeySet, whose refusal marks the repeat that
 * RepeatedRow puts into words. Walk keeps the keys and counts of an earlier walk, so each file
 * needs tables not walked before.
 */
#include "config/FileKeys.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "framework/core/proto/WireReader.h"

namespace Zorlo::Config {

// After 3, 8 and 12, which are just appended, another 8 is not above 12: the list moves into the
// hash set, which refuses it.
bool KeySet::Insert(int64_t key) {
    if (!m_isHashed) {
        if (m_ascending.empty() || key > m_ascending.back()) {
            m_ascending.push_back(key);
            return true;
        }
        m_isHashed = true;
        for (const int64_t earlier : std::exchange(m_ascending, {}))
            Hash(earlier);
    }
    return Hash(key);
}

bool KeySet::Hash(int64_t key) {
    if (key == kFree)
        return !std::exchange(m_holdsFreeMark, true);
    // Keeps at least half the slots free, so that the probe below ends: a 33rd key in 64 slots
    // gives 66 > 64 and doubles them.
    if (2 * (m_count + 1) > m_slots.size())
        Grow();
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = ((static_cast<uint64_t>(key) * kGoldenRatio) >> 32) & mask;;
         slot = (slot + 1) & mask) {
        if (m_slots[slot] == kFree) {
            m_slots[slot] = key;
            ++m_count;
            return true;
        }
        if (m_slots[slot] == key)
            return false;
    }
}

void KeySet::Grow() {
    constexpr size_t kFewest = 64;
    std::vector<int64_t> old(std::max(kFewest, 2 * m_slots.size()), kFree);
    old.swap(m_slots);
    // Hash counts each key again as it moves over.
    m_count = 0;
    for (const int64_t key : old) {
        if (key != kFree)
            Hash(key);
    }
}

void FileKeys::AddTable(int listNumber, std::string table, std::optional<KeyFields> fields) {
    if (!fields)
        return;
    // Numbers without a table stay empty entries, which Walk passes over.
    if (static_cast<size_t>(listNumber) >= m_tables.size())
        m_tables.resize(static_cast<size_t>(listNumber) + 1);
    m_tables[static_cast<size_t>(listNumber)] = Table{.name = std::move(table), .fields = *fields};
}

FileKeys::Scan FileKeys::Walk(ByteSpan bytes) {
    WireReader file(bytes);
    WireField list;
    while (file.Next(list)) {
        const uint32_t number = list.Number();
        if (number >= m_tables.size() || !m_tables[number] || list.Type() != WireType::LengthDelimited)
            continue;
        Table& rows = *m_tables[number];
        if (rows.repeatedRow >= 0)
            continue;

        // The row's own fields, the last of each key field counting, as the parser takes them.
        WireReader row(list.value);
        // A key field that the row leaves out counts as 0.
        int32_t low = 0;
        int32_t high = 0;
        WireField field;
        while (row.Next(field)) {
            if (field.Type() != WireType::Varint)
                continue;
            if (field.Number() == static_cast<uint32_t>(rows.fields.low))
                low = static_cast<int32_t>(field.varint);
            else if (field.Number() == static_cast<uint32_t>(rows.fields.high))
                high = static_cast<int32_t>(field.varint);
        }
        if (row.Failed())
            return Scan::Unscannable;
        // With high 2 and low 5 the key is 4294967301.
        const int64_t key = rows.fields.high ? (int64_t{high} << 31) + low : low;
        if (!rows.keys.Insert(key)) {
            // Counted from zero, hence the + 1 in RepeatedRow. From here on the table's rows are
            // skipped, so its keys can be freed.
            rows.repeatedRow = rows.rows;
            rows.repeatedKey = key;
            rows.keys = {};
        }
        ++rows.rows;
    }
    // Damage outranks a repeat found earlier.
    if (file.Failed())
        return Scan::Unscannable;
    const bool isRepeated = std::ranges::any_of(
        m_tables, [](const std::optional<Table>& rows) { return rows && rows->repeatedRow >= 0; });
    return isRepeated ? Scan::Repeated : Scan::Clear;
}

std::string FileKeys::RepeatedRow() const {
    for (const std::optional<Table>& rows : m_tables) {
        if (rows && rows->repeatedRow >= 0)
            return fmt::format("Row {} of {}List repeats the key {}.", rows->repeatedRow + 1, rows->name,
                               rows->repeatedKey);
    }
    return {};
}

}  // namespace Zorlo::Config
