/// One connection of the script debugger, either end. It cuts the frames out of what it receives and hands
/// each whole one on, in order; it sends frames whole and in the order they were given. The socket's work
/// runs on the thread of its io_context, and so do the callbacks; Send and Close may be called from any
/// thread. Always made by make_shared.
#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"

namespace Zorlo {

class LDBSocket : public std::enable_shared_from_this<LDBSocket> {
public:
    /// The longest command and payload that a frame may carry.
    static constexpr int32_t MAX_BUFF_SIZE = 262144;
    static constexpr int32_t HEAD_SIZE = 8;
    static constexpr int32_t RECV_BUFFER_SIZE = 1024;
    /// The longest frame that is sent, head included.
    static constexpr int32_t SEND_BUFFER_SIZE = 65536;
    /// The most that may wait to be sent: a peer that reads no more is dropped beyond it.
    static constexpr size_t MAX_QUEUED_BYTES = 1 << 20;

    /// Not connected; Connect makes it so.
    explicit LDBSocket(asio::io_context& context);
    /// Over an accepted connection. Receiving starts with StartReceive, once the callbacks are set.
    explicit LDBSocket(asio::ip::tcp::socket accepted);
    LDBSocket(const LDBSocket&) = delete;
    LDBSocket& operator=(const LDBSocket&) = delete;

    /// The socket's thread: begins to receive, and is ready to send.
    void StartReceive();
    /// Closes any connection and connects anew, to a numeric address; OnConnect or OnConnectFailed tells how
    /// that ended.
    void Connect(const std::string& ip, int32_t port);

    /// Frames and queues the payload. Nothing while the socket is not ready. Throws std::length_error for a
    /// frame longer than SEND_BUFFER_SIZE. Closes the connection, with a line in the log, when the frame
    /// would take the queue past MAX_QUEUED_BYTES.
    void Send(int32_t cmd, ByteSpan payload);
    /// Ends the connection, if it is up, and then calls OnClose on the socket's thread.
    void Close();
    bool Disconnected() const { return !m_ready; }

    Action OnConnect;
    Action OnConnectFailed;
    Action OnClose;
    /// The command and the payload, which lives until the call returns.
    Delegate<void(int32_t, ByteSpan)> OnReciveMessage;

private:
    void ReceiveNext();
    void OnReceived(std::error_code error, size_t count);
    /// Hands on every whole frame; false when the connection was closed for a bad length.
    bool ReceivePayload(ByteSpan bytes);
    /// Reads the length of the next frame at `at`; false, and the connection closed, for one that is refused.
    bool ReadLength(size_t& at);
    void WriteFront();
    /// The socket's thread.
    void CloseNow();

    asio::ip::tcp::socket m_socket;
    std::atomic<bool> m_ready = false;

    // The socket's thread alone.
    std::array<uint8_t, RECV_BUFFER_SIZE> m_socketAsyncBuffer{};
    Bytes m_recvBuffer;            ///< Received and not yet handed on.
    int32_t m_lastMsgLength = -1;  ///< The next frame's length without its length field; -1 until read.
    std::deque<Bytes> m_sends;     ///< The front one is being written.
    size_t m_queuedBytes = 0;      ///< In m_sends.
};

}  // namespace Zorlo
