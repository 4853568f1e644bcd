/// The built-ins of control flow: waits, listeners, jumps between tags, and the starting and ending of
/// scripts.
#pragma once

#include "script/LScriptType.h"
#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptWorker.h"

namespace Zorlo::LScriptHldCmn {

BuiltinBindings Bindings();

using ScriptObjectRef = std::shared_ptr<LScriptObject>;

// Waits, timers and listeners. Only its time-out ends a wait, so a time-out of 0 or less waits for good.

ScriptHandler Handle_wait, Handle_reg_timer, Handle_reg_event, Handle_wait_event, Handle_wait_event_tag;

ScriptWorker<int32_t> Handle_wait_Real;
/// When the time is up, the named tag replaces the calling one.
ScriptWorker<int32_t, const ScriptText&> Handle_reg_timer_Real;
/// Time-out, event, tag, trigger and count. Each event starts the tag at once, beside the calling one.
ScriptWorker<int32_t, const ScriptText&, const ScriptText&, const ScriptObjectRef&, int32_t>
    Handle_reg_event_Real;
/// The first event's values go to the waiting tag's parameters.
ScriptWorker<int32_t, const ScriptText&, const ScriptObjectRef&> Handle_wait_event_Real;
/// As reg_event, but an event or the time-out ends the waiting tag and queues the named one.
ScriptWorker<int32_t, const ScriptText&, const ScriptText&, const ScriptObjectRef&, int32_t>
    Handle_wait_event_tag_Real;

// Scripts. A new one runs on the call's owner, on the caller's time axis.

ScriptHandler Handle_start_script, Handle_wait_script, Handle_exit_script;
/// Has no fixed id; a host that wants it registers it.
ScriptHandler Handle_stop_script;

ScriptWorker<const ScriptText&, LScriptType, LRVSpan> Handle_start_script_Real;
/// The time-out is both the wait and the child's life. The child also ends with the caller.
ScriptWorker<int32_t, const ScriptText&, LScriptType, LRVSpan> Handle_wait_script_Real;
/// Stops all of the owner's scripts of that type, whatever their names.
ScriptWorker<const ScriptText&, LScriptType> Handle_stop_script_Real;
ScriptWorker<> Handle_exit_script_Real;

// Tags, loops and variables.

ScriptHandler Handle_next, Handle_call, Handle_open_tag, Handle_close_tag, Handle_return, Handle_break,
    Handle_continue, Handle_reset_var;

/// Both end the calling tag: `next` queues the named one, and `call` starts it at once.
ScriptWorker<const ScriptText&> Handle_next_Real;
ScriptWorker<const ScriptText&, LRVSpan> Handle_call_Real;
/// Queues the named tag beside the calling one.
ScriptWorker<const ScriptText&> Handle_open_tag_Real;
ScriptWorker<const ScriptText&> Handle_close_tag_Real;
ScriptWorker<const LRObj&> Handle_return_Real;
ScriptWorker<> Handle_break_Real, Handle_continue_Real;
ScriptWorker<const ScriptText&> Handle_reset_var_Real;

}  // namespace Zorlo::LScriptHldCmn
