#include "server/FrameListener.h"

#include <asio/read.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

#include <array>
#include <memory>

#include "framework/core/proto/ParseProto.h"
#include "net/XFrame.h"
#include "net/proto/Core.pb.h"
#include "server/FrameService.h"
#include "server/ServerLog.h"

namespace Zorlo::SampleServer {

namespace {

using asio::ip::tcp;

std::vector<Frame> HeartBeat(ByteSpan body) {
    ParseProto<Proto::HeartBeatReq>(body);
    Proto::HeartBeatResp reply;
    reply.set_serversec(static_cast<int32_t>(ServerSeconds()));
    return {Frame(Proto::CmdHeartBeatResp, reply)};
}

/// One client: reads a frame, sends the answers, reads the next. It lives while an operation of its own is
/// pending.
class FrameConnection : public std::enable_shared_from_this<FrameConnection> {
public:
    FrameConnection(tcp::socket socket, FrameService& service)
        : m_socket(std::move(socket)), m_service(service) {}

    void ReadHead() {
        asio::async_read(m_socket, asio::buffer(m_head),
                         [self = shared_from_this()](const asio::error_code& error, size_t) {
                             if (error)
                                 return self->Leave(error);
                             self->m_frame = *XFrame::ReadHead(self->m_head);
                             self->m_body.resize(self->m_frame.bodyLength);
                             self->ReadBody();
                         });
    }

private:
    void ReadBody() {
        asio::async_read(m_socket, asio::buffer(m_body),
                         [self = shared_from_this()](const asio::error_code& error, size_t) {
                             if (error)
                                 return self->Leave(error);
                             self->Answer();
                         });
    }

    void Answer() {
        try {
            const std::optional<std::vector<Frame>> answers = m_frame.msgId == Proto::CmdHeartBeatReq
                                                                  ? HeartBeat(m_body)
                                                                  : m_service.Answer(m_frame.msgId, m_body);
            if (!answers)
                return Drop();
            m_out.clear();
            for (const Frame& answer : *answers) {
                const Bytes frame = XFrame::Encode(answer.msgId, answer.body);
                m_out.insert(m_out.end(), frame.begin(), frame.end());
            }
        } catch (const InvalidProtoError&) {
            return Drop();
        } catch (const std::exception& error) {
            LogLine(fmt::format("{}: dropped a client: {}", m_service.Name(), error.what()));
            return Close();
        }
        asio::async_write(m_socket, asio::buffer(m_out),
                          [self = shared_from_this()](const asio::error_code& error, size_t) {
                              if (error)
                                  return self->Leave(error);
                              self->ReadHead();
                          });
    }

    // Only the id and the length: the body may hold a password or a token.
    void Drop() {
        LogLine(fmt::format("{}: dropped a client after a frame it does not take: id {}, {} bytes",
                            m_service.Name(), m_frame.msgId, m_frame.bodyLength));
        Close();
    }

    void Close() {
        asio::error_code ignored;
        m_socket.close(ignored);
    }

    void Leave(const asio::error_code& error) {
        if (error != asio::error::operation_aborted)
            LogLine(fmt::format("{}: a client left ({})", m_service.Name(), error.message()));
    }

    tcp::socket m_socket;
    FrameService& m_service;
    std::array<uint8_t, XFrame::HEAD_SIZE> m_head{};
    XFrame::Head m_frame;
    Bytes m_body;
    Bytes m_out;
};

}  // namespace

FrameListener::FrameListener(asio::io_context& io, uint16_t port, FrameService& service)
    : m_acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), port)), m_service(service) {
    Accept();
}

void FrameListener::Accept() {
    m_acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
        if (error == asio::error::operation_aborted)
            return;
        if (error) {
            LogLine(fmt::format("{}: could not take a client ({})", m_service.Name(), error.message()));
        } else {
            asio::error_code ignored;  // A client that is gone already fails at its first read.
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<FrameConnection>(std::move(socket), m_service)->ReadHead();
        }
        Accept();
    });
}

}  // namespace Zorlo::SampleServer
