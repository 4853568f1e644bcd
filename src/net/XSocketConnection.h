/// One connect try of a socket, and the connection that it becomes: the platform socket and what the
/// network thread does with it (connect, write the queued frames one after the other, receive). The socket
/// and the network thread's handlers share it, so either may let go first. Once closed, it delivers and
/// reports nothing more; a close made while a message is being delivered waits for that delivery to end.
#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "net/CmdNetMsg.h"
#include "net/XNetStates.h"
#include "net/XPipe.h"
#include "net/XSocketReports.h"

namespace Zorlo {

class XSocketConnection : public std::enable_shared_from_this<XSocketConnection> {
public:
    /// Where the network thread hands what the connection receives. Called while the connection's lock is
    /// held, so that a close waits for them.
    struct Receiver {
        /// The messages of one pass, in order; they may be moved out.
        Delegate<void(std::span<CmdNetMsg>)> onReceived;
        /// After the connection's last message; the break report waits until the action has run.
        Delegate<void(Action)> onReceiveEnd;
        /// How many more messages onReceived may be given now.
        Delegate<size_t()> room;
        /// Asked when there is no room: true when reading is to wait until the action has run.
        Delegate<bool(Action)> holdReceiving;
    };

    /// Main thread. `reports` gets this try's reports, marked with `generation`.
    XSocketConnection(asio::io_context& context, uint64_t generation, std::shared_ptr<XSocketReports> reports,
                      Receiver receiver);

    /// Main thread, before Connect: makes the platform socket, with no delay. Throws std::system_error.
    void Open(const asio::ip::tcp& protocol);
    /// Main thread: starts the connect on the network thread and returns at once.
    void Connect(const asio::ip::tcp::endpoint& endpoint);
    /// Any thread: the network thread has started the connect. A connect asked for after a close never
    /// starts.
    bool HasBegun() const { return m_begun.load(std::memory_order_acquire); }
    /// Main thread: queues a whole frame behind the others. False when the connection is not up.
    bool Send(Bytes frame);
    /// Any thread: from now on nothing is delivered or reported; the socket is shut down and closed on the
    /// network thread.
    void Close();

private:
    void OnConnected(std::error_code error);
    void WriteFront();
    void OnWritten(std::error_code error);
    void Deliver(std::span<CmdNetMsg> protos);
    /// None once closed: nothing more is read.
    size_t Room();
    /// A closed connection waits for ever, and lets its pipeline go.
    bool HoldReceiving(Action resume);
    /// The receive pipeline's error callback, and a write's error: closes, and reports the break once,
    /// after the last message.
    void Break(XSocketError flag, const std::string& desc);
    /// Network thread. Errors are ignored.
    void CloseSocket();
    /// Holding m_lock.
    void Report(XSocketReport::Kind kind, std::shared_ptr<const std::atomic<bool>> released = nullptr,
                uint32_t count = 1);

    asio::io_context& m_context;
    const uint64_t m_generation;
    const std::shared_ptr<XSocketReports> m_reports;

    std::mutex m_lock;                   ///< Guards the three that follow.
    std::optional<Receiver> m_receiver;  ///< Empty once closed.
    bool m_isUp = false;
    std::deque<Bytes> m_sends;  ///< The front one is being written.

    std::atomic<bool> m_begun{false};

    // The network thread's alone once Connect has been called.
    asio::ip::tcp::socket m_socket;
    XPipe m_pipe;
};

}  // namespace Zorlo
