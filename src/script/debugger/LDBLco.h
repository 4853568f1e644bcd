/// A running tag that a debugger can hold: while it is paused, it executes one statement per step of the
/// holder's task manager and hands control back before the next; while it runs, it is a plain running tag.
/// A tag watched by a service also asks it before each statement whether to break there.
///
/// The script's thread runs the tag; the debugger's thread may set its state.
#pragma once

#include <atomic>
#include <unordered_map>

#include "script/debugger/LDBCmd.h"
#include "script/runtime/LScriptLco.h"

namespace Zorlo {

class LDBService;

class LDBLco final : public LScriptLco {
public:
    /// The cell of a tag's state, which the service may keep for a tag that it stops and steps.
    using StateCell = std::shared_ptr<std::atomic<LDBState>>;

    /// As a running tag's. `debugger`, when given, outlives the tag's task.
    LDBLco(LHolder& holder, LScript& ownerScript, std::shared_ptr<const StmtTag> tagStmt, LRVSpan tagArgs,
           LDBService* debugger = nullptr);

    void Break() { *m_dbState = LDBState::Pause; }
    void Resume() { *m_dbState = LDBState::Running; }
    void Execute(std::string_view) {}
    LDBState dbState() const { return *m_dbState; }
    const StateCell& stateCell() const { return m_dbState; }
    /// What the debugger calls the tag.
    int32_t Hash() const { return GetLcoKey(); }
    const StmtTag* tag() const { return tagStmt().get(); }

private:
    /// Asked before each statement: true holds it back until the next step.
    bool HoldsBefore(const StmtBase& stmt) override;

    LDBService* m_debugger;
    StateCell m_dbState = std::make_shared<std::atomic<LDBState>>(LDBState::Running);
    std::unordered_map<const StmtBase*, int32_t> m_lines;
};

}  // namespace Zorlo
