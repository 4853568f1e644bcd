/*
 * Turns a TCP byte stream into frames and back. Each read goes through OnReceived to
 * ReceivePayload, which cuts out the whole frames, calls OnReciveMessage for each and keeps the
 * remainder for the next read. Send builds a frame on the caller's thread and posts it to the
 * socket's thread, where WriteFront writes the queue one frame at a time. CloseNow resets both
 * directions, and m_ready tells late handlers to do nothing.
 */
#include "script/debugger/LDBSocket.h"

#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include <cstring>
#include <stdexcept>

#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

// Copied byte by byte because a frame may start at an unaligned offset. The value is in the
// machine's own byte order, as in AppendInt32, so both ends must agree on it. The caller makes
// sure that four bytes are there.
int32_t ReadInt32(const Bytes& bytes, size_t at) {
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

void AppendInt32(Bytes& bytes, int32_t value) {
    const auto* raw = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

}  // namespace

LDBSocket::LDBSocket(asio::io_context& context) : m_socket(context) {}

LDBSocket::LDBSocket(asio::ip::tcp::socket accepted) : m_socket(std::move(accepted)) {}

void LDBSocket::StartReceive() {
    // Set before the first read, because OnReceived ignores whatever arrives while it is false.
    m_ready = true;
    ReceiveNext();
}

void LDBSocket::Connect(const std::string& ip, int32_t port) {
    std::error_code notNumeric;
    // A host name is not looked up: it sets the error, which is reported through OnConnectFailed
    // on the socket's thread, like every other failure here.
    const asio::ip::address address = asio::ip::make_address(ip, notNumeric);
    asio::post(m_socket.get_executor(), [self = shared_from_this(), address, notNumeric, port] {
        self->CloseNow();
        if (notNumeric || port < 0 || port > 65535) {
            if (self->OnConnectFailed)
                self->OnConnectFailed();
            return;
        }
        const asio::ip::tcp::endpoint endpoint(address, static_cast<asio::ip::port_type>(port));
        self->m_socket.async_connect(endpoint, [self](std::error_code error) {
            if (error) {
                std::error_code ignored;
                // CloseNow does nothing while m_ready is false, so the socket is closed directly.
                self->m_socket.close(ignored);
                if (self->OnConnectFailed)
                    self->OnConnectFailed();
                return;
            }
            // Comes before OnConnect, so that a Send made in that callback is not dropped.
            self->StartReceive();
            if (self->OnConnect)
                self->OnConnect();
        });
    });
}

void LDBSocket::ReceiveNext() {
    m_socket.async_read_some(
        asio::buffer(m_socketAsyncBuffer),
        [self = shared_from_this()](std::error_code error, size_t count) { self->OnReceived(error, count); });
}

// An end of stream or an error ends the connection without a word; so does a failure while handling.
void LDBSocket::OnReceived(std::error_code error, size_t count) {
    if (!m_ready)
        return;
    if (error || count == 0)
        return CloseNow();
    try {
        // The next read starts only after these bytes are handled, since it fills the same buffer.
        if (ReceivePayload(ByteSpan(m_socketAsyncBuffer.data(), count)) && m_ready)
            ReceiveNext();
    } catch (const std::exception& failure) {
        XLog::LogError("The script debugger's connection: ", failure);
        CloseNow();
    }
}

bool LDBSocket::ReceivePayload(ByteSpan bytes) {
    if (!m_socket.is_open()) {
        CloseNow();
        return false;
    }
    m_recvBuffer.insert(m_recvBuffer.end(), bytes.begin(), bytes.end());
    // Counts the bytes used up. They are erased once, after the loop, so a payload span stays
    // valid during its callback.
    size_t read = 0;
    const auto unread = [&] { return m_recvBuffer.size() - read; };
    if (m_lastMsgLength == -1) {
        if (unread() < sizeof(int32_t))
            return true;
        if (!ReadLength(read))
            return false;
    }
    while (m_lastMsgLength > 0 && unread() >= static_cast<size_t>(m_lastMsgLength)) {
        // With 4 bytes of payload, the frame's length field says 12 and m_lastMsgLength is 8: 4
        // for the command and 4 for the payload.
        const int32_t cmd = ReadInt32(m_recvBuffer, read);
        const ByteSpan payload(m_recvBuffer.data() + read + sizeof cmd, m_lastMsgLength - sizeof cmd);
        read += static_cast<size_t>(m_lastMsgLength);
        m_lastMsgLength = -1;
        // A command that fails costs only itself.
        try {
            if (OnReciveMessage)
                OnReciveMessage(cmd, payload);
        } catch (const std::exception& failure) {
            XLog::LogError("The script debugger's command " + std::to_string(cmd) + ": ", failure);
        }
        // The callback may have led to a close, which empties m_recvBuffer and makes `read`
        // meaningless.
        if (!m_ready)
            return false;
        // Four bytes are a whole length field. With fewer, m_lastMsgLength stays -1, which ends
        // the loop and makes the next call read the length.
        if (unread() > 3 && !ReadLength(read))
            return false;
    }
    // A frame whose length has been read waits here for the rest of its bytes.
    m_recvBuffer.erase(m_recvBuffer.begin(), m_recvBuffer.begin() + static_cast<ptrdiff_t>(read));
    return true;
}

// A frame shorter than its head could never be cut, and would hold the connection for ever.
bool LDBSocket::ReadLength(size_t& at) {
    const int32_t totalLength = ReadInt32(m_recvBuffer, at);
    at += sizeof totalLength;
    // The length counts its own four bytes, but the upper limit does not: 8 to 262148 pass, 7 and
    // 262149 are refused.
    if (totalLength >= HEAD_SIZE && totalLength - 4 <= MAX_BUFF_SIZE) {
        m_lastMsgLength = totalLength - 4;
        return true;
    }
    XLog::LogError(totalLength < HEAD_SIZE
                       ? "The script debugger refused a frame of length " + std::to_string(totalLength)
                       : std::string("Too long package length!"));
    CloseNow();
    return false;
}

void LDBSocket::Send(int32_t cmd, ByteSpan payload) {
    if (!m_ready)
        return;
    // Leaves at most 65528 bytes for the payload.
    if (payload.size() > static_cast<size_t>(SEND_BUFFER_SIZE - HEAD_SIZE))
        throw std::length_error("A debugger frame of " + std::to_string(payload.size() + HEAD_SIZE) +
                                " bytes is longer than the send buffer");
    // The payload is copied here, so the caller's bytes need not outlive the call.
    Bytes frame;
    frame.reserve(payload.size() + HEAD_SIZE);
    AppendInt32(frame, static_cast<int32_t>(payload.size()) + HEAD_SIZE);
    AppendInt32(frame, cmd);
    frame.insert(frame.end(), payload.begin(), payload.end());
    asio::post(m_socket.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
        // Asked again, because the connection may have closed between the call and this handler.
        if (!self->m_ready)
            return;
        if (self->m_queuedBytes + frame.size() > MAX_QUEUED_BYTES) {
            XLog::LogError("The script debugger drops a tool that has left " +
                           std::to_string(self->m_queuedBytes) + " bytes unread");
            return self->CloseNow();
        }
        self->m_queuedBytes += frame.size();
        self->m_sends.push_back(std::move(frame));
        // A queue of one means that no write is under way. Otherwise the running write's handler
        // goes on to this frame; two writes at once could mix their bytes.
        if (self->m_sends.size() == 1)
            self->WriteFront();
    });
}

