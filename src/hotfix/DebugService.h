/// The interpreter's debug service, for a developer's tool on the same machine: a TCP listener on the
/// loopback interface that speaks one line per command and answers one line each.
///
///     break FILE:LINE   stops the next time that line runs          -> "breakpoint FILE:LINE"
///     stack             the stopped stack on one line, frames by " | " -> the stack, or "running"
///     continue          goes on from a stop                          -> "continuing", or "running"
///
/// A stop is announced as "paused FILE:LINE", and holds the main thread, in the interpreter's line hook,
/// until "continue" comes or the tool goes. Everything runs on the main thread: the frame step polls the
/// listener, so no other thread touches the interpreter.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>

struct lua_State;

namespace Zorlo {

class HotDomain;

class DebugService {
public:
    /// Null, logged, when the port cannot be had.
    static std::unique_ptr<DebugService> Start(HotDomain& domain, uint16_t port);
    ~DebugService();
    DebugService(const DebugService&) = delete;
    DebugService& operator=(const DebugService&) = delete;

    /// The port it listens on: the one asked for, or the one the system chose for 0.
    uint16_t Port() const { return m_port; }

    /// Once a frame: takes a new tool's connection and answers what it has sent.
    void Poll();

private:
    DebugService(HotDomain& domain, int listener, uint16_t port);

    void Accept();
    /// Answers the complete lines received so far; false when the tool has gone.
    bool Serve(lua_State* pausedIn);
    std::string Answer(const std::string& command, lua_State* pausedIn);
    void Send(const std::string& line);
    void Drop();
    void OnLine(lua_State* L, const char* source, int line);
    void UpdateHook();

    HotDomain& m_domain;
    int m_listener;
    int m_client = -1;
    uint16_t m_port;
    std::string m_received;
    std::set<std::pair<std::string, int>> m_breakpoints;
    bool m_isPaused = false;
    bool m_continue = false;
};

}  // namespace Zorlo
