/*
 * Starts, awaits and stops scripts for a running script, and ends the running script itself.
 * Starting and stopping go through the owner object, which OwnerOf takes from the call or, failing
 * that, from the script. start_script leaves the new script to itself, while wait_script records
 * it as a child of the caller and makes the calling tag wait. The outcome goes back through rc as
 * a finish, a wait, an exit or an error.
 */
#include "battle/flow/holders/LHolder.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/LScriptCheck.h"
#include "script/LScriptObject.h"
#include "script/LScriptUtils.h"
#include "script/builtins/LScriptHldCmn.h"

namespace Zorlo::LScriptHldCmn {

namespace {

/// Pinned, because what it starts or stops may end the calling script.
std::shared_ptr<LScriptObject> OwnerOf(const ILScript& script, LScriptObject* handleObj) {
    // The call's own object comes first, and the script's source object is used only when there is
    // none. Callers use the returned pointer as a temporary, which lives to the end of their
    // statement and so keeps the owner alive through the whole start or stop.
    std::shared_ptr<LScriptObject> owner = handleObj ? Shared(handleObj) : script.GetSrcObject();
    if (!owner)
        throw NullError("The script has no owner.");
    return owner;
}

}  // namespace

void Handle_start_script_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, const ScriptText& scriptName, LScriptType scriptType,
                              LRVSpan initArgs) {
    if (!scriptName)
        return rc.Error(script, "", handleObj, lco,
                        "LScriptHldCmn.Handle_start_script param type error, scriptName:");
    // The closing 0 stands where wait_script passes its time-out. The answer of StartScript is not
    // looked at, so the tag goes on whether or not the script started.
    OwnerOf(script, handleObj)->StartScript(scriptType, script.timeAxis(), *scriptName, nullptr, initArgs, 0);
    rc.Finish();
}

void Handle_wait_script(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        int32_t argsLength, LRVSpan args) {
    using namespace LScriptUtils;
    int32_t timeoutMS = 0;
    std::optional<std::string> scriptName;
    int32_t scriptType = 0;
    // Reading stops at the first argument that fails, so the later ones keep their starting values
    // in the error text: after a bad name, the type is shown as 0.
    if (!TryGetArg_Int(script.holder(), args, 0, argsLength, timeoutMS) ||
        !TryGetArg_String(script.holder(), args, 1, argsLength, scriptName) ||
        !TryGetArg_Int(script.holder(), args, 2, argsLength, scriptType)) {
        const std::string argsDesc = ArgsDesc(timeoutMS, scriptName.value_or(""), scriptType, argsLength);
        return rc.Error(script, argsDesc, handleObj, lco,
                        "LScriptHldCmn.Handle_wait_script param type error");
    }
    // The first three arguments are used up here, and the rest go to the child: of five arguments,
    // the child gets args[3] and args[4].
    Handle_wait_script_Real(script, handleObj, lco, rc, timeoutMS, scriptName,
                            static_cast<LScriptType>(scriptType), args.From(3));
}

void Handle_wait_script_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                             int32_t timeoutMS, const ScriptText& scriptName, LScriptType scriptType,
                             LRVSpan initArgs) {
    const std::string_view name = scriptName.value_or("");
    const ScriptStart child =
        OwnerOf(script, handleObj)
            ->StartScript(scriptType, script.timeAxis(), name, nullptr, initArgs, timeoutMS);
    // Without this exit the tag would wait out the time for a child that does not exist.
    if (!child.started) {
        script.holder().Logger().LogError("wait_script failed:" + std::string(name));
        rc.ExeState = LScriptExecRc::EXECUTE_RESULT_ERR;
        return;
    }
    // Done only after a successful start. This record is what lets the child end with the caller.
    script.AddChildScript(child.key);
    // The check knows only the time, not the child. With a time-out of 2000, a child that is done
    // after 500 still leaves the tag waiting for the full 2000 milliseconds.
    rc.Wait(LScriptCheck::CreateWaitCheck(script, timeoutMS, nullptr));
}

void Handle_stop_script(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        int32_t, LRVSpan args) {
    CallWorker(Handle_stop_script_Real, script, handleObj, lco, rc, args);
}

void Handle_stop_script_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const ScriptText& scriptName, LScriptType scriptType) {
    // The name must be given although the type alone decides what is stopped.
    if (!scriptName)
        return rc.Error(script, "", handleObj, lco,
                        "LScriptHldCmn.Handle_stop_script param type error, scriptName:");
    // This may reach the calling script too, if it runs on that owner and has that type.
    OwnerOf(script, handleObj)->StopScriptByType(scriptType);
    rc.Finish();
}

void Handle_exit_script_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    // The release is what ends the whole script. Handle_return_Real sets the same state without
    // it, and so ends only its tag.
    script.Release();
    rc.ExeState = LScriptExecRc::EXECUTE_RESULT_EXIT;
}

}  // namespace Zorlo::LScriptHldCmn