// The front frame stays where it is until its write has ended.
void LDBSocket::WriteFront() {
    asio::async_write(m_socket, asio::buffer(m_sends.front()),
                      [self = shared_from_this()](std::error_code error, size_t) {
                          // After a close the queue is empty, and there is no front frame to take
                          // off.
                          if (!self->m_ready)
                              return;
                          if (error)
                              return self->CloseNow();
                          self->m_queuedBytes -= self->m_sends.front().size();
                          self->m_sends.pop_front();
                          if (!self->m_sends.empty())
                              self->WriteFront();
                      });
}

// Posted even from the socket's own thread, so it returns before OnClose runs. Frames whose write
// has not ended by then are dropped.
void LDBSocket::Close() {
    asio::post(m_socket.get_executor(), [self = shared_from_this()] { self->CloseNow(); });
}

void LDBSocket::CloseNow() {
    // The exchange lets one call through for each connection, so OnClose is not called twice for
    // it.
    if (!m_socket.is_open() || !m_ready.exchange(false))
        return;
    std::error_code ignored;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
    m_recvBuffer.clear();
    m_lastMsgLength = -1;
    m_sends.clear();
    m_queuedBytes = 0;
    // Called last, when the buffers and the queue are already reset for a new connection.
    if (OnClose)
        OnClose();
}

}  // namespace Zorlo
