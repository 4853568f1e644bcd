#include "framework/core/proto/UnknownFields.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/wire_format_lite.h>

#include <array>

namespace Zorlo {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using Wire = google::protobuf::internal::WireFormatLite;

// Not CodedInputStream: its calls into the shared library alone take as long as the parse.
inline uint32_t ReadVarint(const uint8_t*& next, const uint8_t* end) {
    constexpr uint32_t kMoreFollows = 0x80;
    if (next < end && *next < kMoreFollows) [[likely]]
        return *next++;
    uint32_t value = 0;
    for (int shift = 0; next < end; shift += 7) {
        const uint32_t byte = *next++;
        if (shift < 32)
            value |= (byte % kMoreFollows) << shift;
        if (byte < kMoreFollows)
            break;
    }
    return value;
}

/// Reads past a varint or a length, and answers how many bytes of the value are still to come.
inline size_t ReadValueHead(uint32_t tag, const uint8_t*& next, const uint8_t* end) {
    switch (Wire::GetTagWireType(tag)) {
        case Wire::WIRETYPE_VARINT: ReadVarint(next, end); return 0;
        case Wire::WIRETYPE_FIXED32: return Wire::kFixed32Size;
        case Wire::WIRETYPE_FIXED64: return Wire::kFixed64Size;
        default: return ReadVarint(next, end);
    }
}

/// The field that the parser fills for this tag, if any.
const FieldDescriptor* MatchTag(const Descriptor& type, uint32_t tag) {
    const FieldDescriptor* field = type.FindFieldByNumber(Wire::GetTagFieldNumber(tag));
    if (!field)
        return nullptr;

    const Wire::WireType given = Wire::GetTagWireType(tag);
    if (given == Wire::WireTypeForFieldType(static_cast<Wire::FieldType>(field->type())))
        return field;
    const bool isPackedRun = given == Wire::WIRETYPE_LENGTH_DELIMITED && field->is_repeated();
    return isPackedRun ? field : nullptr;
}

/// One walk over a message's bytes. Rows repeat the same few tags, so it remembers those that it has matched.
class Scan {
public:
    bool FindsUnknownField(ByteSpan bytes, const Descriptor& type) {
        const uint8_t* next = bytes.data();
        const uint8_t* const end = next + bytes.size();
        while (next < end) {
            const uint32_t tag = ReadVarint(next, end);
            const KnownTag* known = Find(type, tag);
            if (!known)
                return true;

            const size_t length = ReadValueHead(tag, next, end);
            if (length > static_cast<size_t>(end - next))
                return true;
            if (known->recordType && FindsUnknownField({next, length}, *known->recordType))
                return true;
            next += length;
        }
        return false;
    }

private:
    struct KnownTag {
        const Descriptor* type = nullptr;
        uint32_t tag = 0;
        const Descriptor* recordType = nullptr;  ///< Null unless the field holds a message.
    };

    /// Null for a tag that fills no field. The answer lasts until the next call.
    const KnownTag* Find(const Descriptor& type, uint32_t tag) {
        // A type's fields take neighbouring places, from a start of the type's own.
        const size_t start = reinterpret_cast<uintptr_t>(&type) / alignof(Descriptor);
        KnownTag& known = m_known[(start + (tag >> Wire::kTagTypeBits)) % m_known.size()];
        if (known.type == &type && known.tag == tag) [[likely]]
            return &known;
        return Learn(type, tag, known);
    }

    // Out of line, which leaves the walk its registers.
    [[gnu::noinline]] static const KnownTag* Learn(const Descriptor& type, uint32_t tag, KnownTag& place) {
        const FieldDescriptor* field = MatchTag(type, tag);
        if (!field)
            return nullptr;
        place = {&type, tag, field->message_type()};
        return &place;
    }

    std::array<KnownTag, 256> m_known;
};

}  // namespace

bool HoldsUnknownFields(ByteSpan bytes, const Descriptor& type) {
    return Scan().FindsUnknownField(bytes, type);
}

}  // namespace Zorlo
