#include "script/debugger/LDBService.h"

#include <algorithm>

#include "battle/flow/LInterface.h"
#include "framework/core/log/XLog.h"
#include "script/XScriptTable.h"
#include "script/debugger/StatementLines.h"

namespace Zorlo {

LDBService::LDBService(LHolder& holder) : m_holder(holder) {}

LDBService::~LDBService() { StopDebugService(); }

bool LDBService::StartDebugService(int32_t port, std::string address) {
    StopDebugService();
    {
        // The server's thread must not read the table, which the main thread may replace.
        const std::scoped_lock lock(m_lock);
        m_scripts = LInterface::ScriptTable().scripts();
    }
    m_server = std::make_unique<LDBServer>(*this);
    m_server->SetPort(port);
    m_server->SetAddress(std::move(address));
    return m_server->Start();
}

void LDBService::StopDebugService() {
    if (!m_server)
        return;
    m_server->Stop();
    m_server.reset();
}

// Paused first: the tool may step the tag as soon as it hears of it.
void LDBService::DoBreak(LDBLco& tag, int32_t bpHash, bool isStep) {
    {
        const std::scoped_lock lock(m_lock);
        std::erase_if(m_brokenTags, [](const auto& entry) { return entry.second.use_count() == 1; });
        m_brokenTags.insert_or_assign(tag.Hash(), tag.stateCell());
    }
    tag.Break();
    if (!m_server)
        return;
    if (isStep)
        m_server->SendSCStepComplete(tag.Hash());
    else
        m_server->SendSCBreakpointHit(tag.Hash(), bpHash);
}

void LDBService::CheckShouldBreak(LDBLco& tag, int32_t ip) {
    std::optional<int32_t> hit;
    {
        const std::scoped_lock lock(m_lock);
        for (const Breakpoint& breakpoint : m_breakpoints) {
            if (breakpoint.tag == tag.tag() && breakpoint.startLine <= ip && ip <= breakpoint.endLine) {
                hit = breakpoint.hash;
                break;
            }
        }
    }
    if (hit)
        DoBreak(tag, *hit, false);
    else if (tag.dbState() == LDBState::Pause)
        DoBreak(tag, 0, true);
}

void LDBService::StepThread(int32_t threadHash) {
    const std::scoped_lock lock(m_lock);
    const auto broken = m_brokenTags.find(threadHash);
    if (broken == m_brokenTags.end()) {
        XLog::LogWarning("The script debugger knows no stopped tag " + std::to_string(threadHash));
        return;
    }
    *broken->second = LDBState::Running;
}

BindBreakpointResults LDBService::BindBreakpoint(const CSBindBreakpoint& request) {
    const std::scoped_lock lock(m_lock);
    const std::shared_ptr<const CfgScript>* script = m_scripts.Find(request.TypeName);
    if (!script || !*script)
        return BindBreakpointResults::TypeNotFound;
    const StmtTag* tag = (*script)->GetTagStmt(request.MethodName);
    if (!tag)
        return BindBreakpointResults::CodeNotFound;
    const int32_t lineCount = static_cast<int32_t>(StatementLines(*tag).size());
    const int32_t startLine = std::max(request.StartLine, 1);
    const int32_t endLine = std::min(request.EndLine, lineCount);
    if (startLine > endLine)
        return BindBreakpointResults::CodeNotFound;
    m_breakpoints.push_back({request.BreakpointHashCode, *script, tag, startLine, endLine});
    return BindBreakpointResults::OK;
}

}  // namespace Zorlo
