#include "script/builtins/LScriptHldCmn.h"

namespace Zorlo::LScriptHldCmn {

BuiltinBindings Bindings() {
    return {ZORLO_BUILTIN(next),    ZORLO_BUILTIN(open_tag), ZORLO_BUILTIN(close_tag),
            ZORLO_BUILTIN(return ), ZORLO_BUILTIN(break),    ZORLO_BUILTIN(continue),
            ZORLO_BUILTIN(call),    ZORLO_BUILTIN(reset_var)};
}

}  // namespace Zorlo::LScriptHldCmn
