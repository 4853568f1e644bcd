#include "config/FileKeys.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace Zorlo::Config {

namespace {

enum WireType : uint32_t {
    kVarint = 0,
    kFixed64 = 1,
    kLengthDelimited = 2,
    kStartGroup = 3,
    kEndGroup = 4,
    kFixed32 = 5
};

/// Reads as the parser does, keeping the low 64 bits; null at the end of the bytes or past ten bytes.
inline const uint8_t* ReadVarint(const uint8_t* next, const uint8_t* end, uint64_t& value) {
    constexpr uint8_t kMoreFollows = 0x80;
    constexpr int kLongest = 10;
    if (next < end && *next < kMoreFollows) [[likely]] {
        value = *next;
        return next + 1;
    }
    value = 0;
    for (int shift = 0; next < end && shift < kLongest * 7; shift += 7) {
        const uint8_t byte = *next++;
        if (shift < 64)
            value |= uint64_t{byte & 0x7Fu} << shift;
        if (byte < kMoreFollows)
            return next;
    }
    return nullptr;
}

/// As deep as the parser follows groups inside groups.
constexpr int kDeepestGroup = 100;

/// Past the value of the field that `tag` opens; null when it does not end within the bytes or is of a wire
/// type that proto3 has not. A group, which the parser skips with the fields it does not know, is walked
/// to the end that names its own number.
const uint8_t* SkipValue(uint64_t tag, const uint8_t* next, const uint8_t* end, uint64_t* varint,
                         int depth = 0) {
    uint64_t value = 0;
    switch (static_cast<uint32_t>(tag & 7)) {
        case kVarint:
            next = ReadVarint(next, end, value);
            if (varint)
                *varint = value;
            return next;
        case kFixed64: return end - next >= 8 ? next + 8 : nullptr;
        case kFixed32: return end - next >= 4 ? next + 4 : nullptr;
        case kLengthDelimited:
            next = ReadVarint(next, end, value);
            return next && value <= static_cast<uint64_t>(end - next) ? next + value : nullptr;
        case kStartGroup:
            if (depth >= kDeepestGroup)
                return nullptr;
            for (;;) {
                uint64_t inner = 0;
                next = ReadVarint(next, end, inner);
                if (!next || inner > UINT32_MAX || inner >> 3 == 0)
                    return nullptr;
                if ((inner & 7) == kEndGroup)
                    return inner >> 3 == tag >> 3 ? next : nullptr;
                next = SkipValue(inner, next, end, nullptr, depth + 1);
                if (!next)
                    return nullptr;
            }
        default: return nullptr;
    }
}

}  // namespace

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
    m_count = 0;
    for (const int64_t key : old) {
        if (key != kFree)
            Hash(key);
    }
}

void FileKeys::AddTable(int listNumber, std::string table, std::optional<KeyFields> fields) {
    if (!fields)
        return;
    if (static_cast<size_t>(listNumber) >= m_tables.size())
        m_tables.resize(static_cast<size_t>(listNumber) + 1);
    m_tables[static_cast<size_t>(listNumber)] = Table{.name = std::move(table), .fields = *fields};
}

FileKeys::Scan FileKeys::Walk(ByteSpan bytes) {
    const uint8_t* next = bytes.data();
    const uint8_t* const end = next + bytes.size();
    while (next < end) {
        uint64_t tag = 0;
        next = ReadVarint(next, end, tag);
        if (!next || tag > UINT32_MAX || tag >> 3 == 0)
            return Scan::Unscannable;
        const auto wireType = static_cast<uint32_t>(tag & 7);
        const uint8_t* const valueStart = next;
        next = SkipValue(tag, next, end, nullptr);
        if (!next)
            return Scan::Unscannable;
        const uint64_t number = tag >> 3;
        if (number >= m_tables.size() || !m_tables[number] || wireType != kLengthDelimited)
            continue;
        Table& rows = *m_tables[number];
        if (rows.repeatedRow >= 0)
            continue;

        // The row's own fields, the last of each key field counting, as the parser takes them.
        uint64_t length = 0;
        const uint8_t* field = ReadVarint(valueStart, next, length);
        int32_t low = 0;
        int32_t high = 0;
        while (field < next) {
            uint64_t fieldTag = 0;
            uint64_t value = 0;
            field = ReadVarint(field, next, fieldTag);
            if (!field || fieldTag > UINT32_MAX || fieldTag >> 3 == 0)
                return Scan::Unscannable;
            const auto fieldWireType = static_cast<uint32_t>(fieldTag & 7);
            field = SkipValue(fieldTag, field, next, &value);
            if (!field)
                return Scan::Unscannable;
            if (fieldWireType != kVarint)
                continue;
            if (const uint64_t fieldNumber = fieldTag >> 3;
                fieldNumber == static_cast<uint64_t>(rows.fields.low))
                low = static_cast<int32_t>(value);
            else if (fieldNumber == static_cast<uint64_t>(rows.fields.high))
                high = static_cast<int32_t>(value);
        }
        const int64_t key = rows.fields.high ? (int64_t{high} << 31) + low : low;
        if (!rows.keys.Insert(key)) {
            rows.repeatedRow = rows.rows;
            rows.repeatedKey = key;
            rows.keys = {};
        }
        ++rows.rows;
    }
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
