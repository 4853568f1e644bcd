/// The one way to turn bytes into a protocol-buffer message.
#pragma once

#include <stdexcept>

#include "engine/base/Bytes.h"

namespace google::protobuf {
class Message;
}

namespace Zorlo {

struct InvalidProtoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Replaces the message's content. Damaged input throws InvalidProtoError; unknown fields are discarded.
void ParseProto(ByteSpan bytes, google::protobuf::Message& message);
/// The same for bytes that a caller has walked already: `holdsUnknownFields` is what HoldsUnknownFields
/// answers for them.
void ParseProto(ByteSpan bytes, google::protobuf::Message& message, bool holdsUnknownFields);

template <class Message>
Message ParseProto(ByteSpan bytes) {
    Message message;
    ParseProto(bytes, message);
    return message;
}

Bytes SerializeProto(const google::protobuf::Message& message);

}  // namespace Zorlo
