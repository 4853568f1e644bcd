/*
 * Carries one connect try from its posted connect through writing and receiving to its close. An
 * empty m_receiver marks the end: a failed connect, a break and a close each clear it under
 * m_lock, and handlers that run later find it empty and stop. Reports are put under the same lock,
 * so none follows a Close that has returned. The posted and asynchronous handlers hold a
 * shared_ptr to the connection, so it lives on until the last of them has run.
 */
#include "net/XSocketConnection.h"

#include <asio/post.hpp>
#include <asio/write.hpp>

namespace Zorlo {

XSocketConnection::XSocketConnection(asio::io_context& context, uint64_t generation,
                                     std::shared_ptr<XSocketReports> reports, Receiver receiver)
    : m_context(context),
      m_generation(generation),
      m_reports(std::move(reports)),
      m_receiver(std::move(receiver)),
      m_socket(context) {}

void XSocketConnection::Open(const asio::ip::tcp& protocol) {
    m_socket.open(protocol);
    m_socket.set_option(asio::ip::tcp::no_delay(true));
}

void XSocketConnection::Connect(const asio::ip::tcp::endpoint& endpoint) {
    asio::post(m_context, [self = shared_from_this(), endpoint] {
        {
            // A close that comes after this check posts its own work behind this handler, and
            // closing the socket there aborts the connect.
            const std::scoped_lock lock(self->m_lock);
            // Started after a close, the connect would open the socket again.
            if (!self->m_receiver)
                return;
        }
        self->m_begun.store(true, std::memory_order_release);
        self->m_socket.async_connect(endpoint, [self](std::error_code error) { self->OnConnected(error); });
    });
}

void XSocketConnection::OnConnected(std::error_code error) {
    if (error)
        CloseSocket();
    {
        const std::scoped_lock lock(m_lock);
        // A try that was given up or closed before its connect completed.
        if (!m_receiver)
            return;
        // Set in the same locked step as the report, so a main thread that has seen Connected can
        // send at once.
        m_isUp = !error;
        Report(error ? XSocketReport::Kind::ConnectFailed : XSocketReport::Kind::Connected);
        if (error) {
            m_receiver.reset();
            return;
        }
    }
    // The lock is released by now: each of the four callbacks takes m_lock, which is not
    // recursive, and would block for ever if called from inside InitPipe under it.
    m_pipe.InitPipe(m_socket, shared_from_this(),
                    {Bind<&XSocketConnection::Deliver>(*this), Bind<&XSocketConnection::Break>(*this),
                     Bind<&XSocketConnection::Room>(*this), Bind<&XSocketConnection::HoldReceiving>(*this)});
}

bool XSocketConnection::Send(Bytes frame) {
    const std::scoped_lock lock(m_lock);
    // m_isUp stays true after a close, so m_receiver has to be tested as well.
    if (!m_receiver || !m_isUp)
        return false;
    m_sends.push_back(std::move(frame));
    // Only a frame that finds the queue empty starts a write. A second frame makes the size 2 and
    // posts nothing; OnWritten goes on to it. Two writes at once could mix the bytes of their
    // frames.
    if (m_sends.size() == 1)
        asio::post(m_context, [self = shared_from_this()] { self->WriteFront(); });
    return true;
}

// The front frame stays where it is until its write has ended: the main thread only adds at the back.
void XSocketConnection::WriteFront() {
    const Bytes* front = nullptr;
    {
        const std::scoped_lock lock(m_lock);
        if (!m_receiver || m_sends.empty())
            return;
        // Adding at the back of a deque leaves references to its elements valid, so the pointer
        // holds without the lock while Send queues more.
        front = &m_sends.front();
    }
    asio::async_write(m_socket, asio::buffer(*front),
                      [self = shared_from_this()](std::error_code error, size_t) { self->OnWritten(error); });
}

void XSocketConnection::OnWritten(std::error_code error) {
    if (error) {
        Break(XSocketError::SendMsgErr, error.message());
        return;
    }
    bool isMore = false;
    {
        const std::scoped_lock lock(m_lock);
        m_sends.pop_front();
        isMore = m_receiver && !m_sends.empty();
    }
    if (isMore)
        WriteFront();
}

void XSocketConnection::Deliver(std::span<CmdNetMsg> protos) {
    const std::scoped_lock lock(m_lock);
    if (!m_receiver)
        return;
    // Messages go in before their count is reported, so a report that the main thread applies
    // speaks of messages already handed over.
    m_receiver->onReceived(protos);
    Report(XSocketReport::Kind::Received, nullptr, static_cast<uint32_t>(protos.size()));
}

size_t XSocketConnection::Room() {
    const std::scoped_lock lock(m_lock);
    return m_receiver ? m_receiver->room() : 0;
}

bool XSocketConnection::HoldReceiving(Action resume) {
    const std::scoped_lock lock(m_lock);
    return !m_receiver || m_receiver->holdReceiving(std::move(resume));
}

void XSocketConnection::Break(XSocketError flag, const std::string&) {
    m_pipe.Close();
    CloseSocket();
    const std::scoped_lock lock(m_lock);
    if (!m_receiver)
        return;
    // Moved out so that the connection counts as closed while the callback can still be called. A
    // second error, such as a failed write after a failed read, finds m_receiver empty and reports
    // nothing.
    const Receiver receiver = std::move(*m_receiver);
    m_receiver.reset();
    if (flag == XSocketError::None)
        return;
    const auto released = std::make_shared<std::atomic<bool>>(false);
    // Put behind the Received reports with the flag still false. The report and the action share
    // the flag, so it outlives whichever goes first.
    Report(XSocketReport::Kind::Broken, released);
    try {
        receiver.onReceiveEnd([released] { *released = true; });
    } catch (...) {
        // A break that can wait for nothing is not held back for ever.
        *released = true;
        throw;
    }
}

void XSocketConnection::Close() {
    {
        const std::scoped_lock lock(m_lock);
        m_receiver.reset();
    }
    // The pipeline and the socket belong to the network thread, so closing them is posted; self
    // keeps them alive when the caller drops its reference right after.
    asio::post(m_context, [self = shared_from_this()] {
        self->m_pipe.Close();
        self->CloseSocket();
    });
}

void XSocketConnection::CloseSocket() {
    std::error_code ignored;
    // A failed connect closes the socket here, and the Close that answers its report comes by
    // again and finds nothing open.
    if (!m_socket.is_open())
        return;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
}

void XSocketConnection::Report(XSocketReport::Kind kind, std::shared_ptr<const std::atomic<bool>> released,
                               uint32_t count) {
    m_reports->Put({kind, m_generation, std::move(released), count});
}

}  // namespace Zorlo
