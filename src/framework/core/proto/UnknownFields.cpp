#include "framework/core/proto/UnknownFields.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/wire_format_lite.h>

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
inline const FieldDescriptor* MatchTag(const Descriptor& type, uint32_t tag) {
    // Most schemas number their fields in order, which saves the search.
    const int number = Wire::GetTagFieldNumber(tag);
    const bool isInOrder =
        number >= 1 && number <= type.field_count() && type.field(number - 1)->number() == number;
    const FieldDescriptor* field = isInOrder ? type.field(number - 1) : type.FindFieldByNumber(number);
    if (!field)
        return nullptr;

    const Wire::WireType given = Wire::GetTagWireType(tag);
    if (given == Wire::WireTypeForFieldType(static_cast<Wire::FieldType>(field->type())))
        return field;
    const bool isPackedRun = given == Wire::WIRETYPE_LENGTH_DELIMITED && field->is_repeated();
    return isPackedRun ? field : nullptr;
}

}  // namespace

bool HoldsUnknownFields(ByteSpan bytes, const Descriptor& type) {
    const uint8_t* next = bytes.data();
    const uint8_t* const end = next + bytes.size();
    uint32_t matchedTag = 0;
    const Descriptor* recordType = nullptr;
    while (next < end) {
        // The entries of a list follow each other, and need matching only once.
        const uint32_t tag = ReadVarint(next, end);
        if (tag != matchedTag) {
            const FieldDescriptor* field = MatchTag(type, tag);
            if (!field)
                return true;
            matchedTag = tag;
            recordType = field->type() == FieldDescriptor::TYPE_MESSAGE ? field->message_type() : nullptr;
        }

        const size_t length = ReadValueHead(tag, next, end);
        if (length > static_cast<size_t>(end - next))
            return true;
        if (recordType && HoldsUnknownFields({next, length}, *recordType))
            return true;
        next += length;
    }
    return false;
}

}  // namespace Zorlo
