/// The signature of every built-in.
#pragma once

#include "script/LScriptExecResult.h"
#include "script/values/LRVSpan.h"

namespace Zorlo {

/// `handleObj` is the object that the call acts on. The caller keeps it, the script and the running tag alive
/// for the call, resets `rc` before it and `args` after it. The interpreter passes neither pointer as null,
/// but the hot-update layer may. A library declares its built-ins with ZORLO_BUILTIN (BuiltinBinding.h).
using ScriptHandler = void(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, int32_t argsLength, LRVSpan args);

using ScriptHandleSpanDele = Delegate<ScriptHandler>;

}  // namespace Zorlo
