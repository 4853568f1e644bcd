#include "script/builtins/LScriptHldCmn.h"

namespace Zorlo::LScriptHldCmn {

BuiltinBindings Bindings() {
    return {
        ZORLO_BUILTIN(wait),         ZORLO_BUILTIN(reg_timer),      ZORLO_BUILTIN(reg_event),
        ZORLO_BUILTIN(wait_event),   ZORLO_BUILTIN(wait_event_tag), ZORLO_BUILTIN(wait_script),
        ZORLO_BUILTIN(start_script), ZORLO_BUILTIN(exit_script),    ZORLO_BUILTIN(next),
        ZORLO_BUILTIN(open_tag),     ZORLO_BUILTIN(close_tag),      ZORLO_BUILTIN(return ),
        ZORLO_BUILTIN(break),        ZORLO_BUILTIN(continue),       ZORLO_BUILTIN(call),
        ZORLO_BUILTIN(reset_var),
    };
}

}  // namespace Zorlo::LScriptHldCmn
