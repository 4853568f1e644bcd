/*
 * Runs a script by interpreting its statement trees, adding variables and tag calls to the life
 * cycle in LScriptBase. PrepareVariables links the variable store to the tree's names and fills
 * the built-in slots before any tag starts. The tags made by CreateLco then share that one store,
 * which is also how CallTaskTag gets a called tag's return value.
 */
#include "script/runtime/LScript.h"

#include <fmt/core.h>

#include "battle/flow/LInterface.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "framework/core/pools/ScriptPool.h"
#include "script/runtime/LScriptLco.h"
#include "script/tree/CfgScript.h"
#include "script/values/IXData.h"

namespace Zorlo {

LScript::LScript(LHolder& holder, TimeAxis timeAxis)
    : LScriptBase(holder, timeAxis, true),
      m_builtins(LInterface::ScriptHandlerMgr()),
      m_vardefs(holder.ScriptPool()) {}

bool LScript::PrepareVariables(const std::shared_ptr<const CfgScript>& cfgScript,
                               const std::shared_ptr<LScriptObject>& srcObj,
                               std::span<const LRObj> initArgs) {
    // The pointer aims at the names but shares ownership of the whole tree, so the names last as
    // long as it does.
    m_vardefs.Link({cfgScript, &cfgScript->variableNames()});
    SetVariable(CfgScript::kSelfSlot, srcObj);
    SetVariable(CfgScript::kBattlefieldSlot, Shared(holder().BattleServerMgr()));
    return GetScriptType() != LScriptType::SCRIPT_TYPE_TRIGGER ||
           PrepareTriggerVariables(*cfgScript, initArgs);
}

// Each is an object that holds the argument, not the argument itself.
bool LScript::PrepareTriggerVariables(const CfgScript& cfgScript, std::span<const LRObj> initArgs) {
    if (initArgs.size() < 2) {
        // The name comes from the argument, because GetScriptName reads a member that Prepare
        // fills only after this has succeeded.
        LogError("LScript:Prepare failed,a trigger needs its id and its step,scriptName:" +
                 cfgScript.GetScriptName());
        return false;
    }
    SetVariable(CfgScript::kTriggerIdSlot, LRObj::CreateObjRO(initArgs[0].ToIXData()));
    SetVariable(CfgScript::kTriggerStepSlot, LRObj::CreateObjRO(initArgs[1].ToIXData()));
    return true;
}

std::optional<LRObj> LScript::GetScriptVar(std::string_view varKey) const {
    const LRObj* value = Checked(m_vardefs.Find(varKey), varKey);
    // A variable that is found but undefined is logged and still returned; only a missing one
    // gives nullopt.
    return value ? std::optional(*value) : std::nullopt;
}

void LScript::LogUnusable(const LRObj* value, std::string_view varKey) const {
    LogError(fmt::format("{}{} script:{}",
                         value ? "script try to access an undefined variable, varName:" : "null ", varKey,
                         GetScriptName()));
}

std::shared_ptr<ILScriptLco> LScript::CreateLco(std::shared_ptr<const StmtTag> tag, LRVSpan tagArgs) {
    return holder().ScriptPool().Make<LScriptLco>(holder(), *this, std::move(tag), tagArgs);
}

bool LScript::CallTaskTag(std::string_view tag, LRVSpan tagArgs, LRObj& returnVal) {
    using enum LScriptExecRc;
    returnVal = LRObj::kNull;
    const std::shared_ptr<ILScript> pinned = shared_from_this();
    const std::shared_ptr<ILScriptLco> lco = StartCalledTag(tag, tagArgs);
    if (!lco)
        return false;
    if (lco->GetResult() != EXECUTE_RESULT_FINISH && lco->GetResult() != EXECUTE_RESULT_EXIT) {
        GiveUpCalledTag(*lco);
        return false;
    }
    // The return value is the variable named after the tag's key in decimal, so for key 57 it is
    // read from "57".
    returnVal = GetScriptVar(std::to_string(lco->GetLcoKey())).value_or(LRObj::kNull);
    return true;
}

}  // namespace Zorlo
