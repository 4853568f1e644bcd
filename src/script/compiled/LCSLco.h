/// One started tag of a compiled script. Its task in the holder's task manager is the tag: the tag counts as
/// running while the manager holds a task under its key. Always made by the holder's ScriptPool.
#pragma once

#include "script/ILScriptLco.h"
#include "script/compiled/LCSBase.h"

namespace Zorlo {

class LCSLco final : public ILScriptLco {
public:
    /// The tag has to be one of the script's own. The arguments are copied onto the heap.
    LCSLco(LHolder& holder, LCSBase& ownerScript, std::shared_ptr<const StmtTag> tagStmt, LRVSpan tagArgs);

    /// Throws NullError once the script is gone, which it never is while the tag runs.
    LCSBase& script() const override;
    int32_t GetLcoKey() const override { return m_lcoKey; }
    int32_t GetTagId() const override;
    std::string_view GetTagName() const override;
    LScriptTaskState GetState() const override { return m_lcoState; }
    /// RUN while it has yet to start or may still be running.
    LScriptExecRc GetResult() const override;
    const LCSArgs& tagArgs() const { return m_tagArgs; }

    std::optional<LRObj> GetScriptVar(std::string_view varKey) const override;
    /// Throws NotImplementedError: an event cannot bind values to a compiled tag's parameters.
    bool UpdateVarForEvent(const LROArray& eventArgs) override;

    /// Hands the tag's task to the task manager, which runs its first step.
    void Start() override;
    LScriptExecRc Continue() override;
    void SetToEnd() override { m_lcoState = LScriptTaskState::WAIT_FOR_ENDED; }
    /// Stops the task, and nothing else.
    void Release() override;

private:
    std::shared_ptr<LCSBase> OwnerScript() const;

    LHolder& m_holder;
    std::weak_ptr<LCSBase> m_ownerScript;  ///< Weak, because the script lists its tags.
    std::shared_ptr<const StmtTag> m_stmtTag;
    LCSArgs m_tagArgs;
    int32_t m_lcoKey;
    LScriptTaskState m_lcoState = LScriptTaskState::WAIT_FOR_START;
    bool m_bRelease = false;
};

}  // namespace Zorlo
