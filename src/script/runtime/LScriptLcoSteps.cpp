// The task of a running tag: the steps that the holder's task manager runs, each of which executes statements
// until one waits or the tag is over.

#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "script/runtime/LScript.h"
#include "script/runtime/LScriptLco.h"
#include "script/runtime/LoopRunner.h"
#include "script/runtime/ScriptLimits.h"
#include "script/tree/StmtCondition.h"
#include "script/tree/StmtFor.h"

namespace Zorlo {

using enum LScriptExecRc;

// The task manager's pointer shares the tag's count of owners.
std::shared_ptr<ScheduledTask> LScriptLco::LaunchRoutine(std::shared_ptr<LScript> owner,
                                                         const StmtBase* currContext) {
    if (m_running)
        throw std::logic_error("A running tag's task is live already.");
    m_running = std::move(owner);
    m_levels = Levels();
    m_hasBegun = m_hasEnded = false;
    m_context = currContext;
    m_stepCount = 0;
    return {shared_from_this(), static_cast<ScheduledTask*>(this)};
}

bool LScriptLco::Advance(const ActiveRuns::Run& run) {
    CheckAlive();
    if (m_hasEnded || IsStopped() || run.IsInterrupted())
        return !m_hasEnded;
    // After an interruption the task manager has forgotten the task, stopped or not.
    const ScopeExit settle([this, &run] {
        if (m_hasEnded || IsStopped() || run.IsInterrupted())
            LetGoOfTask();
    });
    try {
        m_hasEnded = !MoveNext();
    } catch (...) {
        m_hasEnded = true;
        throw;
    }
    return !m_hasEnded;
}

// A step that stops its own task still needs the script until it returns.
void LScriptLco::OnStopped() {
    if (!ScheduledTask::IsRunning())
        LetGoOfTask();
}

void LScriptLco::LetGoOfTask() {
    m_rc.Reset();
    m_frames = nullptr;
    m_running = nullptr;
}

bool LScriptLco::MoveNext() {
    const ScriptLimits::Nesting nesting(m_holder.ScriptLimits(), m_levels);
    try {
        Outcome outcome = std::exchange(m_hasBegun, true) ? Poll() : Begin();
        if (outcome == Outcome::Advance)
            outcome = RunStatements();
        if (outcome == Outcome::Ended)
            End();
        return outcome == Outcome::Waits;
    } catch (...) {
        m_scriptRc = EXECUTE_RESULT_ERR;
        End();
        throw;
    }
}

LScriptLco::Outcome LScriptLco::Begin() {
    m_state = LScriptTaskState::ON_RUNNING;
    if (m_context)
        return Outcome::Advance;
    m_owner.LogError("LaunchRoutine error, currContext is null");
    return Outcome::Ended;
}

LScriptLco::Outcome LScriptLco::Poll() {
    return m_lcoCheck && m_lcoCheck->Poll() ? Outcome::Waits : Outcome::Advance;
}

LScriptLco::Outcome LScriptLco::RunStatements() {
    // Statements get the owner as a plain pointer, and any of them may release the script.
    const std::shared_ptr<LScriptObject> pinned = m_owner.GetSrcObject();
    // One that was held back is not asked about again.
    if (const StmtBase* held = std::exchange(m_heldStmt, nullptr)) {
        m_held = false;
        NoteChange();
        if (const Outcome outcome = RunStatement(*held); outcome != Outcome::Advance)
            return outcome;
    }
    while (const StmtBase* stmt = NextStatement()) {
        if (HoldsBefore(*stmt)) {
            // Whoever starts or lists the tag keeps it, as one that waits.
            m_heldStmt = stmt;
            m_held = true;
            m_scriptRc = EXECUTE_RESULT_RUN;
            return Outcome::Waits;
        }
        if (const Outcome outcome = RunStatement(*stmt); outcome != Outcome::Advance)
            return outcome;
    }
    return Outcome::Ended;
}

LScriptLco::Outcome LScriptLco::RunStatement(const StmtBase& stmt) {
    Execute(stmt);
    return Conclude(stmt);
}

/// Null at the end of the tag.
const StmtBase* LScriptLco::NextStatement() {
    const StmtBase* stmt = nullptr;
    m_stepCount = m_context->GetNextStep(m_stepCount, stmt);
    while (!stmt && m_frames && m_frames->count() > 0) {
        const ScriptStmtData frame = m_frames->Pop();
        m_context = frame.m_stmt;
        m_stepCount = m_context->GetNextStep(frame.m_stepCount, stmt);
    }
    return stmt;
}

void LScriptLco::Execute(const StmtBase& stmt) {
    using enum ScriptStmtType;
    if (m_bRelease || m_owner.IsRelease()) {
        m_rc.ExeState = EXECUTE_RESULT_EXIT;
        return;
    }
    m_rc.Reset();
    switch (stmt.m_stmtType) {
        case SCRIPT_TYPE_VARDEF: return stmt.Execute(m_owner, m_owner.GetSrcObject().get(), *this, m_rc);
        case SCRIPT_TYPE_FUCNTION: return stmt.Execute(m_owner, nullptr, *this, m_rc);
        case SCRIPT_TYPE_FOR: return LoopRunner(m_owner, *this, m_rc).Run(static_cast<const StmtFor&>(stmt));
        case SCRIPT_TYPE_CONDITION: return EnterBranch(static_cast<const StmtCondition&>(stmt));
        default: return m_owner.LogError("INvalid stmtType:" + EnumName(stmt.m_stmtType));
    }
}

void LScriptLco::EnterBranch(const StmtCondition& condition) {
    const StmtBase* branch = condition.ChooseBranch(m_owner, m_owner.GetSrcObject().get(), *this, m_rc);
    if (!m_rc.IsFinish())
        m_owner.LogError("SCRIPT_TYPE_CONDITION exe failed,exeState:" + EnumName(m_rc.ExeState) +
                         m_rc.Desc.value_or(""));
    if (!branch)
        return;
    if (!m_frames)
        m_frames = m_holder.Core().ObjStmtPool().TakeObject();
    m_frames->Push({std::exchange(m_context, branch), std::exchange(m_stepCount, 0)});
}

// The end mark is looked at only here, so a tag that is marked while it waits executes one more statement.
LScriptLco::Outcome LScriptLco::Conclude(const StmtBase& stmt) {
    m_scriptRc = m_rc.ExeState;
    if (m_state == LScriptTaskState::WAIT_FOR_ENDED)
        return Outcome::Ended;
    switch (m_rc.ExeState) {
        case EXECUTE_RESULT_ERR:
        case EXECUTE_RESULT_UNKNOW: ReportError(stmt); return Outcome::Ended;
        case EXECUTE_RESULT_EXIT: return Outcome::Ended;
        case EXECUTE_RESULT_RUN: return BeginWait();
        default: return Outcome::Advance;
    }
}

LScriptLco::Outcome LScriptLco::BeginWait() {
    if (!m_rc.m_itr) {
        m_owner.LogError(fmt::format("Function Exe Result ERROR.m_scriptRc:{}scriptName:{}",
                                     EnumName(m_rc.ExeState), m_owner.GetScriptName()));
        return Outcome::Ended;
    }
    m_lcoCheck = std::exchange(m_rc.m_itr, std::nullopt);
    return Poll();
}

void LScriptLco::ReportError(const StmtBase& stmt) const {
    m_owner.LogError(fmt::format("{}\nScript Exe Result ERROR.resultData:{}scriptName:{} tagName:{} stmt:{}",
                                 m_rc.ErrorInfo().value_or(""), EnumName(m_rc.ExeState),
                                 m_owner.GetScriptName(), GetTagName(), stmt.ToString()));
}

void LScriptLco::End() {
    SetToEnd();
    if (!m_frames)
        return;
    m_frames->Release();
    m_holder.Core().ObjStmtPool().PutObject(std::move(m_frames));
}

}  // namespace Zorlo
