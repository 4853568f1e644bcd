#include "net/XPipe.h"

#include <algorithm>

#include "framework/core/log/XLog.h"
#include "net/XSocketExtensions.h"

namespace Zorlo {

namespace {

/// The least room given to one receive.
constexpr size_t kReceiveBlock = 512;
/// Enough for the frames of a usual read; the buffer grows when an incomplete frame needs more.
constexpr size_t kFirstBufferSize = 16 * 1024;

}  // namespace

void XPipe::InitPipe(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive, OnReceived onReceived,
                     OnError onError) {
    m_onReceived = std::move(onReceived);
    m_onError = std::move(onError);
    m_running = true;
    m_buffer.resize(kFirstBufferSize);
    FillPipeAsync(socket, std::move(keepAlive));
}

void XPipe::Close() {
    m_running = false;
    m_onReceived = nullptr;
    m_onError = nullptr;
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
    try {
        if (error || count == 0) {
            // The frames received before have all been handed on: each receive is cut as it comes.
            const std::string desc = error ? error.message() : "The peer closed the connection";
            if (m_onError)
                m_onError(XSocketError::RecMsgErr, desc);
            return;
        }
        m_unreadEnd += count;
        ReadPipe();
        if (m_running)
            FillPipeAsync(socket, std::move(keepAlive));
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

void XPipe::ReadPipe() {
    const ByteSpan unread(m_buffer.data() + m_unreadStart, m_unreadEnd - m_unreadStart);
    m_unreadStart += m_parser.DoLoop(unread, Bind<&XPipe::OnFrame>(*this));
    if (m_unreadStart == m_unreadEnd)
        m_unreadStart = m_unreadEnd = 0;
}

void XPipe::OnFrame(int32_t msgId, ByteSpan, const AnyMessage& message) {
    if (!message || !m_running)
        return;
    if (m_onReceived)
        m_onReceived(CmdNetMsg(msgId, message, XConnectType::SOCKET_MAIN));
}

}  // namespace Zorlo
