/// A connection to a frame server on this machine's loopback address, made as the client makes it, over a
/// plain socket on the test's own thread. Every read gives up after a while instead of hanging the test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/base/Bytes.h"
#include "framework/core/proto/ParseProto.h"
#include "net/XFrame.h"

namespace google::protobuf {
class Message;
}

namespace Zorlo::Testing {

class FrameClient {
public:
    /// Far longer than any wait of a working server on this machine.
    static constexpr std::chrono::milliseconds kPatience{30'000};

    struct Frame {
        int32_t msgId = 0;
        Bytes body;

        bool operator==(const Frame&) const = default;
    };

    /// Connected. Throws std::system_error when the connect fails.
    explicit FrameClient(int port);
    FrameClient(const FrameClient&) = delete;
    FrameClient& operator=(const FrameClient&) = delete;
    ~FrameClient();

    void Send(int32_t msgId, const google::protobuf::Message& message);
    void SendRaw(ByteSpan bytes);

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

    /// True once the server has closed the connection, reading past whatever came before; false when it
    /// keeps the connection open past `patience`.
    bool Dropped(std::chrono::milliseconds patience = kPatience);
    /// True when nothing came and the connection stayed open for the whole of `quiet`.
    bool Silent(std::chrono::milliseconds quiet);

private:
    /// So many bytes, or fewer when the connection ended or the deadline passed.
    Bytes ReadExactly(size_t count, std::chrono::steady_clock::time_point deadline);

    int m_socket;
};

}  // namespace Zorlo::Testing
