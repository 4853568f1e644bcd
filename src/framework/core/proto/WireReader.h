/// Reads the fields of one encoded message one at a time, for the walks that look at a message's bytes
/// before, beside or instead of its parse. It reads them as the library's parser does wherever the two could
/// differ on bytes that the parser takes, so that a walk which guards the parse cannot be slipped past: a tag
/// takes at most five bytes, of which only the low 32 bits count; a varint at most ten, of which only the low
/// 64 bits count; a group is read to the end that names its own number, at most kDeepestGroup deep.
///
/// Bytes that are no message end the walk with Failed() set: a tag of field 0 or of no wire type, a tag or
/// varint too long, a length or fixed value past the end, a group end without its start, a group that does
/// not end. Nothing is read past the end, and each call either moves on or ends the walk.
#pragma once

#include <cstdint>

#include "engine/base/Bytes.h"

namespace Zorlo {

enum class WireType : uint8_t {
    Varint = 0,
    Fixed64 = 1,
    LengthDelimited = 2,
    StartGroup = 3,
    EndGroup = 4,
    Fixed32 = 5,
};

constexpr uint32_t WireTag(uint32_t number, WireType type) {
    return number << 3 | static_cast<uint32_t>(type);
}

/// One field as it stands in the bytes.
struct WireField {
    uint32_t tag = 0;     ///< The field number shifted left by 3, with the wire type below it.
    uint64_t varint = 0;  ///< The value of a varint; 0 for the other types.
    /// A length-delimited field's bytes after its length, a fixed value's 4 or 8 bytes, what lies between a
    /// group's two tags; empty for a varint.
    ByteSpan value;
    ByteSpan encoded;  ///< The whole field, tag included.

    uint32_t Number() const { return tag >> 3; }
    WireType Type() const { return static_cast<WireType>(tag & 7); }
};

class WireReader {
public:
    /// As deep as the parser follows groups inside groups.
    static constexpr int kDeepestGroup = 100;

