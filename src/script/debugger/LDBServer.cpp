/*
 * Serves the script debugger's protocol over TCP on one thread that runs an asio context. Start
 * opens the listener and queues the first accept; each accepted tool becomes the one client, its
 * frames go through OnReceive to the service, and its closing queues the next accept. Send methods
 * may be called from other threads: they build the payload under m_sendLock and hand it over under
 * m_clientLock, taken in that order. Stop posts the closes to the server's thread and joins it
 * before it frees what that thread uses.
 */
#include "script/debugger/LDBServer.h"

#include <asio/post.hpp>

#include <chrono>
#include <stdexcept>
#include <system_error>

#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLog.h"
#include "script/debugger/LDBService.h"
#include "script/debugger/LDBSocket.h"

namespace Zorlo {

namespace {

/// Throws std::invalid_argument for a payload that is cut short or runs on past its record.
void CheckWhole(const ByteArrayReadOnly& reader, LDBCmd cmd) {
    // Both ends are checked: an overrun means that the payload was too short, and bytes left over
    // that it was too long.
    if (reader.HasOverrun() || reader.Remaining() != 0)
        throw std::invalid_argument("The payload of " + EnumName(cmd) + " is damaged");
}

// The reads follow the order of the fields on the wire. The check comes once, after the last read,
// and nothing is returned from a damaged payload.
CSBindBreakpoint ReadBindBreakpoint(ByteSpan payload) {
    ByteArrayReadOnly reader(payload);
    CSBindBreakpoint request;
    request.BreakpointHashCode = reader.ReadInt();
    request.IsLambda = reader.ReadBoolean();
    request.TypeName = reader.ReadString();
    request.MethodName = reader.ReadString();
    request.StartLine = reader.ReadInt();
    request.EndLine = reader.ReadInt();
    CheckWhole(reader, LDBCmd::CSBindBreakpoint);
    return request;
}

}  // namespace

LDBServer::LDBServer(LDBService& ds) : m_ds(ds) {}

bool LDBServer::Start() {
    if (m_isUp)
        return true;
    m_context.emplace();
    try {
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(m_address),
                                               static_cast<asio::ip::port_type>(m_port));
        // The cast above wraps, for example 70000 to 4464, so the range is checked on the original
        // number before anything is bound.
        if (m_port < 0 || m_port > 65535)
            throw std::invalid_argument("no such port");
        m_listener.emplace(*m_context, endpoint);
        // Replaces a requested port 0 with the port that the system chose.
        m_port = m_listener->local_endpoint().port();
    } catch (const std::exception& failure) {
        XLog::LogError(
            "The script debugger cannot listen on " + m_address + ":" + std::to_string(m_port) + ": ",
            failure);
        m_listener.reset();
        m_context.reset();
        return false;
    }
    // Set before the first accept is queued, because the accept handler gives up when it finds the
    // server down.
    m_isUp = true;
    // Keeps run() from returning while no handler is pending; Stop drops it to let the thread end.
    m_work.emplace(asio::make_work_guard(*m_context));
    m_acceptRetry.emplace(*m_context);
    AcceptNext();
    try {
        m_mainLoop = std::thread([this] {
            // A handler that throws loses only its own step.
            for (;;) {
                try {
                    m_context->run();
                    // A normal return means that the context has run out of work. After an
                    // exception the loop enters run() again, and the handlers still queued are
                    // served.
                    return;
                } catch (const std::exception& failure) {
                    XLog::LogError("The script debugger's thread: ", failure);
                }
            }
        });
    } catch (const std::system_error& failure) {
        XLog::LogError("The script debugger cannot start its thread: ", failure);
        m_isUp = false;
        m_work.reset();
        m_acceptRetry.reset();
        m_listener.reset();
        m_context.reset();
        return false;
    }
    return true;
}

void LDBServer::Stop() {
    // Without a context the server never came up or is already stopped, so a second Stop, such as
    // the destructor's, does nothing.
    if (!m_context)
        return;
    // Lowered before the closes, so that the handlers they set off do not queue another accept.
    m_isUp = false;
    // The listener and the timer belong to the server's thread, so they are closed there and not
    // from the caller's.
    asio::post(*m_context, [this] {
        std::error_code ignored;
        m_listener->close(ignored);
        m_acceptRetry->cancel();
        if (const std::shared_ptr<LDBSocket> client = Client())
            client->Close();
    });
    // The thread ends once the closes have run out.
    m_work.reset();
    if (m_mainLoop.joinable())
        m_mainLoop.join();
    {
        const std::scoped_lock lock(m_clientLock);
        m_clientSocket.reset();
    }
    // These three go only after the join, and the context last, because the timer and the listener
    // are built on it.
    m_acceptRetry.reset();
    m_listener.reset();
    m_context.reset();
}

void LDBServer::AcceptNext() {
    m_listener->async_accept([this](std::error_code error, asio::ip::tcp::socket accepted) {
        if (!m_isUp)
            return;
        if (error) {
            // Only the first of a run of failures is logged; an accept that works arms the warning
            // again.
            if (!std::exchange(m_acceptFailing, true))
                XLog::LogWarning("The script debugger could not accept a tool: " + error.message());
            return AcceptLater();
        }
        m_acceptFailing = false;
        CreateNewSession(std::move(accepted));
    });
}

