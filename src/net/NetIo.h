/// The network thread: the one thread that owns every connection's platform socket. It connects, writes,
/// receives and cuts frames, and only queues what it finds: reports for each socket's session, and decoded
/// messages for the manager. It never calls a session.
///
/// An owner of sockets makes it before itself (Instance() at the start of its constructor): a reset ends
/// the newest first, and a socket closed after the thread's context has ended would hand it work.
#pragma once

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <thread>

namespace Zorlo {

class NetIo {
public:
    /// Makes what the thread uses first, so that it is destroyed after this and outlives the thread.
    NetIo();
    NetIo(const NetIo&) = delete;
    NetIo& operator=(const NetIo&) = delete;
    /// Stops the thread and joins it. Handlers that have not run are dropped.
    ~NetIo();

    /// The process-wide instance; any thread may ask.
    static NetIo& Instance();

    asio::io_context& Context() { return m_context; }

private:
    void Run();

    asio::io_context m_context;
    asio::executor_work_guard<asio::io_context::executor_type> m_work;
    std::thread m_thread;
};

}  // namespace Zorlo