    explicit WireReader(ByteSpan bytes) : m_next(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    /// Reads the next field into `field`. False at the end of the bytes, and from the first field that is
    /// malformed on. Inline, as are its steps, since the walk for unknown fields checks every message so.
    [[gnu::always_inline]] bool Next(WireField& field) {
        if (m_next == m_end)
            return false;
        const uint8_t* const start = m_next;
        const uint8_t* const next = ReadField(start, m_end, field, 0);
        // A group's end is read only as the end of a group that began before it.
        if (!next || field.Type() == WireType::EndGroup) [[unlikely]] {
            m_next = m_end;
            m_failed = true;
            return false;
        }
        field.encoded = ByteSpan(start, next);
        m_next = next;
        return true;
    }

    /// Reads the next field into `tag` and `varint` when it is of the commonest kind, a varint of at most
    /// kShortVarintBytes under a one-byte tag, as Next would read it; answers false, having read nothing,
    /// for any other field and at the end, and leaves those to Next. Rows of a few integers are read so.
    [[gnu::always_inline]] bool NextShortVarint(uint32_t& tag, uint64_t& varint) {
        // At least the tag's byte and one of the value's.
        if (m_end - m_next < 2)
            return false;
        // One byte, the wire type Varint and a field number other than 0.
        const uint8_t first = *m_next;
        if ((first & (kMoreFollows | kWireTypeBits)) != 0 || first == 0)
            return false;
        const uint8_t* next = m_next + 1;
        uint64_t value = 0;
        // Unrolled, each byte's shift is a constant.
#pragma GCC unroll 4
        for (int index = 0; index < kShortVarintBytes; ++index) {
            if (next == m_end)
                return false;
            const uint8_t byte = *next++;
            value |= uint64_t{byte & 0x7Fu} << (7 * index);
            if (byte < kMoreFollows) {
                tag = first;
                varint = value;
                m_next = next;
                return true;
            }
        }
        return false;
    }

    /// Reads the next field into `tag` and `value` when it is a record or text of under 128 bytes under a tag
    /// of one or two bytes, as Next would read it; answers false, having read nothing, for any other field
    /// and at the end, and leaves those to Next. The rows of a list are read so.
    [[gnu::always_inline]] bool NextShortLengthDelimited(uint32_t& tag, ByteSpan& value) {
        // At least the tag's byte and the length's.
        if (m_end - m_next < 2)
            return false;
        const uint8_t* next = m_next;
        uint32_t read = *next++;
        if (read >= kMoreFollows) {
            if (*next >= kMoreFollows || m_end - next < 2)
                return false;
            read = (read & 0x7Fu) | uint32_t{*next++} << 7;
        }
        if ((read & kWireTypeBits) != static_cast<uint32_t>(WireType::LengthDelimited) || read >> 3 == 0)
            return false;
        const uint8_t length = *next++;
        if (length >= kMoreFollows || length > m_end - next)
            return false;
        tag = read;
        value = ByteSpan(next, length);
        m_next = next + length;
        return true;
    }

    /// Whether the walk ended at a malformed field rather than at the end of the bytes.
    bool Failed() const { return m_failed; }

private:
    static constexpr uint8_t kMoreFollows = 0x80;
    static constexpr int kMostVarintBytes = 10;
    static constexpr int kMostTagBytes = 5;
    static constexpr uint8_t kWireTypeBits = 7;
    /// Values below 2^28.
    static constexpr int kShortVarintBytes = 4;

    // Each step answers where the bytes after what it read begin, or null when they do not hold it.

    [[gnu::always_inline]] static const uint8_t* ReadVarint(const uint8_t* next, const uint8_t* end,
                                                            uint64_t& value,
                                                            int mostBytes = kMostVarintBytes) {
        if (next < end && *next < kMoreFollows) [[likely]] {
            value = *next;
            return next + 1;
        }
        value = 0;
        const uint8_t* const last = end - next > mostBytes ? next + mostBytes : end;
        // The shift of the tenth byte, 63, drops its bits past the 64th, as the parser drops them.
        for (int shift = 0; next < last; shift += 7) {
            const uint8_t byte = *next++;
            value |= uint64_t{byte & 0x7Fu} << shift;
            if (byte < kMoreFollows)
                return next;
        }
        return nullptr;
    }

    static const uint8_t* ReadTag(const uint8_t* next, const uint8_t* end, uint32_t& tag) {
        uint64_t value = 0;
        next = ReadVarint(next, end, value, kMostTagBytes);
        tag = static_cast<uint32_t>(value);
        return tag >> 3 != 0 ? next : nullptr;
    }

    static const uint8_t* Take(const uint8_t* next, const uint8_t* end, uint64_t count, ByteSpan& taken) {
        if (!next || count > static_cast<uint64_t>(end - next))
            return nullptr;
        taken = ByteSpan(next, static_cast<size_t>(count));
        return next + count;
    }

    [[gnu::always_inline]] static const uint8_t* ReadField(const uint8_t* next, const uint8_t* end,
                                                           WireField& field, int depth) {
        next = ReadTag(next, end, field.tag);
        field.varint = 0;
        field.value = {};
        if (!next)
            return nullptr;
        switch (field.Type()) {
            case WireType::Varint: return ReadVarint(next, end, field.varint);
            case WireType::Fixed64: return Take(next, end, 8, field.value);
            case WireType::Fixed32: return Take(next, end, 4, field.value);
            case WireType::LengthDelimited: {
                uint64_t length = 0;
                next = ReadVarint(next, end, length);
                return Take(next, end, length, field.value);
            }
            case WireType::StartGroup: {
                const GroupEnd groupEnd = ReadGroup(next, end, field.Number(), depth);
                if (groupEnd.next)
                    field.value = ByteSpan(next, groupEnd.endTag);
                return groupEnd.next;
            }
            case WireType::EndGroup: return next;
            default: return nullptr;
        }
    }

    struct GroupEnd {
        const uint8_t* endTag = nullptr;
        const uint8_t* next = nullptr;  ///< Null for a group that does not end as it should.
    };
    /// Out of line, and with no address taken, which leaves the walks their registers.
    static GroupEnd ReadGroup(const uint8_t* next, const uint8_t* end, uint32_t number, int depth);

    const uint8_t* m_next;
    const uint8_t* m_end;
    bool m_failed = false;
};

}  // namespace Zorlo
