/*
 * Plays the server's side of a connection with blocking calls on the test's thread. Accepting and
 * reading go through Await, which starts one asynchronous operation and runs the io_context until
 * it completes or the limit passes; sending writes directly. The refusing and stalled ports need
 * no such loop, since the system's own handling of bound and listening sockets gives their
 * behaviour.
 */
#include "support/FramePeer.h"

#include <asio/connect.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "net/XFrame.h"

namespace Zorlo::Testing {

namespace {

/// Far longer than any wait of a working client on this machine.
constexpr std::chrono::seconds kLongestWait{20};

asio::ip::tcp::endpoint Loopback(int32_t port) {
    return {asio::ip::make_address_v4(FramePeer::kAddress), static_cast<uint16_t>(port)};
}

}  // namespace

// Port 0 lets the system pick a free port, which is then read back from the acceptor.
FramePeer::FramePeer() : m_acceptor(m_context, Loopback(0)), m_client(m_context) {
    m_port = m_acceptor.local_endpoint().port();
}

Bytes FramePeer::Framed(int32_t msgId, ByteSpan body) {
    Bytes frame(XFrame::HEAD_SIZE);
    XFrame::WriteHead(frame.data(), msgId, static_cast<int32_t>(body.size()));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

Bytes FramePeer::Joined(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

template <class Operation>
void FramePeer::Await(const char* what, Operation start) {
    // Stays empty until the handler runs, which tells a timeout apart from an operation that
    // completed with or without an error.
    std::optional<std::error_code> outcome;
    start([&outcome](std::error_code error, auto&&...) { outcome = error; });
    // An io_context that ran out of work stays stopped, so without the restart a second Await
    // would return at once. run_for comes back early when the operation completes, as nothing else
    // is pending.
    m_context.restart();
    m_context.run_for(kLongestWait);
    if (!outcome) {
        // The pending handler still refers to the outcome and the caller's buffer, both on the
        // stack. Closing the client and cancelling the accept make it complete with an error, and
        // run lets that happen before the throw unwinds them. The acceptor keeps listening, but
        // the served connection is gone.
        std::error_code ignored;
        m_client.close(ignored);
        m_acceptor.cancel(ignored);
        m_context.restart();
        m_context.run();
        throw std::runtime_error(std::string("The peer waited in vain to ") + what + ".");
    }
    if (*outcome)
        throw std::system_error(*outcome, what);
}

void FramePeer::Accept() {
    // The accept needs a socket that is not open.
    Close();
    Await("accept a client", [this](auto done) { m_acceptor.async_accept(m_client, done); });
    // Without this the system could merge the single-byte writes of Dribble into larger segments.
    m_client.set_option(asio::ip::tcp::no_delay(true));
}

void FramePeer::Send(ByteSpan bytes) { asio::write(m_client, asio::buffer(bytes.data(), bytes.size())); }

void FramePeer::Dribble(ByteSpan bytes) {
    for (const uint8_t& byte : bytes)
        asio::write(m_client, asio::buffer(&byte, 1));
}

Bytes FramePeer::Read(size_t count) {
    Bytes bytes(count);
    Await("read from the client", [&](auto done) { asio::async_read(m_client, asio::buffer(bytes), done); });
    return bytes;
}

FramePeer::Frame FramePeer::ReadFrame() {
    const Bytes head = Read(XFrame::HEAD_SIZE);
    // The head has to be read in full first, as its length field says how much body to wait for.
    // The reserved field is put together low byte first: bytes 0x34 and 0x12 give 0x1234.
    const XFrame::Head fields = *XFrame::ReadHead(head);
    return {fields.msgId, static_cast<uint16_t>(head[6] | head[7] << 8),
            Read(static_cast<size_t>(fields.bodyLength))};
}

// Keeps reading until the stream ends, so three bytes followed by a close give false. A reset
// counts as a close too. The time limit starts anew with each read, and its exception is not a
// system_error, so it passes through to the caller.
bool FramePeer::AwaitClientClose() {
    size_t received = 0;
    for (;;) {
        uint8_t some[512];
        try {
            Await("see the client close", [&](auto done) {
                m_client.async_read_some(asio::buffer(some),
                                         [&received, done](std::error_code error, size_t count) {
                                             // Counted here because Await's handler keeps the
                                             // error and drops the byte count.
                                             received += count;
                                             done(error);
                                         });
            });
        } catch (const std::system_error& error) {
            if (error.code() == asio::error::eof || error.code() == asio::error::connection_reset)
                return received == 0;
            throw;
        }
    }
}

void FramePeer::Close() {
    std::error_code ignored;
    // May be called again, or before a client has come, without effect.
    if (!m_client.is_open())
        return;
    m_client.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_client.close(ignored);
}

// Holding the bound socket keeps the port from being given to another program while this lives.
RefusingPort::RefusingPort() : m_bound(m_context, Loopback(0)) { m_port = m_bound.local_endpoint().port(); }

StalledPort::StalledPort() : m_acceptor(m_context), m_queued(m_context) {
    m_acceptor.open(asio::ip::tcp::v4());
    m_acceptor.bind(Loopback(0));
    // Linux keeps one more connection than the backlog waiting: with 0, the one below fills the queue, and
    // the listener drops every later connect request, which the client then repeats in vain.
    m_acceptor.listen(0);
    m_port = m_acceptor.local_endpoint().port();
    // Returns although nobody accepts: the system completes the handshake itself and leaves the
    // connection in the queue.
    m_queued.connect(Loopback(m_port));
    // The connect may return before the listener has queued the connection; a request that came in between
    // would still be let in.
    const auto start = std::chrono::steady_clock::now();
    while (Queued() == 0) {
        if (std::chrono::steady_clock::now() - start > kLongestWait)
            throw std::runtime_error("The stalled port's listener never queued its first client.");
        std::this_thread::yield();
    }
}

// A second listen on a listening socket only changes its backlog. m_queued keeps its place, as it
// is never accepted.
void StalledPort::Unstall() { m_acceptor.listen(asio::socket_base::max_listen_connections); }

int32_t StalledPort::Queued() {
    tcp_info info{};
    socklen_t size = sizeof info;
    if (getsockopt(m_acceptor.native_handle(), IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        throw std::system_error(errno, std::generic_category(), "TCP_INFO");
    // For a listener, the number of connections that wait to be accepted.
    return static_cast<int32_t>(info.tcpi_unacked);
}

}  // namespace Zorlo::Testing
