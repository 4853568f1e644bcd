/// A server on this machine's loopback address that speaks the frame, for the tests of connections. It
/// serves one client at a time on the test's own thread: accepts it, sends it bytes (at once, or one byte
/// per write), reads what it sends frame by frame, stays silent, or closes. Every wait has a limit, past
/// which it throws, so that a client that never comes fails the test instead of hanging it.
///
/// Beside it, two ports that misbehave: one that refuses every connect, and one whose connects never
/// complete, because its listener's accept queue is full.
#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"

namespace Zorlo::Testing {

class FramePeer {
public:
    static constexpr const char* kAddress = "127.0.0.1";

    struct Frame {
        int32_t msgId = 0;
        uint16_t reserved = 0;
        Bytes body;
    };

    /// Listening on a free port.
    FramePeer();

    int32_t Port() const { return m_port; }

    /// A frame as it goes on the wire; any body length the field holds, 0 to 65535.
    static Bytes Framed(int32_t msgId, ByteSpan body);
    /// Frames, or any bytes, one after the other.
    static Bytes Joined(std::initializer_list<Bytes> parts);

    /// Waits for the next client, and makes it the one served, closing any earlier one.
    void Accept();
    void Send(ByteSpan bytes);
    /// One write per byte, so that the client receives them spread over many reads.
    void Dribble(ByteSpan bytes);
    /// Waits for so many bytes from the client.
    Bytes Read(size_t count);
    /// Waits for one whole frame from the client.
    Frame ReadFrame();
    /// Waits until the client has closed its end, and tells whether nothing came before.
    bool AwaitClientClose();
    /// Closes the served connection: the client reads the end of the stream.
    void Close();

private:
    template <class Operation>
    void Await(const char* what, Operation start);

    asio::io_context m_context;
    asio::ip::tcp::acceptor m_acceptor;
    asio::ip::tcp::socket m_client;
    int32_t m_port = 0;
};

/// A port on which every connect is refused at once: bound, but not listening.
class RefusingPort {
public:
    RefusingPort();
    int32_t Port() const { return m_port; }

private:
    asio::io_context m_context;
    asio::ip::tcp::socket m_bound;
    int32_t m_port = 0;
};

/// A port on which a connect never completes while this lives: its listener takes no more clients.
class StalledPort {
public:
    StalledPort();
    int32_t Port() const { return m_port; }
    /// Makes room in the queue, so that the connects that are still trying come through, and those of tries
    /// given up that came late cannot fill it again.
    void Unstall();

private:
    /// The connections waiting in the listener's queue, as the system counts them.
    int32_t Queued();

    asio::io_context m_context;
    asio::ip::tcp::acceptor m_acceptor;
    asio::ip::tcp::socket m_queued;
    int32_t m_port = 0;
};

}  // namespace Zorlo::Testing
