/*
 * Runs one tag of a compiled script as a task of the holder's task manager. The constructor copies
 * the arguments and draws a key; Start gets a coroutine from the script's ExecTag and files it
 * under that key. From then on the key is the link to the task: Continue asks whether the manager
 * still holds it, and Release stops it. The script is held weakly and locked anew for each use.
 */
#include "script/compiled/LCSLco.h"

#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "engine/base/Errors.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/tasks/XTaskMgr.h"
#include "script/LScriptExecResult.h"
#include "script/runtime/ScriptLimits.h"
#include "script/tree/StmtTag.h"
#include "script/values/IXData.h"

namespace Zorlo {

using enum LScriptExecRc;
using enum LScriptTaskState;

namespace {

// Keeps order and count, so three values give three heap objects and an empty span gives an empty
// list.
LCSArgs OnTheHeap(LRVSpan values) {
    const LROArray copies(values);
    LCSArgs args;
    args.reserve(copies.ToArray().size());
    for (const LRObj& value : copies.ToArray())
        args.push_back(value.ToIXData());
    return args;
}

}  // namespace

LCSLco::LCSLco(LHolder& holder, LCSBase& ownerScript, std::shared_ptr<const StmtTag> tagStmt, LRVSpan tagArgs)
    : m_holder(holder),
      m_ownerScript(std::static_pointer_cast<LCSBase>(ownerScript.shared_from_this())),
      m_stmtTag(std::move(tagStmt)),
      m_tagArgs(OnTheHeap(tagArgs)),
      m_lcoKey(holder.keyGen().GenObjectKey(LKeyGenType::GEN_KEY_TYPE_SCRIPT_LCO, ownerScript.timeAxis())) {}

// The returned pointer also keeps the script alive for as long as the caller holds it.
std::shared_ptr<LCSBase> LCSLco::OwnerScript() const {
    std::shared_ptr<LCSBase> owner = m_ownerScript.lock();
    if (!owner)
        throw NullError("The tag's script is gone.");
    return owner;
}

// The lock ends with this statement, so the reference is good only while something else owns the
// script.
LCSBase& LCSLco::script() const { return *OwnerScript(); }
int32_t LCSLco::GetTagId() const { return m_stmtTag ? m_stmtTag->m_tagId : 0; }
std::string_view LCSLco::GetTagName() const { return m_stmtTag ? m_stmtTag->tagName() : std::string_view(); }

std::optional<LRObj> LCSLco::GetScriptVar(std::string_view varKey) const {
    return OwnerScript()->GetScriptVar(varKey);
}

bool LCSLco::UpdateVarForEvent(const LROArray&) {
    throw NotImplementedError("A compiled tag takes no values from events.");
}

// Goes by state and key alone and does not ask the task manager. A tag in ON_RUNNING with key 7
// answers RUN even after its task has ended, until SetToEnd; Continue is the one that notices the
// end.
LScriptExecRc LCSLco::GetResult() const {
    return m_lcoState == WAIT_FOR_START || (m_lcoState != WAIT_FOR_ENDED && m_lcoKey != 0)
               ? EXECUTE_RESULT_RUN
               : EXECUTE_RESULT_FINISH;
}

// Tags that start one another at once nest on the stack, as interpreted ones do, and are refused alike.
void LCSLco::Start() {
    // The first step runs inside this call and may release the tag or its script. These two
    // pointers keep both alive for the member accesses that follow it.
    const std::shared_ptr<LCSLco> pinned = std::static_pointer_cast<LCSLco>(shared_from_this());
    const std::shared_ptr<LCSBase> owner = OwnerScript();
    ScriptLimits& limits = m_holder.ScriptLimits();
    if (const std::string_view refusal = limits.Refusal(ScriptLimits::kLevelsPerStart); !refusal.empty()) {
        m_holder.Logger().LogError(fmt::format("lco start failed, {},scriptName:{},m_scriptTag:{}", refusal,
                                               owner->GetScriptName(), GetTagName()));
        m_lcoState = WAIT_FOR_ENDED;
        return;
    }
    const ScriptLimits::Nesting nesting(limits, ScriptLimits::kLevelsPerStart);
    // The argument list is copied but its values are shared, so the coroutine and tagArgs() see
    // the same objects.
    Task task =
        owner->ExecTag(pinned, std::make_shared<LScriptExecResult>(), std::string(GetTagName()), m_tagArgs);
    // A null task means that the script has nothing to run for this name. That ends the tag
    // quietly, without a log line.
    if (!task || !m_holder.TaskMgr().StartTask(m_lcoKey, std::move(task))) {
        m_lcoState = WAIT_FOR_ENDED;
        return;
    }
    m_lcoState = ON_RUNNING;
    // Released by its own first step, before there was a task to stop: the task would run on unwatched.
    if (m_bRelease)
        m_holder.TaskMgr().StopTask(m_lcoKey);
}

LScriptExecRc LCSLco::Continue() {
    switch (m_lcoState) {
        case WAIT_FOR_START: return EXECUTE_RESULT_RUN;
        case ON_RUNNING:
            // The state stays ON_RUNNING after the task has gone; only the answer changes.
            return m_lcoKey != 0 && m_holder.TaskMgr().ContainsTask(m_lcoKey) ? EXECUTE_RESULT_RUN
                                                                              : EXECUTE_RESULT_FINISH;
        case WAIT_FOR_ENDED: return EXECUTE_RESULT_FINISH;
    }
    return EXECUTE_RESULT_ERR;
}

// The flag is set first so that a Start still on the stack can see it. The state is left alone.
void LCSLco::Release() {
    m_bRelease = true;
    m_holder.TaskMgr().StopTask(m_lcoKey);
}

}  // namespace Zorlo
