/*
 * Accepts clients on a loopback port and runs one loop of callbacks for each: read a frame, answer
 * it, write the answer, read again. A connection starts its next operation only from the handler
 * of the last one, so its reader and output buffer are never used by two operations at once.
 * `FrameListener` owns the acceptor and lends every connection the same service, which must
 * outlive them.
 */
#include "server/FrameListener.h"

#include <asio/write.hpp>
#include <fmt/format.h>

#include <memory>

#include "framework/core/proto/ParseProto.h"
#include "net/XFrame.h"
#include "net/proto/Core.pb.h"
#include "server/FrameReader.h"
#include "server/FrameService.h"
#include "server/ServerLog.h"

namespace Zorlo::SampleServer {

namespace {

using asio::ip::tcp;

/// One client: reads a frame, sends the answers, reads the next. It lives while an operation of its own is
/// pending.
class FrameConnection : public std::enable_shared_from_this<FrameConnection> {
public:
    FrameConnection(tcp::socket socket, FrameService& service)
        : m_socket(std::move(socket)), m_service(service) {}

    void ReadFrame() {
        // The captured `self` is what keeps the connection alive. A handler that starts no further
        // operation lets the last reference go, and the socket closes with it.
        m_reader.Read(m_socket, [self = shared_from_this()](const asio::error_code& error) {
            if (error)
                return self->Leave(error);
            self->Answer();
        });
    }

private:
    void Answer() {
        try {
            const int32_t msgId = m_reader.Head().msgId;
            // Heartbeats are picked out first, so a service never sees them.
            const std::optional<std::vector<Frame>> answers =
                msgId == Proto::CmdHeartBeatReq ? std::vector<Frame>{HeartBeatAnswer(m_reader.Body())}
                                                : m_service.Answer(msgId, m_reader.Body());
            // An empty vector differs from none: it writes nothing and the next read follows.
            if (!answers)
                return Drop();
            // All answers are joined in order and leave in a single write.
            m_out.clear();
            for (const Frame& answer : *answers) {
                const Bytes frame = XFrame::Encode(answer.msgId, answer.body);
                m_out.insert(m_out.end(), frame.begin(), frame.end());
            }
        } catch (const InvalidProtoError&) {
            return Drop();
        } catch (const std::exception& error) {
            // An exception that left this handler would come out of the `run` of the context,
            // which serves the other clients too.
            LogLine(fmt::format("{}: dropped a client: {}", m_service.Name(), error.what()));
            return Close();
        }
        // The write refers to `m_out` without copying it, so the buffer must stay unchanged until
        // the handler runs.
        asio::async_write(m_socket, asio::buffer(m_out),
                          [self = shared_from_this()](const asio::error_code& error, size_t) {
                              if (error)
                                  return self->Leave(error);
                              self->ReadFrame();
                          });
    }

    // Only the id and the length: the body may hold a password or a token.
    void Drop() {
        LogLine(fmt::format("{}: dropped a client after a frame it does not take: id {}, {} bytes",
                            m_service.Name(), m_reader.Head().msgId, m_reader.Head().bodyLength));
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
    FrameReader m_reader;
    Bytes m_out;
};

}  // namespace

FrameListener::FrameListener(asio::io_context& io, uint16_t port, FrameService& service)
    : m_acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), port)), m_service(service) {
    Accept();
}

void FrameListener::Accept() {
    m_acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
        // Destroying the acceptor aborts the accept, so `this` may be gone here: return before
        // touching a member.
        if (error == asio::error::operation_aborted)
            return;
        if (error) {
            LogLine(fmt::format("{}: could not take a client ({})", m_service.Name(), error.message()));
        } else {
            asio::error_code ignored;  // A client that is gone already fails at its first read.
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<FrameConnection>(std::move(socket), m_service)->ReadFrame();
        }
        // Accepts again after a failure too, so one bad connection does not end the listening.
        Accept();
    });
}

}  // namespace Zorlo::SampleServer
