#include "framework/core/proto/ParseProto.h"

#include <google/protobuf/message.h>

#include <limits>

namespace Zorlo {

void ParseProto(ByteSpan bytes, google::protobuf::Message& message) {
    const bool fits = bytes.size() <= size_t{std::numeric_limits<int>::max()};
    if (!fits || !message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw InvalidProtoError("The data is not a valid " + message.GetTypeName() + " message.");
    message.DiscardUnknownFields();
}

Bytes SerializeProto(const google::protobuf::Message& message) {
    return ToBytes(message.SerializeAsString());
}

}  // namespace Zorlo
