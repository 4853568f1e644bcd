/*
 * Gathers the control-flow built-ins into one list of bindings for registration; stop_script is
 * absent because it has no fixed id, so adding it here would need one first.
 */
#include "script/builtins/LScriptHldCmn.h"

namespace Zorlo::LScriptHldCmn {

BuiltinBindings Bindings() {
    return {
        ZORLO_BIND(wait),         ZORLO_BIND(reg_timer),      ZORLO_BIND(reg_event),
        ZORLO_BIND(wait_event),   ZORLO_BIND(wait_event_tag), ZORLO_BIND(wait_script),
        ZORLO_BIND(start_script), ZORLO_BIND(exit_script),    ZORLO_BIND(next),
        ZORLO_BIND(open_tag),     ZORLO_BIND(close_tag),      ZORLO_BIND(return ),
        ZORLO_BIND(break),        ZORLO_BIND(continue),       ZORLO_BIND(call),
        ZORLO_BIND(reset_var),
    };
}

}  // namespace Zorlo::LScriptHldCmn
