/*
 * Moves control between the tags of a script, and handles returns, loop steps and the clearing of
 * variables. The workers don't jump themselves: they leave a state in rc, which for a newly
 * started tag is the answer of StartTaskTag. The last argument of StartTaskTag tells a tag that
 * starts at once (true) from one that is queued (false). A jump marks the calling tag as ended
 * before it starts the next, so it needs a running tag, while break, continue and reset_var do
 * without one.
 */
#include "script/ILScript.h"
#include "script/ILScriptLco.h"
#include "script/builtins/LScriptHldCmn.h"

namespace Zorlo::LScriptHldCmn {

namespace {

// The count is tested first, so args[0] is not read when there are no arguments.
bool LacksTagName(int32_t argsLength, LRVSpan args) { return argsLength < 1 || args[0].IsNull(); }

// Stricter than the test in open_tag and close_tag, which let an empty name through.
bool CanJump(const ILScriptLco* lco, const ScriptText& tagName) {
    return lco && tagName && !tagName->empty();
}

}  // namespace

void Handle_next(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                 int32_t argsLength, LRVSpan args) {
    if (LacksTagName(argsLength, args))
        return rc.Error(script, "TagName", handleObj, lco, "LScriptHldCmn.Handle_next but args is null");
    CallWorker(Handle_next_Real, script, handleObj, lco, rc, args);
}

void Handle_next_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                      const ScriptText& tagName) {
    if (!CanJump(lco, tagName))
        return rc.Error(script, tagName.value_or(""), handleObj, lco,
                        "LScriptHldCmn.Handle_next but lcoInfo is null");
    // The calling tag is ended only after CanJump has passed, so a refused jump reports its error
    // without having marked the tag as ended.
    lco->SetToEnd();
    rc.ExeState = script.StartTaskTag(*tagName, LRVSpan::Empty(), false);
}

void Handle_call(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                 int32_t argsLength, LRVSpan args) {
    if (LacksTagName(argsLength, args))
        return rc.Error(script, "TagName", handleObj, lco, "LScriptHldCmn.Handle_call but args is null");
    CallWorker(Handle_call_Real, script, handleObj, lco, rc, args);
}

void Handle_call_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                      const ScriptText& tagName, LRVSpan tagArgs) {
    if (!CanJump(lco, tagName))
        return rc.Error(script, tagName.value_or(""), handleObj, lco,
                        "LScriptHldCmn.Handle_call but lcoInfo is null");
    // This must come before the start: the new tag runs inside StartTaskTag, and by then the
    // caller has to count as ended.
    lco->SetToEnd();
    // Unlike `next`, this hands the arguments after the tag's name on to the new tag.
    rc.ExeState = script.StartTaskTag(*tagName, tagArgs, true);
}

void Handle_open_tag_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                          const ScriptText& tagName) {
    if (!lco || !tagName)
        return rc.Error(script, tagName.value_or(""), handleObj, lco,
                        "LScriptHldCmn.Handle_open_tag but lcoInfo is null");
    // There is no SetToEnd here, which is the whole difference from `next`: the calling tag
    // carries on.
    rc.ExeState = script.StartTaskTag(*tagName, LRVSpan::Empty(), false);
}

void Handle_close_tag_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, const ScriptText& tagName) {
    if (!lco || !tagName)
        return rc.Error(script, tagName.value_or(""), handleObj, lco,
                        "LScriptHldCmn.Handle_close_tag but lcoInfo is null");
    script.StopTaskTag(*tagName);
    // A tag in its first step is not listed yet, so the script's stop would miss the caller.
    if (lco->GetTagName() == *tagName)
        lco->Release();
    rc.Finish();
}

void Handle_return(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                   int32_t, LRVSpan args) {
    // A bare return stores null, and arguments after the first are ignored.
    Handle_return_Real(script, handleObj, lco, rc,
                       args.Length() > 0 ? LRObj::ParseFrom(args[0]) : LRObj::kNull);
}

void Handle_return_Real(ILScript& script, LScriptObject*, ILScriptLco* lco, LScriptExecResult& rc,
                        const LRObj& value) {
    if (!lco)
        throw NullError("There is no running tag to return from.");
    // The value is kept as a script variable named by the tag's key in decimal: a tag with key 12
    // returns into "12". These names share one space with the script's own variables, so reset_var
    // on "12" would clear that value.
    script.SetVariable(std::to_string(lco->GetLcoKey()), value);
    rc.ExeState = LScriptExecRc::EXECUTE_RESULT_EXIT;
}

void Handle_break_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    // Only the state is set. Leaving the loop is up to whoever reads rc, and the same goes for
    // continue.
    rc.ExeState = LScriptExecRc::EXECUTE_RESULT_BREAK;
}

void Handle_continue_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    rc.ExeState = LScriptExecRc::EXECUTE_RESULT_CONTINUE;
}

void Handle_reset_var_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                           const ScriptText& varName) {
    if (!varName)
        throw NullError("A variable is named by a text.");
    // Resetting means storing null under the name, by the same call that stores a return value.
    script.SetVariable(*varName, LRObj::kNull);
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldCmn
