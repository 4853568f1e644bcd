/// The task behind a running tag, which the task manager steps as it is: it never nests another task. Each
/// step executes statements until one waits or the tag is over. It keeps its own stack of the branches that
/// it is in, so that it can wait in the middle of one. A subclass may hold the routine back before a
/// statement, which then runs first at the next step.
#pragma once

#include "framework/core/containers/XStack.h"
#include "framework/core/tasks/ScheduledTask.h"
#include "script/LScriptExecResult.h"
#include "script/ScriptStmtData.h"

namespace Zorlo {

class LScript;
class LScriptLco;
class ScriptLimits;
class StmtCondition;

class TagRoutine : public ScheduledTask {
public:
    TagRoutine(std::shared_ptr<LScript> script, std::shared_ptr<LScriptLco> lco, const StmtBase* context);

protected:
    /// Asked before each statement of the tag or of a branch that it is in; true ends the step there.
    virtual bool HoldsBefore(const StmtBase&) { return false; }

private:
    enum class Outcome { Advance, Waits, Ended };

    /// An error that a statement throws ends the tag, and goes on to the caller.
    bool Advance(const ActiveRuns::Run& run) override;
    bool MoveNext();
    Outcome Begin();
    Outcome Poll();
    Outcome RunStatements();
    Outcome RunStatement(const StmtBase& stmt);
    const StmtBase* NextStatement();
    void Execute(const StmtBase& stmt);
    void EnterBranch(const StmtCondition& condition);
    Outcome Conclude(const StmtBase& stmt);
    Outcome BeginWait();
    void ReportError(const StmtBase& stmt) const;
    void End();

    const std::shared_ptr<LScript> m_script;
    const std::shared_ptr<LScriptLco> m_lco;
    ScriptLimits& m_limits;
    const int32_t m_levels;
    bool m_hasBegun = false;
    bool m_hasEnded = false;  ///< By the end of its statements or by an error.

    /// The tag or the branch whose list is being walked, and the index of its next statement.
    const StmtBase* m_context;
    int32_t m_stepCount = 0;
    /// The statement that the last step was held back before.
    const StmtBase* m_held = nullptr;
    /// The lists around it. Taken from the holder's pool at the first branch, and put back unless the task is
    /// stopped.
    std::shared_ptr<XStack<ScriptStmtData>> m_frames;
    LScriptExecResult m_rc;
};

}  // namespace Zorlo
