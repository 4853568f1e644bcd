/*
 * Lets a tool on the same machine set breakpoints in Lua code over a socket, with one text line
 * for each command and each answer. Poll takes in a new connection and serves whatever has arrived
 * without waiting. A breakpoint installs a line hook, and OnLine then blocks inside the running
 * script, calling Serve itself until Answer sets m_continue or the connection ends. Serve reports
 * a lost or misbehaving tool by returning false, and its caller does the dropping.
 */
#include "hotfix/DebugService.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <lua.hpp>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/core/log/XLog.h"
#include "hotfix/HotDomain.h"

namespace Zorlo {

namespace {

/// A command longer than this is no command of the protocol: the tool is dropped.
constexpr size_t kLongestLine = 4096;
constexpr int kBacklog = 1;

// The present flags are read first so that they are kept. Without this, accept and recv would
// stall the game whenever the tool is silent.
void MakeNonBlocking(int socket) { fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK); }

/// "FILE:LINE" into its parts; the line is after the last colon.
bool ParseLocation(const std::string& text, std::string& file, int& line) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        return false;
    try {
        size_t used = 0;
        line = std::stoi(text.substr(colon + 1), &used);
        file = text.substr(0, colon);
        return used == text.size() - colon - 1 && line > 0;
    } catch (const std::exception&) {
        return false;
    }
}

/// The chunk's name as the tool writes it: "@zhotfix.bytes" and "=test" are "zhotfix.bytes" and "test".
std::string FileOf(const char* source) {
    return source[0] == '@' || source[0] == '=' ? std::string(source + 1) : std::string(source);
}

std::string StackLine(lua_State* L) {
    // Level 0 begins with the function that is running. The text must be copied before the pop,
    // after which Lua may free it.
    luaL_traceback(L, L, nullptr, 0);
    std::string trace = lua_tostring(L, -1);
    lua_pop(L, 1);
    std::string line;
    size_t start = trace.find('\n');  // Past the "stack traceback:" heading.
    while (start != std::string::npos) {
        const size_t end = trace.find('\n', start + 1);
        std::string frame =
            trace.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        frame.erase(0, frame.find_first_not_of('\t'));
        if (!frame.empty())
            line += (line.empty() ? "" : " | ") + frame;
        start = end;
    }
    return line;
}

}  // namespace

std::unique_ptr<DebugService> DebugService::Start(HotDomain& domain, uint16_t port) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // Only a tool on this machine may stop the game.
    const int reuse = 1;
    socklen_t length = sizeof(address);
    // The tests stop at the first failure, so errno still belongs to it when the message is built,
    // before close can change it. Port 0 lets the system choose, and getsockname then reads back
    // the real port.
    if (listener < 0 || setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse)) != 0 ||
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, kBacklog) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        XLog::LogError(fmt::format("The hot-update debug service cannot listen on port {}: {}", port,
                                   std::strerror(errno)));
        if (listener >= 0)
            close(listener);
        return nullptr;
    }
    MakeNonBlocking(listener);
    return std::unique_ptr<DebugService>(new DebugService(domain, listener, ntohs(address.sin_port)));
}

DebugService::DebugService(HotDomain& domain, int listener, uint16_t port)
    : m_domain(domain), m_listener(listener), m_port(port) {}

DebugService::~DebugService() {
    // The hook holds a pointer to this object, so it goes before anything it uses.
    m_domain.SetLineHook({});
    Drop();
    close(m_listener);
}

void DebugService::Poll() {
    Accept();
    if (m_client >= 0 && !Serve(nullptr))
        Drop();
}

void DebugService::Accept() {
    const int client = accept(m_listener, nullptr, nullptr);
    if (client < 0)
        return;
    // Also discards the old tool's unfinished command, which would otherwise run into the first
    // one of the new tool.
    Drop();  // One tool at a time: the newest.
    m_client = client;
    MakeNonBlocking(m_client);
}

