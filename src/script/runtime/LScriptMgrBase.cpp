/*
 * Starts scripts, holds those that go on running in the loop of their time axis, steps them and
 * ends them. A start is checked first, then the derived manager creates the script, which is
 * prepared and runs its "init" tag at once; it joins a loop only if it is still running after
 * that. From then on it is looked up by its key, and the calls on tags and variables go through
 * that lookup. Starts may nest, so the list of starting scripts is used as a stack.
 */
#include "script/runtime/LScriptMgrBase.h"

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/flow/solo/SoloMgr.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/XScriptTable.h"
#include "script/runtime/ScriptLimits.h"

namespace Zorlo {

using enum LScriptExecRc;

namespace {

/// Empties the loop. Its live scripts have been released, or there are none.
void Drop(XSafeLoop<int32_t, ILScript>& loop) {
    // Taken before Destroy, while the loop can still name them. These owners also keep the scripts
    // alive until Abandon has been called on each, by which time the loop is already empty.
    const std::vector<std::shared_ptr<ILScript>> pending = loop.GetPendingValues();
    loop.Destroy();
    for (const std::shared_ptr<ILScript>& script : pending)
        script->Abandon();
}

// They are all released first, so that each is still found for its "destroy" tag.
void Clear(XSafeLoop<int32_t, ILScript>& loop) {
    if (const auto scripts = loop.GetValues()) {
        for (const std::shared_ptr<ILScript>& script : *scripts)
            script->Release();
    }
    // A "destroy" tag may have started further scripts in the meantime. Those still pending are
    // abandoned here, not released.
    Drop(loop);
}

}  // namespace

LScriptMgrBase::LScriptMgrBase(LHolder& holder, std::string_view name)
    : m_holder(holder), m_name(name), m_dicBattleScript(holder.Root()), m_dicLocalScript(holder.Root()) {}

// Returns the script's key, or 0 when the start was refused or failed. `rc` is written only after
// the "init" tag has returned, so on a refusal, a failed Prepare or an exception it keeps the
// caller's value.
int32_t LScriptMgrBase::StartScript(std::shared_ptr<LScriptObject> obj, LScriptType type, TimeAxis timeAxis,
                                    std::string_view scriptName, Action endCallback, LRVSpan initArgs,
                                    int32_t timeoutMS, LScriptExecRc& rc) {
    // The arguments are reset on every way out, refusals and exceptions included, so a caller must
    // not read them after the call.
    const ScopeExit resetArgs([initArgs] { initArgs.Reset(); });
    if (!MayStart(obj.get(), scriptName))
        return 0;
    // Counted apart from its tags, since a script that ends at once may be started again by its end callback.
    const ScriptLimits::Nesting nesting(m_holder.ScriptLimits(), ScriptLimits::kLevelsPerStart);

    const std::shared_ptr<ILScript> script = CreateScript(scriptName, timeAxis);
    if (!script)
        return 0;
    if (!script->Prepare(std::move(obj), type, scriptName, std::move(endCallback), initArgs, timeoutMS)) {
        LogStartFailure("Prepare failed:", scriptName);
        return 0;
    }

    rc = RunInitTag(script);
    if (rc == EXECUTE_RESULT_ERR) {
        LogStartFailure("start failed:", scriptName);
        return 0;
    }
    // A script that ended within its "init" tag joins no loop. Its key is still returned, but
    // GetScript finds nothing under it, so callers have to look at `rc` to tell the two cases
    // apart.
    if (rc == EXECUTE_RESULT_RUN)
        TryAddScript(script);
    return script->GetScriptKey();
}

// The first reason found wins, and an empty one means that the script may start. With the manager
// name "LScriptMgr" and a null object, the line for script "foo" reads "LScriptMgr:StartScript
// failed, obj is null, scriptName:foo".
bool LScriptMgrBase::MayStart(const LScriptObject* obj, std::string_view scriptName) const {
    std::string_view refusal;
    if (!obj)
        refusal = "obj is null";
    else if (!LInterface::ScriptTable().GetCfgScript(scriptName))
        refusal = "scriptName is not in config";
    else
        refusal = m_holder.ScriptLimits().Refusal(ScriptLimits::kLevelsPerStart);

    if (!refusal.empty())
        LogStartFailure(fmt::format("failed, {}, scriptName:", refusal), scriptName);
    return refusal.empty();
}

LScriptExecRc LScriptMgrBase::RunInitTag(const std::shared_ptr<ILScript>& script) {
    // Lets DoEnd reach a script that no loop holds yet. Popping the last entry removes the right
    // one because a nested start has finished, and popped its own, before this one returns.
    m_starting.push_back(script);
    const ScopeExit started([this] { m_starting.pop_back(); });
    try {
        return script->Start();
    } catch (...) {
        // The script has not joined a loop, so nothing else would wind it up once the exception
        // leaves.
        script->Abandon();
        throw;
    }
}

void LScriptMgrBase::LogStartFailure(std::string_view what, std::string_view scriptName) const {
    m_holder.Logger().LogError(fmt::format("{}:StartScript {}{}", m_name, what, scriptName));
}

bool LScriptMgrBase::TryAddScript(std::shared_ptr<ILScript> script) {
    if (!script)
        throw NullError("There is no script to add.");
    // Has to come before RegisterItem, which takes the pointer over.
    m_holder.SoloMgr().TryAddScript(*script);
    // The loop is chosen by axis here but by key in GetScript and StopScript. The two must agree,
    // or a registered script could be neither found nor stopped.
    Loop& loop = HasFlags(script->timeAxis(), TimeAxis::StrictAxis) ? m_dicBattleScript : m_dicLocalScript;
    loop.RegisterItem(std::move(script));
    return true;
}

std::shared_ptr<ILScript> LScriptMgrBase::GetScript(int32_t scriptKey) const {
    return (GlobalKeyGen::IsGuideScript(scriptKey) ? m_dicLocalScript : m_dicBattleScript).GetItem(scriptKey);
}

// The loop would remember even an unknown key, and later drop the script that gets it.
void LScriptMgrBase::StopScript(int32_t scriptKey) {
    if (GetScript(scriptKey))
        (GlobalKeyGen::IsGuideScript(scriptKey) ? m_dicLocalScript : m_dicBattleScript)
            .UnregisterItem(scriptKey);
}

// Steps one loop at most. The lazy flag is tested first, and a value with neither flag steps
// nothing.
void LScriptMgrBase::OnRun(TimeAxis timeAxis, int32_t deltaTimes) {
    if (HasFlags(timeAxis, TimeAxis::LazyAxis))
        m_dicLocalScript.DoLoopOnRun(deltaTimes);
    else if (HasFlags(timeAxis, TimeAxis::StrictAxis))
        m_dicBattleScript.DoLoopOnRun(deltaTimes);
}

// Null both for an unknown key and for a script without that tag; callers can't tell which.
std::shared_ptr<ILScript> LScriptMgrBase::ScriptWithTag(int32_t scriptKey, std::string_view tagName) const {
    std::shared_ptr<ILScript> script = GetScript(scriptKey);
    return script && script->HasTaskTag(tagName) ? script : nullptr;
}

bool LScriptMgrBase::TryCallTaskTag(int32_t scriptKey, std::string_view tagName, LRVSpan tagArgs,
                                    LRObj& returnVal) {
    const ScopeExit resetArgs([tagArgs] { tagArgs.Reset(); });
    // Set before the lookup, so that a failed call does not leave the caller's old value in place.
    returnVal = LRObj::kNull;
    const std::shared_ptr<ILScript> script = ScriptWithTag(scriptKey, tagName);
    return script && script->CallTaskTag(tagName, tagArgs, returnVal);
}

bool LScriptMgrBase::TryStartTaskTag(int32_t scriptKey, std::string_view tagName, LRVSpan tagArgs) {
    const ScopeExit resetArgs([tagArgs] { tagArgs.Reset(); });
    if (const std::shared_ptr<ILScript> script = ScriptWithTag(scriptKey, tagName))
        script->StartTaskTag(tagName, tagArgs, true);
    return false;
}

void LScriptMgrBase::TryStopTaskTag(const LScriptObject* obj, int32_t scriptKey, std::string_view tagName) {
    const std::shared_ptr<ILScript> script = ScriptWithTag(scriptKey, tagName);
    // Only the object that the script runs for may stop its tags; a call with another object does
    // nothing.
    if (script && script->GetSrcObject().get() == obj)
        script->StopTaskTag(tagName);
}

// The result tells whether the script was found, not whether it had such a variable before.
// Without a script the value is dropped.
bool LScriptMgrBase::UpdateScriptVar(int32_t scriptKey, std::string_view varKey, LRObj baseVal) {
    const std::shared_ptr<ILScript> script = GetScript(scriptKey);
    if (script)
        script->SetVariable(varKey, std::move(baseVal));
    return script != nullptr;
}

std::optional<LRObj> LScriptMgrBase::GetScriptVar(int32_t scriptKey, std::string_view varKey) const {
    const std::shared_ptr<ILScript> script = GetScript(scriptKey);
    // An unknown script gives the null value, not an empty optional.
    return script ? script->GetScriptVar(varKey) : LRObj::kNull;
}

// A loop that counts as empty is cleared all the same: its pending changes would meet this battle's keys, and
// its free places would decide this battle's order.
void LScriptMgrBase::DoBegin() {
    if (m_dicBattleScript.Count() > 0)
        m_holder.Logger().LogError("BattleScirptMgr not empty!");
    Clear(m_dicBattleScript);
    if (m_holder.NeedUIDisplay())
        return;
    if (m_dicLocalScript.Count() > 0)
        m_holder.Logger().LogError("Local ScirptMgr not empty!");
    Clear(m_dicLocalScript);
}

// Works on a copy of the starting scripts, since a release can run script code that starts others
// and so changes the list.
void LScriptMgrBase::DoEnd() {
    // The battle may be ended from inside an "init" tag, whose script would then join the emptied loop.
    for (const std::shared_ptr<ILScript>& script : std::vector(m_starting))
        script->Release();
    Clear(m_dicBattleScript);
    Clear(m_dicLocalScript);
    // The end of a lazy script may have started a strict one.
    Drop(m_dicBattleScript);
}

// Clears one loop at most, with the strict flag tested first. Scripts still in their "init" tag
// are left alone, unlike in DoEnd.
void LScriptMgrBase::Reset(TimeAxis timeAxis) {
    if (HasFlags(timeAxis, TimeAxis::StrictAxis))
        Clear(m_dicBattleScript);
    else if (HasFlags(timeAxis, TimeAxis::LazyAxis))
        Clear(m_dicLocalScript);
}

}  // namespace Zorlo
