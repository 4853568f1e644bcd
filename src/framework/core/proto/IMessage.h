/// A protocol message whose class was not generated from a schema, such as one of the hot-update layer.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Bytes.h"

namespace google::protobuf::io {
class CodedInputStream;
class CodedOutputStream;
}  // namespace google::protobuf::io

namespace Zorlo {

/// Tells message classes apart, generated or not, by their full names: "ZProto.PvpFrameRes".
struct MessageClass {
    /// Borrowed, as a rule from the class itself.
    std::string_view fullName;

    /// Of a generated class.
    template <class Generated>
    static MessageClass Of() {
        return {Generated::descriptor()->full_name()};
    }
};

class IMessage {
public:
    virtual ~IMessage() = default;

    virtual MessageClass Class() const = 0;

    /// Reads fields until the input ends. Damaged input throws.
    virtual void MergeFrom(google::protobuf::io::CodedInputStream& input) = 0;
    virtual void WriteTo(google::protobuf::io::CodedOutputStream& output) const = 0;
    virtual int32_t CalculateSize() const = 0;
};

/// Merges a whole body into the message. One that it leaves partly unread throws InvalidProtoError.
void ParseProto(ByteSpan bytes, IMessage& message);
Bytes SerializeProto(const IMessage& message);

}  // namespace Zorlo
