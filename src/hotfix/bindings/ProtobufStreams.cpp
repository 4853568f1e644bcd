/*
 * Gives Lua code protobuf's wire format through functions bound on the coded input and output
 * streams. A reader takes a tag, gets the field number from it, then calls the read for that
 * field's type or skips the field; a failed read or skip throws. Each write puts out tag and value
 * together, and the matching size function tells beforehand how many bytes that takes.
 */
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

// What an interpreted message's MergeFrom, WriteTo and CalculateSize read and write: the wire format of
// protocol buffers, a field at a time. Damaged input is an error in the interpreted code.

using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;
using Wire = google::protobuf::internal::WireFormatLite;

/// 0 at the end of the input.
uint32_t ReadTag(CodedInputStream& input) { return input.ReadTag(); }
// Drops the tag's low three bits, the wire type: tag 26 is field 3 with wire type 2.
int32_t FieldOf(uint32_t tag) { return static_cast<int32_t>(Wire::GetTagFieldNumber(tag)); }

// Type selects the encoding and T the C++ value, so the two must agree. The tag must already have
// been read.
template <class T, Wire::FieldType Type>
T Read(CodedInputStream& input) {
    T value{};
    if (!Wire::ReadPrimitive<T, Type>(&input, &value))
        throw std::invalid_argument("The message's input is damaged.");
    return value;
}

// Reads a length and then that many bytes, without checking that they are valid UTF-8.
std::string ReadString(CodedInputStream& input) {
    std::string text;
    if (!Wire::ReadString(&input, &text))
        throw std::invalid_argument("The message's input is damaged.");
    return text;
}

// Needs the whole tag, not just the field number, because the wire type tells how far to skip.
void SkipField(CodedInputStream& input, uint32_t tag) {
    if (!Wire::SkipField(&input, tag))
        throw std::invalid_argument("The message's input is damaged.");
}

// Writes zero like any other value, so leaving out defaults is up to the caller. Field 2 with 300
// takes three bytes, one of tag and two of value.
void WriteInt32(CodedOutputStream& output, int32_t field, int32_t value) {
    Wire::WriteInt32(field, value, &output);
}
void WriteInt64(CodedOutputStream& output, int32_t field, int64_t value) {
    Wire::WriteInt64(field, value, &output);
}
void WriteBool(CodedOutputStream& output, int32_t field, bool value) {
    Wire::WriteBool(field, value, &output);
}
void WriteDouble(CodedOutputStream& output, int32_t field, double value) {
    Wire::WriteDouble(field, value, &output);
}
void WriteString(CodedOutputStream& output, int32_t field, const std::string& value) {
    Wire::WriteString(field, value, &output);
}

// Counts the tag too. A negative value is sign-extended to ten bytes, so -1 in field 1 takes 11.
int32_t Int32Size(int32_t field, int32_t value) {
    return static_cast<int32_t>(Wire::TagSize(field, Wire::TYPE_INT32) + Wire::Int32Size(value));
}
int32_t Int64Size(int32_t field, int64_t value) {
    return static_cast<int32_t>(Wire::TagSize(field, Wire::TYPE_INT64) + Wire::Int64Size(value));
}
// Either value fits one byte, so only the field number is needed.
int32_t BoolSize(int32_t field) { return static_cast<int32_t>(Wire::TagSize(field, Wire::TYPE_BOOL) + 1); }
// A double has a fixed width of eight bytes, whatever its value.
int32_t DoubleSize(int32_t field) {
    return static_cast<int32_t>(Wire::TagSize(field, Wire::TYPE_DOUBLE) + 8);
}
// Includes the length prefix: "abc" in field 1 takes 1 + 1 + 3 = 5 bytes.
int32_t StringSize(int32_t field, const std::string& value) {
    return static_cast<int32_t>(Wire::TagSize(field, Wire::TYPE_STRING) + Wire::StringSize(value));
}

}  // namespace

void BindProtobufStreams(lua_State* L) {
    using HotBind::ClassBinder;
    ClassBinder<CodedInputStream>(L, "CodedInputStream")
        .Static<&ReadTag>("ReadTag")
        .Static<&FieldOf>("FieldOf")
        .Static<&Read<int32_t, Wire::TYPE_INT32>>("ReadInt32")
        .Static<&Read<int64_t, Wire::TYPE_INT64>>("ReadInt64")
        .Static<&Read<bool, Wire::TYPE_BOOL>>("ReadBool")
        .Static<&Read<double, Wire::TYPE_DOUBLE>>("ReadDouble")
        .Static<&ReadString>("ReadString")
        .Static<&SkipField>("SkipField");
    // The size functions take no stream. A size must match what its write puts out, or length
    // prefixes computed from it would be wrong.
    ClassBinder<CodedOutputStream>(L, "CodedOutputStream")
        .Static<&WriteInt32>("WriteInt32")
        .Static<&WriteInt64>("WriteInt64")
        .Static<&WriteBool>("WriteBool")
        .Static<&WriteDouble>("WriteDouble")
        .Static<&WriteString>("WriteString")
        .Static<&Int32Size>("Int32Size")
        .Static<&Int64Size>("Int64Size")
        .Static<&BoolSize>("BoolSize")
        .Static<&DoubleSize>("DoubleSize")
        .Static<&StringSize>("StringSize");
}

}  // namespace Zorlo::Bindings