bool DebugService::Serve(lua_State* pausedIn) {
    char buffer[512];
    for (;;) {
        const ssize_t count = recv(m_client, buffer, sizeof(buffer), 0);
        if (count == 0)
            return false;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            // Nothing more to read for now, which is the usual way out of this loop.
            break;
        }
        m_received.append(buffer, static_cast<size_t>(count));
    }
    for (size_t end = m_received.find('\n'); end != std::string::npos; end = m_received.find('\n')) {
        std::string command = m_received.substr(0, end);
        // Removed before it is answered, because a failed Send calls Drop, which empties
        // m_received. The search therefore starts afresh each time.
        m_received.erase(0, end + 1);
        if (!command.empty() && command.back() == '\r')
            command.pop_back();
        Send(Answer(command, pausedIn));
        // Later commands stay in m_received for the next Serve, so that the script resumes at
        // once.
        if (m_continue)
            return true;
    }
    // What remains is a line without its end; only this is measured, however much arrived in
    // complete lines.
    return m_received.size() <= kLongestLine;
}

std::string DebugService::Answer(const std::string& command, lua_State* pausedIn) {
    constexpr std::string_view kBreak = "break ";
    if (command.starts_with(kBreak)) {
        std::string file;
        int line = 0;
        if (!ParseLocation(command.substr(kBreak.size()), file, line))
            return "bad location, expected FILE:LINE";
        m_breakpoints.emplace(file, line);
        UpdateHook();
        return fmt::format("breakpoint {}:{}", file, line);
    }
    // A stack can be shown only from within OnLine; Poll passes null, so the answer is "running".
    if (command == "stack")
        return pausedIn ? StackLine(pausedIn) : "running";
    if (command == "continue") {
        if (!m_isPaused)
            return "running";
        m_continue = true;
        return "continuing";
    }
    return "unknown command";
}

void DebugService::Send(const std::string& line) {
    if (m_client < 0)
        return;
    const std::string framed = line + "\n";
    size_t sent = 0;
    while (sent < framed.size()) {
        // MSG_NOSIGNAL makes a closed connection an error return and not a signal that would end
        // the process. A call may take only part of the text, hence the loop.
        const ssize_t count = send(m_client, framed.data() + sent, framed.size() - sent, MSG_NOSIGNAL);
        if (count > 0) {
            sent += static_cast<size_t>(count);
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The tool's buffer is full: waits until it reads, holding up the calling thread
            // meanwhile.
            pollfd writable{m_client, POLLOUT, 0};
            poll(&writable, 1, -1);
        } else if (count < 0 && errno != EINTR) {
            Drop();
            return;
        }
    }
}

void DebugService::Drop() {
    if (m_client >= 0)
        close(m_client);
    // A negative socket means no tool, which Poll, Send and OnLine test for. Breakpoints are kept,
    // so the next tool finds them still set.
    m_client = -1;
    m_received.clear();
}

void DebugService::UpdateHook() {
    if (m_breakpoints.empty())
        m_domain.SetLineHook({});
    else
        m_domain.SetLineHook([this](lua_State* L, const char* source, int line) { OnLine(L, source, line); });
}

// Holds the main thread at a breakpoint, serving the tool, until it says continue or goes.
void DebugService::OnLine(lua_State* L, const char* source, int line) {
    // Code run during a pause must not pause again, and without a tool nobody could say continue.
    // The cheap tests come first, as this runs for each line reported by the hook.
    if (m_isPaused || m_client < 0 || !m_breakpoints.contains({FileOf(source), line}))
        return;
    m_isPaused = true;
    m_continue = false;
    Send(fmt::format("paused {}:{}", FileOf(source), line));
    while (m_client >= 0 && !m_continue) {
        // Serves before waiting, since commands left over from earlier may already be in
        // m_received, and poll wakes only for new data.
        if (!Serve(L)) {
            Drop();
            break;
        }
        if (!m_continue) {
            pollfd readable{m_client, POLLIN, 0};
            poll(&readable, 1, -1);
        }
    }
    m_isPaused = false;
    // Reset here, or the next Serve would stop after its first command.
    m_continue = false;
}

}  // namespace Zorlo
