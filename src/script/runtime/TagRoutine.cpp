/*
 * Runs a tag step by step. Each call of Advance goes through MoveNext, which begins the tag or
 * polls its wait and then walks statements until one waits or the tag ends. Execute leaves a
 * statement's result in m_rc, and Conclude turns that into the Outcome that steers the walk. The
 * position is m_context with m_stepCount, and the lists around a branch lie on m_frames, so a step
 * can return from any depth and the next one goes on from there. What others see of the tag is
 * written to m_lco.
 */
#include "script/runtime/TagRoutine.h"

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

// The parameters are moved from, so the later initialisers read m_script and m_lco, which are
// declared first and therefore built first.
TagRoutine::TagRoutine(std::shared_ptr<LScript> script, std::shared_ptr<LScriptLco> lco,
                       const StmtBase* context)
    : m_script(std::move(script)),
      m_lco(std::move(lco)),
      m_limits(m_script->holder().ScriptLimits()),
      m_levels(m_lco->Levels()),
      m_context(context) {}

bool TagRoutine::Advance(const ActiveRuns::Run& run) {
    // A stopped or interrupted routine does nothing here but still reports true unless it had
    // ended.
    if (m_hasEnded || IsStopped() || run.IsInterrupted())
        return !m_hasEnded;
    try {
        m_hasEnded = !MoveNext();
    } catch (...) {
        // Set before the error goes on, so that a further call does not step the tag again.
        m_hasEnded = true;
        throw;
    }
    return !m_hasEnded;
}

bool TagRoutine::MoveNext() {
    // The levels are held only during a step: a waiting tag takes none, and an error gives them
    // back too.
    const ScriptLimits::Nesting nesting(m_limits, m_levels);
    try {
        // The exchange yields false the first time only, so the first step calls Begin and later
        // ones Poll.
        Outcome outcome = std::exchange(m_hasBegun, true) ? Poll() : Begin();
        if (outcome == Outcome::Advance)
            outcome = RunStatements();
        if (outcome == Outcome::Ended)
            End();
        return outcome == Outcome::Waits;
    } catch (...) {
        m_lco->m_scriptRc = EXECUTE_RESULT_ERR;
        End();
        throw;
    }
}

TagRoutine::Outcome TagRoutine::Begin() {
    m_lco->m_state = LScriptTaskState::ON_RUNNING;
    if (m_context)
        return Outcome::Advance;
    m_script->LogError("LaunchRoutine error, currContext is null");
    return Outcome::Ended;
}

TagRoutine::Outcome TagRoutine::Poll() {
    // With nothing to wait for, or once the wait is over, the walk goes on in the same step.
    return m_lco->m_lcoCheck && m_lco->m_lcoCheck->Poll() ? Outcome::Waits : Outcome::Advance;
}

TagRoutine::Outcome TagRoutine::RunStatements() {
    // Statements get the owner as a plain pointer, and any of them may release the script.
    const std::shared_ptr<LScriptObject> pinned = m_script->GetSrcObject();
    // One that was held back is not asked about again.
    if (const StmtBase* held = std::exchange(m_held, nullptr)) {
        // m_stepCount already points past the held statement, so NextStatement would not return it
        // again and it has to run here.
        m_lco->m_held = false;
        m_lco->NoteChange();
        if (const Outcome outcome = RunStatement(*held); outcome != Outcome::Advance)
            return outcome;
    }
    while (const StmtBase* stmt = NextStatement()) {
        if (HoldsBefore(*stmt)) {
            // Whoever starts or lists the tag keeps it, as one that waits.
            m_held = stmt;
            m_lco->m_held = true;
            m_lco->m_scriptRc = EXECUTE_RESULT_RUN;
            return Outcome::Waits;
        }
        if (const Outcome outcome = RunStatement(*stmt); outcome != Outcome::Advance)
            return outcome;
    }
    return Outcome::Ended;
}

TagRoutine::Outcome TagRoutine::RunStatement(const StmtBase& stmt) {
    Execute(stmt);
    return Conclude(stmt);
}

/// Null at the end of the tag.
const StmtBase* TagRoutine::NextStatement() {
    const StmtBase* stmt = nullptr;
    m_stepCount = m_context->GetNextStep(m_stepCount, stmt);
    while (!stmt && m_frames && m_frames->count() > 0) {
        // Popping repeats because the outer list may be finished as well. With a condition as the
        // last statement of its tag, the end of the branch pops the tag's list, which has nothing
        // left either, and the null then ends the tag.
        const ScriptStmtData frame = m_frames->Pop();
        m_context = frame.m_stmt;
        m_stepCount = m_context->GetNextStep(frame.m_stepCount, stmt);
    }
    return stmt;
}

