/// One started tag of an interpreted script: its state as others see it, and the task that the holder's task
/// manager steps to execute its statements. Tag and task are one object in one block of the holder's
/// ScriptPool, so that a tag's start makes, binds and frees one thing. Always made by that pool.
///
/// Each step executes statements until one waits or the tag is over. It keeps its own stack of the branches
/// that it is in, so that it can wait in the middle of one. While the task manager holds the task, the tag
/// keeps its script alive; the script lists the tag, so the task's end or stop lets go of the script.
#pragma once

#include <cassert>
#include <memory>

#include "framework/core/tasks/ScheduledTask.h"
#include "script/ILScriptLco.h"
#include "script/LScriptEnumerator.h"
#include "script/LScriptExecResult.h"
#include "script/ScriptStmtData.h"

namespace Zorlo {

class LHolder;
class LScript;
class StmtBase;
class StmtCondition;
class StmtTag;

class LScriptLco : public ILScriptLco, private ScheduledTask {
public:
    /// The tag has to be one of the script's own. The arguments are copied.
    LScriptLco(LHolder& holder, LScript& ownerScript, std::shared_ptr<const StmtTag> tagStmt,
               LRVSpan tagArgs);

    bool Init() { return true; }

    /// Throws NullError once the script is gone, which it never is while the tag runs.
    ILScript& script() const override;
    int32_t GetLcoKey() const override { return m_lcoKey; }
    int32_t GetTagId() const override;
    std::string_view GetTagName() const override;
    LScriptTaskState GetState() const override { return m_state; }
    LScriptExecRc GetResult() const override { return m_scriptRc; }
    bool IsRelease() const { return m_bRelease; }

    std::optional<LRObj> GetScriptVar(std::string_view varKey) const override;
    bool UpdateVarForEvent(const LROArray& eventArgs) override;

    /// A tag that ends within its first step reads as FINISH, however it ended. One that ScriptLimits refuses
    /// reads as ERR.
    void Start() override;
    LScriptExecRc Continue() override;
    void SetToEnd() override { MarkEnded(); }
    void Release() override;

protected:
    /// Throws NullError once the script is gone.
    std::shared_ptr<LScript> OwnerScript() const;
    const std::shared_ptr<const StmtTag>& tagStmt() const { return m_tagStmt; }

    /// Asked before each statement of the tag or of a branch that it is in; true holds the statement back
    /// until the next step, and the tag goes on as if it waited.
    virtual bool HoldsBefore(const StmtBase&) { return false; }

private:
    enum class Outcome { Advance, Waits, Ended };

    /// What a step may take of ScriptLimits' levels.
    int32_t Levels() const;
    std::shared_ptr<LScript> MayStart();
    bool AssignParams(LScript& owner, std::span<const LRObj> values);
    void MarkEnded();
    /// Tells the script's list of tags that this one may have something for its next pass.
    void NoteChange() const;

    // The task, in LScriptLcoSteps.cpp.

    /// Readies the task to run the children of `currContext`, a statement of this tag, keeping `owner`.
    std::shared_ptr<ScheduledTask> LaunchRoutine(std::shared_ptr<LScript> owner, const StmtBase* currContext);
    /// An error that a statement throws ends the tag, and goes on to the caller.
    bool Advance(const ActiveRuns::Run& run) override;
    void OnStopped() override;
    /// Once the task manager holds the task no longer: what only a live task needs goes.
    void LetGoOfTask();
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
    /// In a build with checks: the tag still has an owner. Its block may have gone back to the pool, where a
    /// use after its end would go unseen; the count of owners in the block then reads 0 until it is reused.
    void CheckAlive() const { assert(!weak_from_this().expired() && "a running tag used after its end"); }

    LHolder& m_holder;
    std::weak_ptr<ILScript> m_ownerScript;  ///< Weak, because the script lists its tags.
    LScript& m_owner;                       ///< The same, followed only while that is alive.
    PooledValues m_tagArgs;
    std::shared_ptr<const StmtTag> m_tagStmt;
    /// The latest wait, even after it is over.
    std::optional<LScriptEnumerator> m_lcoCheck;
    /// Held back before a statement, until the task's next step.
    bool m_held = false;
    int32_t m_lcoKey;
    LScriptTaskState m_state = LScriptTaskState::WAIT_FOR_START;
    LScriptExecRc m_scriptRc = LScriptExecRc::EXECUTE_RESULT_UNKNOW;
    bool m_bRelease = false;

    // The task's own state.

    /// The script, for as long as the task manager holds the task.
    std::shared_ptr<LScript> m_running;
    int32_t m_levels = 0;
    bool m_hasBegun = false;
    bool m_hasEnded = false;  ///< By the end of its statements or by an error.
    /// The tag or the branch whose list is being walked, and the index of its next statement.
    const StmtBase* m_context = nullptr;
    int32_t m_stepCount = 0;
    /// The statement that the last step was held back before.
    const StmtBase* m_heldStmt = nullptr;
    /// The lists around it. Taken from the holder's pool at the first branch, and put back unless the task is
    /// stopped.
    std::shared_ptr<ScriptStmtStack> m_frames;
    LScriptExecResult m_rc;
};

}  // namespace Zorlo