void LDBServer::AcceptLater() {
    m_acceptRetry->expires_after(std::chrono::milliseconds(1));
    m_acceptRetry->async_wait([this](std::error_code cancelled) {
        if (m_isUp && !cancelled)
            AcceptNext();
    });
}

// Only one tool at a time: the next is accepted once this one has gone.
void LDBServer::CreateNewSession(asio::ip::tcp::socket accepted) {
    auto client = std::make_shared<LDBSocket>(std::move(accepted));
    // The handlers are set before StartReceive, so that no message or close can arrive without
    // one.
    client->OnReciveMessage = Bind<&LDBServer::OnReceive>(*this);
    client->OnClose = Bind<&LDBServer::OnClose>(*this);
    m_toldIgnored = false;
    {
        const std::scoped_lock lock(m_clientLock);
        m_clientSocket = client;
    }
    client->StartReceive();
}

void LDBServer::OnClose() {
    {
        const std::scoped_lock lock(m_clientLock);
        m_clientSocket.reset();
    }
    // The service is told before the next accept is queued, so a new tool does not meet the old
    // one's session.
    m_ds.Detach();
    if (m_isUp)
        AcceptNext();
}

std::shared_ptr<LDBSocket> LDBServer::Client() {
    const std::scoped_lock lock(m_clientLock);
    // A connection that has dropped but is not yet cleared counts as no client.
    return m_clientSocket && !m_clientSocket->Disconnected() ? m_clientSocket : nullptr;
}

void LDBServer::OnReceive(int32_t cmd, ByteSpan payload) {
    if (!Client())
        return;
    switch (static_cast<LDBCmd>(cmd)) {
        using enum LDBCmd;
        case CSAttach: return SendAttachResult();
        case CSBindBreakpoint: return TryBindBreakpoint(payload);
        case CSStep: return StepThread(payload);
        // These commands are known but not served, and are passed over without a warning. Other
        // numbers, SC commands among them, reach the default.
        case CSDeleteBreakpoint:
        case CSExecute:
        case CSResolveVariable:
        case CSResolveIndexAccess:
        case CSEnumChildren: return;
        default: WarnIgnored("the command " + std::to_string(cmd));
    }
}

// One flag covers both kinds of warning: after an unknown command, a refused step from the same
// tool is not logged.
void LDBServer::WarnIgnored(const std::string& what) {
    if (!std::exchange(m_toldIgnored, true))
        XLog::LogWarning("The script debugger ignores " + what +
                         " (and says no more of what it ignores from this tool)");
}

void LDBServer::TryBindBreakpoint(ByteSpan payload) {
    const CSBindBreakpoint request = ReadBindBreakpoint(payload);
    // The tool's own hash goes back with the result, so that it can match the answer to its
    // request.
    SendSCBindBreakpointResult({request.BreakpointHashCode, m_ds.BindBreakpoint(request)});
}

void LDBServer::StepThread(ByteSpan payload) {
    ByteArrayReadOnly reader(payload);
    const int32_t threadHash = reader.ReadInt();
    CheckWhole(reader, LDBCmd::CSStep);
    if (!m_ds.StepThread(threadHash))
        WarnIgnored("a step of the tag " + std::to_string(threadHash) + ", which has not stopped");
}

void LDBServer::SendAttachResult() {
    const std::scoped_lock lock(m_sendLock);
    Rewind();
    m_sendStream.Write(static_cast<uint8_t>(AttachResults::OK));
    m_sendStream.Write(Version);
    DoSend(LDBCmd::SCAttachResult);
}

void LDBServer::SendSCBindBreakpointResult(const SCBindBreakpointResult& result) {
    const std::scoped_lock lock(m_sendLock);
    Rewind();
    m_sendStream.Write(result.BreakpointHashCode);
    m_sendStream.Write(static_cast<uint8_t>(result.Result));
    DoSend(LDBCmd::SCBindBreakpointResult);
}

void LDBServer::SendSCBreakpointHit(int32_t intpHash, int32_t bpHash) {
    const std::scoped_lock lock(m_sendLock);
    Rewind();
    // The breakpoint goes first on the wire and the tag second, the reverse of the parameters.
    m_sendStream.Write(bpHash);
    m_sendStream.Write(intpHash);
    DoSend(LDBCmd::SCBreakpointHit);
}

void LDBServer::SendSCStepComplete(int32_t intpHash) {
    const std::scoped_lock lock(m_sendLock);
    Rewind();
    m_sendStream.Write(intpHash);
    DoSend(LDBCmd::SCStepComplete);
}

void LDBServer::SendSCThreadStarted(int32_t threadHash) {
    const std::scoped_lock lock(m_sendLock);
    Rewind();
    m_sendStream.Write(threadHash);
    DoSend(LDBCmd::SCThreadStarted);
}

void LDBServer::Rewind() {
    m_sendStream.SetLength(0);
    m_sendStream.SetPosition(0);
}

// The client lock is held while the frame is handed over, so that Stop never ends the thread under it.
void LDBServer::DoSend(LDBCmd cmd) {
    // Client() takes this same lock, which is not recursive, so the test is written out here
    // instead of calling it.
    const std::scoped_lock lock(m_clientLock);
    if (!m_clientSocket || m_clientSocket->Disconnected())
        return;
    m_clientSocket->Send(static_cast<int32_t>(cmd), m_sendStream.Content());
}

}  // namespace Zorlo
