/// Takes the connections of one of the sample's servers on a loopback port, and answers each message in the
/// frame that the client speaks: heartbeats itself, the rest through the server's service. A frame that the
/// server does not take drops its connection.
#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <cstdint>

namespace Zorlo::SampleServer {

class FrameService;

class FrameListener {
public:
    /// Port 0 takes a free one. Throws std::system_error when the port cannot be had.
    FrameListener(asio::io_context& io, uint16_t port, FrameService& service);
    // The pending accept refers to the listener where it stands.
    FrameListener(const FrameListener&) = delete;
    FrameListener& operator=(const FrameListener&) = delete;

    uint16_t Port() const { return m_acceptor.local_endpoint().port(); }

private:
    void Accept();

    asio::ip::tcp::acceptor m_acceptor;
    FrameService& m_service;
};

}  // namespace Zorlo::SampleServer
