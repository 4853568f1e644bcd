/// The script debugger's TCP server: a thread of its own accepts one debugging tool at a time and serves its
/// commands. A second tool that connects meanwhile waits until the first has gone.
///
/// It listens on the loopback address unless told otherwise: whoever reaches it can stop and step the
/// battle's scripts, and it asks no one who they are.
#pragma once

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/Bytes.h"
#include "framework/core/buffers/ByteArray.h"
#include "script/debugger/LDBCmd.h"

namespace Zorlo {

class LDBService;
class LDBSocket;

class LDBServer {
public:
    static constexpr int32_t Version = 2;
    static constexpr const char* kLoopback = "127.0.0.1";

    explicit LDBServer(LDBService& ds);
    LDBServer(const LDBServer&) = delete;
    LDBServer& operator=(const LDBServer&) = delete;
    ~LDBServer() { Stop(); }

    /// Before Start. Port 0 takes any free port, which port() tells once the server is up.
    void SetPort(int32_t port) { m_port = port; }
    int32_t port() const { return m_port; }
    /// A numeric address; every local address is "0.0.0.0".
    void SetAddress(std::string address) { m_address = std::move(address); }

    /// Listens, and starts the thread. False, with a line in the log, when the address cannot be listened
    /// on; the server then stays down.
    bool Start();
    /// Closes the tool's connection and stops the thread. Not from the server's own thread.
    void Stop();
    bool isUp() const { return m_isUp; }

    bool IsAttached() const { return false; }
    void ClientConnected() {}

    // Each writes its payload and sends it to the tool, if one is there. Any thread.

    void SendAttachResult();
    void SendSCBindBreakpointResult(const SCBindBreakpointResult& result);
    void SendSCBreakpointHit(int32_t intpHash, int32_t bpHash);
    void SendSCStepComplete(int32_t intpHash);
    void SendSCThreadStarted(int32_t threadHash);

private:
    void AcceptNext();
    /// After a failed accept, so that a lasting failure does not keep the thread busy.
    void AcceptLater();
    void CreateNewSession(asio::ip::tcp::socket accepted);
    void OnReceive(int32_t cmd, ByteSpan payload);
    void OnClose();
    /// Once per connection, so that a tool cannot fill the log.
    void WarnIgnored(const std::string& what);
    void TryBindBreakpoint(ByteSpan payload);
    void StepThread(ByteSpan payload);
    /// Holding m_sendLock: empties m_sendStream for the next payload.
    void Rewind();
    /// Holding m_sendLock, with the payload in m_sendStream.
    void DoSend(LDBCmd cmd);
    /// The tool's connection, if it is up.
    std::shared_ptr<LDBSocket> Client();

    LDBService& m_ds;
    std::string m_address = kLoopback;
    int32_t m_port = 0;
    std::atomic<bool> m_isUp = false;

    std::optional<asio::io_context> m_context;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_work;
    // The server's thread alone, once it runs.
    std::optional<asio::ip::tcp::acceptor> m_listener;
    std::optional<asio::steady_timer> m_acceptRetry;
    bool m_acceptFailing = false;  ///< Since the last accept that worked; told once.
    bool m_toldIgnored = false;    ///< Of the current connection.
    std::thread m_mainLoop;

    std::mutex m_clientLock;
    std::shared_ptr<LDBSocket> m_clientSocket;  ///< At most one tool.

    /// Answers and break notices come from different threads, and each rewinds the stream.
    std::mutex m_sendLock;
    ByteArray m_sendStream;
};

}  // namespace Zorlo
