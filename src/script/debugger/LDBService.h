/// The script debugger's face to a battle: it runs the server that a debugging tool attaches to, keeps the
/// breakpoints that the tool binds, and stops and steps the debuggable tags of the battle. Nothing in the
/// game starts it.
///
/// Breakpoints and stepped tags are shared by the server's thread and the script's thread, under one lock.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/Delegate.h"
#include "script/debugger/LDBLco.h"
#include "script/debugger/LDBServer.h"
#include "script/tree/ScriptFile.h"

namespace Zorlo {

class LHolder;

class LDBService {
public:
    explicit LDBService(LHolder& holder);
    LDBService(const LDBService&) = delete;
    LDBService& operator=(const LDBService&) = delete;
    ~LDBService();

    /// On the loopback address unless given another. Breakpoints can be bound in the scripts that the script
    /// table holds now. False, with a line in the log, when the server cannot listen.
    bool StartDebugService(int32_t port, std::string address = LDBServer::kLoopback);
    void StopDebugService();
    /// Null while the service is stopped.
    LDBServer* server() const { return m_server.get(); }
    LHolder& holder() const { return m_holder; }

    bool IsDebuggerAttached() const { return false; }

    /// Tells the tool, and pauses the tag: a step that has ended when isStep, else a hit of the breakpoint.
    void DoBreak(LDBLco& tag, int32_t bpHash, bool isStep);
    /// Asked before the statement at line `ip` of the tag: breaks there at a breakpoint, and tells of each
    /// step that a paused tag takes.
    void CheckShouldBreak(LDBLco& tag, int32_t ip);
    /// Lets a tag that has broken run on; false when no such tag has broken. The debugger's thread.
    bool StepThread(int32_t threadHash);
    /// Binds anew a hash that is bound already. The debugger's thread.
    BindBreakpointResults BindBreakpoint(const CSBindBreakpoint& request);

    void SetBreakPoint(int32_t, int32_t, int32_t) {}
    void DeleteBreakpoint(int32_t) {}
    void ThreadStarted(LDBLco&) {}
    /// The tool has gone: its breakpoints are dropped, and the tags that it stopped run on. The debugger's
    /// thread.
    void Detach();

    /// Never raised.
    Delegate<void(std::string)> OnBreakPoint;

private:
    struct Breakpoint {
        std::shared_ptr<const CfgScript> script;  ///< Keeps the tag alive, so that its address stays its own.
        const StmtTag* tag = nullptr;
        int32_t startLine = 0;
        int32_t endLine = 0;
    };

    LHolder& m_holder;
    std::unique_ptr<LDBServer> m_server;

    std::mutex m_lock;  ///< Guards the three that follow.
    ScriptFile::Scripts m_scripts;
    std::map<int32_t, Breakpoint> m_breakpoints;  ///< By hash.
    /// The tags that have broken, by hash.
    std::map<int32_t, LDBLco::StateCell> m_brokenTags;
};

}  // namespace Zorlo
