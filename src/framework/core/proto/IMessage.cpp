/*
 * Runs an IMessage over the library's coded streams, in both directions.
 */
#include "framework/core/proto/IMessage.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <utility>

#include "framework/core/proto/ParseProto.h"

namespace Zorlo {

namespace io = google::protobuf::io;

void ParseProto(ByteSpan bytes, IMessage& message) {
    // The stream counts in int, so a longer body goes unread straight to the throw.
    if (std::in_range<int>(bytes.size())) {
        const int size = static_cast<int>(bytes.size());
        io::CodedInputStream input(bytes.data(), size);
        message.MergeFrom(input);
        // If MergeFrom returns early, say after 7 of 10 bytes, the position falls short of the
        // size and the body is refused.
        if (input.CurrentPosition() == size)
            return;
    }
    throw InvalidProtoError("The data is not a valid " + std::string(message.Class().fullName) + " message.");
}

Bytes SerializeProto(const IMessage& message) {
    std::string body;
    {
        // The body has its final length only once the streams have closed.
        io::StringOutputStream sink(&body);
        io::CodedOutputStream output(&sink);
        message.WriteTo(output);
    }
    return ToBytes(body);
}

}  // namespace Zorlo
