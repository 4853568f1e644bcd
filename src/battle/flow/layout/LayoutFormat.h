/// What the readers and writers of the layout file share.
#pragma once

#include <stdexcept>

#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "math/XVector3.h"

namespace Zorlo::LayoutFormat {

// The first version that has each of these.
inline constexpr float kConditionSide = 1.5f;
inline constexpr float kConditionUnitName = 1.6f;
inline constexpr float kTriggers = 1.7f;
inline constexpr float kActionLists = 1.8f;
inline constexpr float kTriggerTimes = 2.8f;

// MapLayout::Serialize raises older version numbers to this one, so it has to name the latest form
// that the records write.
inline constexpr float kNewest = kTriggerTimes;

// The exception passes out of MapLayout::Read before MapData has taken anything over.
inline void RequireWhole(bool isWhole) {
    if (!isWhole)
        throw std::runtime_error("The layout is cut short or damaged.");
}

/// Whatever is counted takes at least a byte.
inline int32_t ReadCount(ByteArrayReadOnly& in) {
    const int32_t count = in.ReadInt();
    // With 12 bytes left a count of 13 is refused at once, before a loop or a buffer is sized by
    // it. A count of 0 is valid.
    RequireWhole(count >= 0 && count <= in.Remaining());
    return count;
}

inline void WriteCount(ByteArray& out, size_t count) { out.Write(static_cast<int32_t>(count)); }

// Records are decoded by the version of the file, one after another in place. The overrun test
// after each stops at the first record that the data does not fill, instead of going on through
// the rest of the count.
template <class Record>
std::vector<Record> ReadRecords(ByteArrayReadOnly& in, float version) {
    std::vector<Record> records;
    for (int32_t left = ReadCount(in); left > 0; --left) {
        records.emplace_back().Deserialize(in, version);
        RequireWhole(!in.HasOverrun());
    }
    return records;
}

// No version is passed on: records are written in one form, whatever version the layout was read
// from.
template <class Record>
void WriteRecords(ByteArray& out, const std::vector<Record>& records) {
    WriteCount(out, records.size());
    for (const Record& record : records)
        record.Serialize(out);
}

// The count is bounded by bytes, not by whole numbers, so a reader still has to test HasOverrun
// afterwards, as MapLayout::Read does.
inline std::vector<int32_t> ReadNumbers(ByteArrayReadOnly& in) { return in.ReadInts(ReadCount(in)); }

inline void WriteNumbers(ByteArray& out, std::span<const int32_t> numbers) {
    WriteCount(out, numbers.size());
    out.Write(numbers);
}

// The order x, y, z is part of the file form and has to match WritePosition.
inline XVector3 ReadPosition(ByteArrayReadOnly& in) {
    const int32_t x = in.ReadInt();
    const int32_t y = in.ReadInt();
    return {x, y, in.ReadInt()};
}

inline void WritePosition(ByteArray& out, const XVector3& position) {
    for (const int32_t coordinate : {position.x, position.y, position.z})
        out.Write(coordinate);
}

}  // namespace Zorlo::LayoutFormat
