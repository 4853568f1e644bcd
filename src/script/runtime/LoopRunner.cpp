/*
 * Walks the table of a "for" statement and runs the body once for each element, without giving
 * control back in between. Run handles the outermost loop; nested loops and branches recurse
 * through Execute, which calls RunInner or RunList again. They all share one result object, whose
 * state carries breaks, errors and exits outwards, so the order in which it is reset and read
 * matters.
 */
#include "script/runtime/LoopRunner.h"

#include "battle/flow/holders/LHolder.h"
#include "script/LScriptExecResult.h"
#include "script/runtime/LScript.h"
#include "script/runtime/LScriptLco.h"
#include "script/runtime/ScriptLimits.h"
#include "script/tree/StmtCondition.h"
#include "script/tree/StmtFor.h"

namespace Zorlo {

using enum LScriptExecRc;

// Expects a freshly reset result, as LScriptLco::Execute provides: a "break" left from before
// would skip every element. Errors, waits and exits return with their state in place, for
// LScriptLco::Conclude to act on.
void LoopRunner::Run(const StmtFor& loop) {
    std::optional<XTableEnumerator> elements = Elements(loop);
    if (!elements)
        return;
    while (m_rc.ExeState != EXECUTE_RESULT_BREAK && elements->MoveNext()) {
        RunBody(loop, elements->Current());
        switch (m_rc.ExeState) {
            case EXECUTE_RESULT_ERR: return m_script.LogError("handleSubStatement SCRIPT_TYPE_FOR failed");
            // The tag does wait, and then goes on after the loop.
            case EXECUTE_RESULT_RUN: return m_script.LogError("\"for\" statement not support time wait now");
            case EXECUTE_RESULT_EXIT: return;
            default: break;
        }
    }
    // Replaces a last "break" or "continue", which must not show outside the loop.
    m_rc.Finish();
}

/// False when the list around the loop has to be dropped. The last body's state stays, so a "continue" there
/// ends that list too.
bool LoopRunner::RunInner(const StmtFor& loop) {
    // If the loop cannot run, this still returns true; Execute then finds the error in the result
    // and drops the list.
    std::optional<XTableEnumerator> elements = Elements(loop);
    while (elements && elements->MoveNext()) {
        RunBody(loop, elements->Current());
        if (m_rc.ExeState == EXECUTE_RESULT_BREAK) {
            // The "break" is used up by this loop, so the list around it goes on.
            m_rc.Reset();
            m_rc.Finish();
            break;
        }
        if (!m_rc.IsFinish() && m_rc.ExeState != EXECUTE_RESULT_CONTINUE) {
            m_script.LogError("script for statement not support this type now");
            m_rc.Reset();
            return false;
        }
    }
    return true;
}

/// Nothing, with an error in the result, when the loop cannot run.
std::optional<XTableEnumerator> LoopRunner::Elements(const StmtFor& loop) {
    const LRObj* list = m_script.GetScriptVar(loop.listSlot(), loop.forList);
    XTableBase* table = list ? As<XTableBase>(list->obj.get()) : nullptr;
    // The whole size is charged before the first element, and an early "break" gives nothing back.
    // An outer table of 3 with an inner one of 100 costs 3 + 3 * 100 = 303.
    if (table && m_script.holder().ScriptLimits().Spend(table->GetSize()))
        return table->GetEnumerator();
    m_rc.Error(m_script, loop.forList, nullptr, &m_lco,
               table ? ScriptLimits::kOutOfWork : "for list is not a table");
    return std::nullopt;
}

void LoopRunner::RunBody(const StmtFor& loop, const ObjectRef& element) {
    m_script.SetVariable_FromLScriptLcoOnly(loop.itemSlot(), element);
    RunList(loop);
}

// The result is reset once for the list, not for each statement.
void LoopRunner::RunList(const StmtBase& list) {
    m_rc.Reset();
    // A release is noticed only where a list begins; the statements left in the current list still
    // run.
    if (m_lco.IsRelease() || m_script.IsRelease()) {
        m_rc.ExeState = EXECUTE_RESULT_EXIT;
        return;
    }
    for (const StmtPtr& stmt : list.m_stmtList) {
        if (!Execute(*stmt))
            return;
    }
}

/// Whether its list goes on.
bool LoopRunner::Execute(const StmtBase& stmt) {
    using enum ScriptStmtType;
    // A plain pointer will do, because LScriptLco::RunStatements holds the object for as long as
    // statements run.
    LScriptObject* const owner = m_script.GetSrcObject().get();
    switch (stmt.m_stmtType) {
        case SCRIPT_TYPE_VARDEF: stmt.Execute(m_script, owner, m_lco, m_rc); break;
        case SCRIPT_TYPE_FUCNTION: stmt.Execute(m_script, nullptr, m_lco, m_rc); break;
        case SCRIPT_TYPE_FOR:
            if (!RunInner(static_cast<const StmtFor&>(stmt)))
                return false;
            break;
        case SCRIPT_TYPE_CONDITION:
            if (const StmtBase* branch =
                    static_cast<const StmtCondition&>(stmt).ChooseBranch(m_script, owner, m_lco, m_rc))
                RunList(*branch);
            // Running the branch resets the result, so what ChooseBranch left there counts only
            // when there is no branch. A "break" in the branch stays in the result, ends this list
            // below and so reaches the loop.
            break;
        default: break;
    }
    const LScriptExecRc state = m_rc.ExeState;
    return state != EXECUTE_RESULT_ERR && state != EXECUTE_RESULT_BREAK && state != EXECUTE_RESULT_CONTINUE;
}

}  // namespace Zorlo
