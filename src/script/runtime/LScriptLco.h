/// One started tag of an interpreted script. It is the tag's state as others see it; a TagRoutine in the
/// holder's task manager executes its statements. Always made by the holder's ScriptPool.
#pragma once

#include <memory>

#include "script/ILScriptLco.h"
#include "script/LScriptEnumerator.h"

namespace Zorlo {

class LHolder;
class LScript;
class StmtBase;
class StmtTag;
class TagRoutine;

class LScriptLco : public ILScriptLco {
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

    /// The task that runs the children of `currContext`, a statement of this tag.
    virtual std::shared_ptr<TagRoutine> LaunchRoutine(const StmtBase* currContext);

protected:
    /// Throws NullError once the script is gone.
    std::shared_ptr<LScript> OwnerScript() const;
    const std::shared_ptr<const StmtTag>& tagStmt() const { return m_tagStmt; }

private:
    friend class TagRoutine;

    /// What a step may take of ScriptLimits' levels.
    int32_t Levels() const;
    bool MayStart();
    bool AssignParams(std::span<const LRObj> values);
    void MarkEnded();
    /// Tells the script's list of tags that this one may have something for its next pass.
    void NoteChange() const;

    LHolder& m_holder;
    std::weak_ptr<LScript> m_ownerScript;  ///< Weak, because the script lists its tags.
    LScript& m_owner;                      ///< The same, followed only while that is alive.
    PooledValues m_tagArgs;
    std::shared_ptr<const StmtTag> m_tagStmt;
    /// The latest wait, even after it is over.
    std::optional<LScriptEnumerator> m_lcoCheck;
    /// Held back before a statement, until the routine's next step: the tag goes on as if it waited.
    bool m_held = false;
    int32_t m_lcoKey;
    LScriptTaskState m_state = LScriptTaskState::WAIT_FOR_START;
    LScriptExecRc m_scriptRc = LScriptExecRc::EXECUTE_RESULT_UNKNOW;
    bool m_bRelease = false;
};

}  // namespace Zorlo
