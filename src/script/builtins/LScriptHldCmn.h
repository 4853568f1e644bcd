/// The built-ins of control flow: waits, listeners, jumps between tags, and the starting and ending of
/// scripts.
#pragma once

#include "script/LScriptType.h"
#include "script/builtins/BuiltinBinding.h"

namespace Zorlo::LScriptHldCmn {

/// Where the table of built-ins finds this library's.
inline constexpr BuiltinLibrary kLibrary = BuiltinLibrary::Cmn;

using ScriptObjectRef = std::shared_ptr<LScriptObject>;

// Waits, timers and listeners. Only its time-out ends a wait, so a time-out of 0 or less waits for good.

ZORLO_BUILTIN_OWN(0, wait, IEnumerator, baseFunc | taskWait, (int32_t timeoutMS));
/// When the time is up, the named tag replaces the calling one.
ZORLO_BUILTIN(1, reg_timer, Void, baseFunc, (int32_t timeoutMS, const ScriptText& tagName));
/// Time-out, event, tag, trigger and count. Each event starts the tag at once, beside the calling one.
ZORLO_BUILTIN_OWN(2, reg_event, Void, baseFunc,
                  (int32_t timeoutMS, const ScriptText& eventName, const ScriptText& tagName,
                   const ScriptObjectRef& triggerObj, int32_t count = 0));
/// The first event's values go to the waiting tag's parameters.
ZORLO_BUILTIN_OWN(3, wait_event, IEnumerator, baseFunc | taskWait,
                  (int32_t timeoutMS, const ScriptText& eventName, const ScriptObjectRef& triggerObj));
/// As reg_event, but an event or the time-out ends the waiting tag and queues the named one.
ZORLO_BUILTIN_OWN(4, wait_event_tag, IEnumerator, baseFunc | taskWait,
                  (int32_t timeoutMS, const ScriptText& eventName, const ScriptText& tagName,
                   const ScriptObjectRef& triggerObj, int32_t count = 1));

// Scripts. A new one runs on the call's owner, on the caller's time axis.

ZORLO_BUILTIN(6, start_script, Void, baseFunc,
              (const ScriptText& scriptName, LScriptType scriptType, LRVSpan args));
/// The time-out is both the wait and the child's life. The child also ends with the caller.
ZORLO_BUILTIN_OWN(5, wait_script, IEnumerator, baseFunc | taskWait,
                  (int32_t timeoutMS, const ScriptText& scriptName, LScriptType scriptType, LRVSpan args));
ZORLO_BUILTIN(7, exit_script, Void, baseFunc, ());
/// Stops all of the owner's scripts of that type, whatever their names. It has no fixed id; a host that
/// wants it registers it.
ScriptHandler Handle_stop_script;
void Handle_stop_script_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const ScriptText& scriptName, LScriptType scriptType);

// Tags, loops and variables.

/// Both end the calling tag: `next` queues the named one, and `call` starts it at once.
ZORLO_BUILTIN_OWN(8, next, Void, baseFunc | deathAvailable, (const ScriptText& tagName));
ZORLO_BUILTIN_OWN(14, call, Void, baseFunc, (const ScriptText& tagName, LRVSpan args));
/// Queues the named tag beside the calling one.
ZORLO_BUILTIN(9, open_tag, Void, baseFunc, (const ScriptText& tagName));
ZORLO_BUILTIN(10, close_tag, Void, baseFunc, (const ScriptText& tagName));
ZORLO_BUILTIN_OWN(11, return, Void, baseFunc, (const LRObj& value = LRObj::kNull));
ZORLO_BUILTIN(12, break, Void, baseFunc, ());
ZORLO_BUILTIN(13, continue, Void, baseFunc, ());
ZORLO_BUILTIN(15, reset_var, Void, baseFunc, (const ScriptText& varName));

}  // namespace Zorlo::LScriptHldCmn
