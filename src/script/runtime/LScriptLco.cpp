/*
 * Starts one tag, binds its arguments to the script's variables, and reports its progress through
 * a state and a result. Start lets MayStart check the limits and the parameters, then gives the
 * task manager this object's routine under m_lcoKey, the key by which Release stops it again. Both
 * ways to the end pass through MarkEnded, which tells the script's list of tags.
 */
#include "script/runtime/LScriptLco.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/pools/ScriptPool.h"
#include "framework/core/tasks/XTaskMgr.h"
#include "script/runtime/LScript.h"
#include "script/runtime/ScriptLimits.h"
#include "script/tree/StmtTag.h"

namespace Zorlo {

using enum LScriptExecRc;
using enum LScriptTaskState;

// The script must already be owned by a shared pointer: otherwise the weak pointer stays empty,
// and OwnerScript throws on each call.
LScriptLco::LScriptLco(LHolder& holder, LScript& ownerScript, std::shared_ptr<const StmtTag> tagStmt,
                       LRVSpan tagArgs)
    : m_holder(holder),
      m_ownerScript(ownerScript.weak_from_this()),
      m_owner(ownerScript),
      m_tagArgs(CopyToPool(tagArgs, holder.ScriptPool())),
      m_tagStmt(std::move(tagStmt)),
      m_lcoKey(holder.keyGen().GenObjectKey(LKeyGenType::GEN_KEY_TYPE_SCRIPT_LCO, ownerScript.timeAxis())) {}

std::shared_ptr<LScript> LScriptLco::OwnerScript() const {
    std::shared_ptr<ILScript> owner = m_ownerScript.lock();
    if (!owner)
        throw NullError("The tag's script is gone.");
    // Needs no checked cast, as the constructor accepts nothing but an LScript.
    return std::static_pointer_cast<LScript>(std::move(owner));
}

// A reference needs no pin: asking whether the script is gone spares the lock.
ILScript& LScriptLco::script() const {
    if (m_ownerScript.expired())
        throw NullError("The tag's script is gone.");
    return m_owner;
}
int32_t LScriptLco::GetTagId() const { return m_tagStmt ? m_tagStmt->m_tagId : 0; }
std::string_view LScriptLco::GetTagName() const {
    return m_tagStmt ? m_tagStmt->tagName() : std::string_view();
}
int32_t LScriptLco::Levels() const {
    return ScriptLimits::kLevelsPerStart + (m_tagStmt ? m_tagStmt->depth() : 0);
}

std::optional<LRObj> LScriptLco::GetScriptVar(std::string_view varKey) const {
    return OwnerScript()->GetScriptVar(varKey);
}

bool LScriptLco::UpdateVarForEvent(const LROArray& eventArgs) {
    return AssignParams(*OwnerScript(), eventArgs.ToArray());
}

bool LScriptLco::AssignParams(LScript& owner, std::span<const LRObj> values) {
    std::span<const StmtTag::TagParam> params;
    if (m_tagStmt)
        params = m_tagStmt->m_params;

    // Compared before anything is assigned: three values for two parameters change no variable.
    // Without a tag statement only an empty list matches.
    if (params.size() != values.size()) {
        owner.LogError(fmt::format(
            "UpdateVarForEvent failed,params length not match,script tag params need count:{}, input params "
            "count:{}, {},tag:{}\n{}",
            params.size(), values.size(), owner.GetScriptName(), GetTagName(), owner.ToString()));
        return false;
    }
    // Parameters are variables of the script, not of the tag, so a later start of the same tag
    // overwrites the values of an earlier one.
    for (size_t i = 0; i < params.size(); ++i)
        owner.SetVariable(params[i].slot, values[i]);
    return true;
}

void LScriptLco::Start() {
    CheckAlive();
    std::shared_ptr<LScript> owner = MayStart();
    if (!owner)
        return;
    // A task that ends within StartTask may let go of the last other pointer to this tag.
    const std::shared_ptr<ILScriptLco> pinned = shared_from_this();
    if (!m_holder.TaskMgr().StartTask(m_lcoKey, LaunchRoutine(std::move(owner), m_tagStmt.get()))) {
        MarkEnded();
        m_scriptRc = EXECUTE_RESULT_FINISH;
    } else if (m_bRelease) {
        // By its own first poll, when there was no task to stop yet.
        m_holder.TaskMgr().StopTask(m_lcoKey);
    } else {
        m_state = ON_RUNNING;
    }
}

/// Binds the parameters too, and answers the script for the task, or null.
std::shared_ptr<LScript> LScriptLco::MayStart() {
    XLogInAbstract& logger = m_holder.Logger();
    if (!m_tagStmt) {
        logger.LogError("lco start failed, m_tagStmt is null,m_scriptTag:");
        return nullptr;
    }
    // An empty text means that the start is allowed. Asking before the parameters are bound leaves
    // the variables untouched on a refusal.
    if (const std::string_view refusal = m_holder.ScriptLimits().Refusal(Levels()); !refusal.empty()) {
        logger.LogError(fmt::format("lco start failed, {},scriptName:{},m_scriptTag:{}", refusal,
                                    script().GetScriptName(), GetTagName()));
        m_scriptRc = EXECUTE_RESULT_ERR;
        return nullptr;
    }
    std::shared_ptr<LScript> owner = OwnerScript();
    if (!AssignParams(*owner, m_tagArgs)) {
        logger.LogError(
            fmt::format("lco start failed, UpdateVarForEvent error,m_scriptTag:{}", GetTagName()));
        // The result is not set here, so after a first start it still reads UNKNOW, which
        // LScriptBase::StartTag treats as a tag that is over.
        return nullptr;
    }
    return owner;
}

LScriptExecRc LScriptLco::Continue() {
    CheckAlive();
    switch (m_state) {
        case WAIT_FOR_START: return EXECUTE_RESULT_RUN;
        // m_lcoCheck keeps a wait that is over, so such a wait still gives RUN here.
        case ON_RUNNING: return m_lcoCheck || m_held ? EXECUTE_RESULT_RUN : EXECUTE_RESULT_FINISH;
        case WAIT_FOR_ENDED: return EXECUTE_RESULT_FINISH;
    }
    return EXECUTE_RESULT_ERR;
}

void LScriptLco::MarkEnded() {
    // Only the first call notifies the script: SetToEnd followed by Release makes one note, not
    // two.
    if (std::exchange(m_state, WAIT_FOR_ENDED) != WAIT_FOR_ENDED)
        NoteChange();
}

// A script that is gone has no list to tell.
void LScriptLco::NoteChange() const {
    if (!m_ownerScript.expired())
        m_owner.NoteTagChange();
}

void LScriptLco::Release() {
    CheckAlive();
    // Set before the task is stopped, so a nested call returns here.
    if (std::exchange(m_bRelease, true))
        return;
    // Its task may be all that keeps it alive.
    const std::shared_ptr<ILScriptLco> pinned = shared_from_this();
    m_holder.TaskMgr().StopTask(m_lcoKey);
    // Taken out of the member before it is stopped, so nothing called from SetStop finds the wait
    // still in place.
    if (std::optional<LScriptEnumerator> wait = std::exchange(m_lcoCheck, std::nullopt))
        wait->SetStop();
    MarkEnded();
    m_scriptRc = EXECUTE_RESULT_EXIT;
}

}  // namespace Zorlo
