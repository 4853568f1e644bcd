/// Reads a connection's frames one at a time: the head, then the body that the head announces. The sample's
/// servers each keep one beside their socket.
#pragma once

#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>

#include <array>
#include <utility>

#include "engine/base/Bytes.h"
#include "net/XFrame.h"

namespace Zorlo::SampleServer {

class FrameReader {
public:
    /// Reads the next whole frame, then calls `done` with the error that ended the read, if any. `done` must
    /// keep the connection that owns the socket and this reader alive until it is called.
    template <class Done>
    void Read(asio::ip::tcp::socket& socket, Done done) {
        asio::async_read(
            socket, asio::buffer(m_head),
            [this, &socket, done = std::move(done)](const asio::error_code& error, size_t) mutable {
                if (error)
                    return done(error);
                m_frame = *XFrame::ReadHead(m_head);
                m_body.resize(m_frame.bodyLength);
                asio::async_read(socket, asio::buffer(m_body),
                                 [done = std::move(done)](const asio::error_code& bodyError, size_t) mutable {
                                     done(bodyError);
                                 });
            });
    }

    /// The last frame read.
    const XFrame::Head& Head() const { return m_frame; }
    ByteSpan Body() const { return m_body; }

private:
    std::array<uint8_t, XFrame::HEAD_SIZE> m_head{};
    XFrame::Head m_frame;
    Bytes m_body;
};

}  // namespace Zorlo::SampleServer