void TagRoutine::Execute(const StmtBase& stmt) {
    using enum ScriptStmtType;
    // A statement may have released the script or the tag, so this is asked before each one; EXIT
    // makes Conclude end the tag without an error.
    if (m_lco->IsRelease() || m_script->IsRelease()) {
        m_rc.ExeState = EXECUTE_RESULT_EXIT;
        return;
    }
    m_rc.Reset();
    switch (stmt.m_stmtType) {
        case SCRIPT_TYPE_VARDEF: return stmt.Execute(*m_script, m_script->GetSrcObject().get(), *m_lco, m_rc);
        case SCRIPT_TYPE_FUCNTION: return stmt.Execute(*m_script, nullptr, *m_lco, m_rc);
        case SCRIPT_TYPE_FOR:
            return LoopRunner(*m_script, *m_lco, m_rc).Run(static_cast<const StmtFor&>(stmt));
        case SCRIPT_TYPE_CONDITION: return EnterBranch(static_cast<const StmtCondition&>(stmt));
        default: return m_script->LogError("INvalid stmtType:" + EnumName(stmt.m_stmtType));
    }
}

void TagRoutine::EnterBranch(const StmtCondition& condition) {
    const StmtBase* branch = condition.ChooseBranch(*m_script, m_script->GetSrcObject().get(), *m_lco, m_rc);
    // This only logs. Conclude reads the same m_rc afterwards and decides whether the tag ends.
    if (!m_rc.IsFinish())
        m_script->LogError("SCRIPT_TYPE_CONDITION exe failed,exeState:" + EnumName(m_rc.ExeState) +
                           m_rc.Desc.value_or(""));
    // Without a branch the context stays, and the walk goes on behind the condition.
    if (!branch)
        return;
    if (!m_frames)
        m_frames = m_script->holder().Core().ObjStmtPool().TakeObject();
    // The outer list is saved with the index of its next statement. If that is 3, the frame holds
    // 3, the branch starts at 0, and NextStatement resumes at 3 when the branch is done.
    m_frames->Push({std::exchange(m_context, branch), std::exchange(m_stepCount, 0)});
}

// The end mark is looked at only here, so a tag that is marked while it waits executes one more statement.
TagRoutine::Outcome TagRoutine::Conclude(const StmtBase& stmt) {
    m_lco->m_scriptRc = m_rc.ExeState;
    // Tested before the result, so a marked tag neither reports an error nor starts a wait.
    if (m_lco->m_state == LScriptTaskState::WAIT_FOR_ENDED)
        return Outcome::Ended;
    switch (m_rc.ExeState) {
        case EXECUTE_RESULT_ERR:
        case EXECUTE_RESULT_UNKNOW: ReportError(stmt); return Outcome::Ended;
        case EXECUTE_RESULT_EXIT: return Outcome::Ended;
        case EXECUTE_RESULT_RUN: return BeginWait();
        default: return Outcome::Advance;
    }
}

TagRoutine::Outcome TagRoutine::BeginWait() {
    // RUN promises something to poll; without it the tag could not tell when to go on, so it ends.
    if (!m_rc.m_itr) {
        m_script->LogError(fmt::format("Function Exe Result ERROR.m_scriptRc:{}scriptName:{}",
                                       EnumName(m_rc.ExeState), m_script->GetScriptName()));
        return Outcome::Ended;
    }
    // Moved out of m_rc, which the next statement reuses, and polled at once: a wait that is
    // already over costs no step.
    m_lco->m_lcoCheck = std::exchange(m_rc.m_itr, std::nullopt);
    return Poll();
}

void TagRoutine::ReportError(const StmtBase& stmt) const {
    m_script->LogError(
        fmt::format("{}\nScript Exe Result ERROR.resultData:{}scriptName:{} tagName:{} stmt:{}",
                    m_rc.ErrorInfo().value_or(""), EnumName(m_rc.ExeState), m_script->GetScriptName(),
                    m_lco->GetTagName(), stmt.ToString()));
}

void TagRoutine::End() {
    m_lco->SetToEnd();
    // Null unless the tag has entered a branch. A tag that ends inside one still has frames, so
    // the stack is released before the pool gets it back.
    if (!m_frames)
        return;
    m_frames->Release();
    m_script->holder().Core().ObjStmtPool().PutObject(std::move(m_frames));
}

}  // namespace Zorlo
