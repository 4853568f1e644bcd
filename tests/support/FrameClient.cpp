/*
 * Sends and receives whole frames over the loopback socket, reading the fixed-size head first to
 * learn how long the body is.
 */
#include "support/FrameClient.h"

namespace Zorlo::Testing {

void FrameClient::Send(int32_t msgId, const google::protobuf::Message& message) {
    SendRaw(XFrame::Encode(msgId, SerializeProto(message)));
}

std::optional<FrameClient::Frame> FrameClient::ReceiveFrame(std::chrono::milliseconds patience) {
    // One deadline covers head and body: if the head uses 300 of 1000 ms, the body has 700 left.
    const auto deadline = Clock::now() + patience;
    const Bytes head = ReadExactly(XFrame::HEAD_SIZE, deadline);
    const std::optional<XFrame::Head> fields = XFrame::ReadHead(head);
    if (!fields)
        return std::nullopt;
    Bytes body = ReadExactly(static_cast<size_t>(fields->bodyLength), deadline);
    if (std::ssize(body) != fields->bodyLength)
        return std::nullopt;
    return Frame{fields->msgId, std::move(body)};
}

}  // namespace Zorlo::Testing
