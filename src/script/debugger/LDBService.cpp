/*
 * Ties the running tags to the debugging tool. CheckShouldBreak looks for a breakpoint over the
 * coming line, DoBreak pauses the tag and has the server report it, and StepThread or Detach lets
 * it run on by writing to the state cell that the tag shares. BindBreakpoint looks requests up in
 * the scripts taken by StartDebugService, so before a start it finds no type.
 */
#include "script/debugger/LDBService.h"

#include <algorithm>

#include "battle/flow/LInterface.h"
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
    if (m_server->Start())
        return true;
    // Dropped so that server() is null after a failed start, as it is after a stop.
    m_server.reset();
    return false;
}

void LDBService::StopDebugService() {
    if (!m_server)
        return;
    m_server->Stop();
    m_server.reset();
}

// Paused first: the tool may step the tag as soon as it hears of it. Paused under the lock, so that a tool
// that goes meanwhile lets it run on.
void LDBService::DoBreak(LDBLco& tag, int32_t bpHash, bool isStep) {
    {
        const std::scoped_lock lock(m_lock);
        // A cell that only this map still holds belongs to a tag that is gone, so the map does not
        // grow with dead tags.
        std::erase_if(m_brokenTags, [](const auto& entry) { return entry.second.use_count() == 1; });
        m_brokenTags.insert_or_assign(tag.Hash(), tag.stateCell());
        tag.Break();
    }
    if (!m_server)
        return;
    if (isStep)
        m_server->SendSCStepComplete(tag.Hash());
    else
        m_server->SendSCBreakpointHit(tag.Hash(), bpHash);
}

void LDBService::CheckShouldBreak(LDBLco& tag, int32_t ip) {
    // The hit is carried out of the locked block because DoBreak takes the same mutex, which is
    // not recursive.
    std::optional<int32_t> hit;
    {
        const std::scoped_lock lock(m_lock);
        for (const auto& [hash, breakpoint] : m_breakpoints) {
            if (breakpoint.tag == tag.tag() && breakpoint.startLine <= ip && ip <= breakpoint.endLine) {
                hit = hash;
                break;
            }
        }
    }
    if (hit)
        DoBreak(tag, *hit, false);
    else if (tag.dbState() == LDBState::Pause)
        DoBreak(tag, 0, true);
}

bool LDBService::StepThread(int32_t threadHash) {
    const std::scoped_lock lock(m_lock);
    const auto broken = m_brokenTags.find(threadHash);
    if (broken == m_brokenTags.end())
        return false;
    *broken->second = LDBState::Running;
    return true;
}

void LDBService::Detach() {
    const std::scoped_lock lock(m_lock);
    m_breakpoints.clear();
    // The exchange empties the map first, and the loop then walks the old entries.
    for (const auto& [hash, state] : std::exchange(m_brokenTags, {}))
        *state = LDBState::Running;
}

// A hash whose new binding fails is bound no more.
BindBreakpointResults LDBService::BindBreakpoint(const CSBindBreakpoint& request) {
    const std::scoped_lock lock(m_lock);
    m_breakpoints.erase(request.BreakpointHashCode);
    const std::shared_ptr<const CfgScript>* script = m_scripts.Find(request.TypeName);
    if (!script || !*script)
        return BindBreakpointResults::TypeNotFound;
    const StmtTag* tag = (*script)->GetTagStmt(request.MethodName);
    if (!tag)
        return BindBreakpointResults::CodeNotFound;
    const std::vector<StatementLine> lines = StatementLines(*tag);
    const int32_t startLine = std::max(request.StartLine, 1);
    // The range is cut to the tag's lines: 0 to 99 in a tag of 7 lines becomes 1 to 7. A tag
    // without lines gives 1 to 0, which the next test refuses before it forms any iterator.
    const int32_t endLine = std::min(request.EndLine, static_cast<int32_t>(lines.size()));
    if (startLine > endLine || std::none_of(lines.begin() + startLine - 1, lines.begin() + endLine,
                                            [](const StatementLine& line) { return line.breakable; }))
        return BindBreakpointResults::CodeNotFound;
    m_breakpoints.insert_or_assign(request.BreakpointHashCode, Breakpoint{*script, tag, startLine, endLine});
    return BindBreakpointResults::OK;
}

}  // namespace Zorlo
