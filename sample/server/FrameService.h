/// What one of the sample's servers answers on its connections. Every connection also answers heartbeats;
/// a service takes the messages of its own server.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Bytes.h"

namespace google::protobuf {
class Message;
}

namespace Zorlo::SampleServer {

/// One message to send back.
struct Frame {
    Frame(int32_t msgId, const google::protobuf::Message& message);

    int32_t msgId;
    Bytes body;
};

/// The server's clock, in seconds since 1970, as heartbeat replies and answers carry it.
int64_t ServerSeconds();

/// What every connection answers a heartbeat with. A body that does not parse throws InvalidProtoError.
Frame HeartBeatAnswer(ByteSpan body);

class FrameService {
public:
    virtual ~FrameService() = default;

    /// Names the server in the log.
    virtual std::string_view Name() const = 0;
    /// Nothing for a message that the server does not take, after which the connection is dropped. A body
    /// that does not parse throws InvalidProtoError. Called on the socket thread only.
    virtual std::optional<std::vector<Frame>> Answer(int32_t msgId, ByteSpan body) = 0;
};

}  // namespace Zorlo::SampleServer
