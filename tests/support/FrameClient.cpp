#include "support/FrameClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace Zorlo::Testing {

namespace {

using Clock = std::chrono::steady_clock;

/// Waits for the socket to be readable until the deadline; false when it was not.
bool AwaitReadable(int socket, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wanted{.fd = socket, .events = POLLIN, .revents = 0};
        const int ready = poll(&wanted, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

}  // namespace

FrameClient::FrameClient(int port) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (m_socket < 0)
        throw std::system_error(errno, std::generic_category(), "socket");
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        close(m_socket);
        throw std::system_error(error, std::generic_category(), "connect");
    }
    const int on = 1;
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

FrameClient::~FrameClient() { close(m_socket); }

void FrameClient::Send(int32_t msgId, const google::protobuf::Message& message) {
    SendRaw(XFrame::Encode(msgId, SerializeProto(message)));
}

void FrameClient::SendRaw(ByteSpan bytes) {
    ASSERT_EQ(send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
}

std::optional<FrameClient::Frame> FrameClient::ReceiveFrame(std::chrono::milliseconds patience) {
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

bool FrameClient::Dropped(std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    while (AwaitReadable(m_socket, deadline)) {
        uint8_t some[4096];
        const ssize_t got = recv(m_socket, some, sizeof some, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return true;
    }
    return false;
}

bool FrameClient::Silent(std::chrono::milliseconds quiet) {
    return !AwaitReadable(m_socket, Clock::now() + quiet);
}

Bytes FrameClient::ReadExactly(size_t count, Clock::time_point deadline) {
    Bytes bytes(count);
    size_t done = 0;
    while (done < count) {
        if (!AwaitReadable(m_socket, deadline))
            break;
        const ssize_t got = recv(m_socket, bytes.data() + done, count - done, 0);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace Zorlo::Testing
