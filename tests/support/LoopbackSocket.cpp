/*
 * Wraps one TCP socket whose reads are bounded by poll. The constructor connects or throws, so the
 * other methods can rely on an open descriptor until the destructor closes it. The reading methods
 * share AwaitReadable, which reports the end of the connection as readable too; only the result of
 * recv tells an end from data.
 */
#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace Zorlo::Testing {

LoopbackSocket::LoopbackSocket(int port) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (m_socket < 0)
        throw std::system_error(errno, std::generic_category(), "socket");
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Saved first because close may overwrite errno. A constructor that throws runs no
        // destructor, so the socket is closed here.
        const int error = errno;
        close(m_socket);
        throw std::system_error(error, std::generic_category(), "connect");
    }
    const int on = 1;
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

LoopbackSocket::~LoopbackSocket() { close(m_socket); }

void LoopbackSocket::SendRaw(ByteSpan bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // May take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a write to a closed
        // connection fail here instead of raising SIGPIPE, which would end the test program.
        const ssize_t sent = send(m_socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        ASSERT_GT(sent, 0) << "send: " << std::generic_category().message(errno);
        done += static_cast<size_t>(sent);
    }
}

Bytes LoopbackSocket::ReadExactly(size_t count, Clock::time_point deadline) {
    Bytes bytes(count);
    size_t done = 0;
    while (done < count && AwaitReadable(deadline)) {
        const ssize_t got = recv(m_socket, bytes.data() + done, count - done, 0);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    // A short read shows in the size: 3 bytes of 8 before the end give a size of 3.
    bytes.resize(done);
    return bytes;
}

bool LoopbackSocket::Dropped(std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    while (AwaitReadable(deadline)) {
        uint8_t some[4096];
        const ssize_t got = recv(m_socket, some, sizeof some, MSG_DONTWAIT);
        // Zero is an orderly close, and other errors, such as a reset, end the connection as well.
        // The three excluded ones only mean that nothing could be read just now.
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return true;
    }
    return false;
}

bool LoopbackSocket::Silent(std::chrono::milliseconds quiet) { return !AwaitReadable(Clock::now() + quiet); }

bool LoopbackSocket::AwaitReadable(Clock::time_point deadline) const {
    for (;;) {
        // Rounded up, since 0.4 ms cut to 0 would give up before the deadline. Once the deadline
        // has passed, a wait of 0 still checks the socket once.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wanted{.fd = m_socket, .events = POLLIN, .revents = 0};
        const int ready = poll(&wanted, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready > 0)
            return true;
        // After a signal the time left is worked out anew, so interruptions do not lengthen the
        // wait.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

}  // namespace Zorlo::Testing
