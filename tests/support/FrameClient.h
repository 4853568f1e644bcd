/// A connection to a frame server on this machine's loopback address, made as the client makes it: frames of
/// the game's own protocol over a plain socket on the test's own thread.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/base/Bytes.h"
#include "framework/core/proto/ParseProto.h"
#include "net/XFrame.h"
#include "support/LoopbackSocket.h"

namespace google::protobuf {
class Message;
}

namespace Zorlo::Testing {

class FrameClient : public LoopbackSocket {
public:
    struct Frame {
        int32_t msgId = 0;
        Bytes body;

        bool operator==(const Frame&) const = default;
    };

    /// Connected. Throws std::system_error when the connect fails.
    explicit FrameClient(int port) : LoopbackSocket(port) {}

    void Send(int32_t msgId, const google::protobuf::Message& message);

    /// The next whole frame; nothing when the server ended the connection, or when no frame came within
    /// `patience`.
    std::optional<Frame> ReceiveFrame(std::chrono::milliseconds patience = kPatience);
    /// The next frame, which has to have this id. Throws when none comes.
    template <class Message>
    Message Receive(int32_t msgId) {
        const std::optional<Frame> frame = ReceiveFrame();
        if (!frame)
            throw std::runtime_error("no frame came from the server");
        EXPECT_EQ(frame->msgId, msgId);
        return ParseProto<Message>(frame->body);
    }
};

}  // namespace Zorlo::Testing
