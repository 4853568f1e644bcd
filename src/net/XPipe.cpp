#include "net/XPipe.h"

#include <asio/post.hpp>

#include <algorithm>

#include "engine/base/ScopeExit.h"
#include "framework/core/log/XLog.h"
#include "net/XSocketExtensions.h"

namespace Zorlo {

namespace {

/// The least room given to one receive.
constexpr size_t kReceiveBlock = 512;
/// Enough for the frames of a usual read; the buffer grows when an incomplete frame needs more.
constexpr size_t kFirstBufferSize = 16 * 1024;

}  // namespace

void XPipe::InitPipe(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive, Callbacks callbacks) {
    m_callbacks = std::move(callbacks);
    m_running = true;
    m_buffer.resize(kFirstBufferSize);
    FillPipeAsync(socket, std::move(keepAlive));
}

void XPipe::Close() {
    m_running = false;
    m_callbacks = {};
    m_received.clear();
}

void XPipe::FillPipeAsync(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive) {
    XSocketExtensions::ReceiveAsync(
        socket, WritableBlock(),
        [this, &socket, keepAlive = std::move(keepAlive)](std::error_code error, size_t count) mutable {
            OnFilled(socket, std::move(keepAlive), error, count);
        });
}

void XPipe::OnFilled(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive, std::error_code error,
                     size_t count) {
    // A receive that ends after the close has no effect.
    if (!m_running)
        return;
    if (!error && count > 0) {
        m_unreadEnd += count;
        return Continue(socket, std::move(keepAlive));
    }
    try {
        // The frames received before have all been handed on: the pipeline receives again only then.
        const std::string desc = error ? error.message() : "The peer closed the connection";
        if (m_callbacks.onError)
            m_callbacks.onError(XSocketError::RecMsgErr, desc);
    } catch (const std::exception& failure) {
        XLog::LogError(failure);
    }
}

void XPipe::Continue(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive) {
    try {
        while (m_running) {
            if (ReadPipe())
                return FillPipeAsync(socket, std::move(keepAlive));
            // No room: the frames wait in the buffer, and the server's next ones in the sockets.
            const Action resume = [this, &socket, keepAlive] {
                asio::post(socket.get_executor(), [this, &socket, keepAlive] {
                    if (m_running)
                        Continue(socket, keepAlive);
                });
            };
            if (!m_callbacks.hold || m_callbacks.hold(resume))
                return;
        }
    } catch (const std::exception& failure) {
        XLog::LogError(failure);
    }
}

asio::mutable_buffer XPipe::WritableBlock() {
    if (m_buffer.size() - m_unreadEnd < kReceiveBlock) {
        std::copy(m_buffer.begin() + static_cast<ptrdiff_t>(m_unreadStart),
                  m_buffer.begin() + static_cast<ptrdiff_t>(m_unreadEnd), m_buffer.begin());
        m_unreadEnd -= m_unreadStart;
        m_unreadStart = 0;
        if (m_buffer.size() - m_unreadEnd < kReceiveBlock)
            m_buffer.resize(std::max(m_buffer.size() * 2, m_unreadEnd + kReceiveBlock));
    }
    return asio::buffer(m_buffer.data() + m_unreadEnd, m_buffer.size() - m_unreadEnd);
}

bool XPipe::ReadPipe() {
    for (;;) {
        const size_t room = m_callbacks.room ? m_callbacks.room() : 0;
        if (room == 0 || !m_running)
            return false;
        m_cut = 0;
        m_received.clear();
        const ByteSpan unread(m_buffer.data() + m_unreadStart, m_unreadEnd - m_unreadStart);
        m_unreadStart += m_parser.DoLoop(unread, Bind<&XPipe::OnFrame>(*this), room);
        if (m_unreadStart == m_unreadEnd)
            m_unreadStart = m_unreadEnd = 0;
        HandOn();
        // It stopped short of the limit: no whole frame is left.
        if (m_cut < room)
            return true;
    }
}

void XPipe::OnFrame(int32_t msgId, ByteSpan, AnyMessage&& message) {
    ++m_cut;
    if (message && m_running)
        m_received.emplace_back(msgId, std::move(message), XConnectType::SOCKET_MAIN);
}

// The pass's messages go on at once, so that what lets them through (the connection's lock, its report, the
// queue's count and link) is done once for them all, not once for each.
void XPipe::HandOn() {
    const ScopeExit emptied([this] { m_received.clear(); });
    if (!m_received.empty() && m_running && m_callbacks.onReceived)
        m_callbacks.onReceived(m_received);
}

}  // namespace Zorlo
