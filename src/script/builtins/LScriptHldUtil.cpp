#include "script/builtins/LScriptHldUtil.h"

namespace Zorlo::LScriptHldUtil {

BuiltinBindings Bindings() {
    return {ZORLO_BUILTIN(CreatePosition),
            ZORLO_BUILTIN(CreateScope),
            ZORLO_BUILTIN(GetScopePos),
            ZORLO_BUILTIN(add),
            ZORLO_BUILTIN(sub),
            ZORLO_BUILTIN(mul),
            ZORLO_BUILTIN(div),
            ZORLO_BUILTIN(max),
            ZORLO_BUILTIN(min),
            ZORLO_BUILTIN(sum),
            ZORLO_BUILTIN(mod),
            ZORLO_BUILTIN(print),
            ZORLO_BUILTIN(SaveLog),
            ZORLO_BUILTIN(Random),
            ZORLO_BUILTIN(GetPointAtDir),
            ZORLO_BUILTIN(GetRandomPoint),
            ZORLO_BUILTIN(GetXVectorMagnitude),
            ZORLO_BUILTIN(GetVectorField),
            ZORLO_BUILTIN(SetVectorField),
            ZORLO_BUILTIN(GetTeamShape),
            ZORLO_BUILTIN(GetRandomPointInBirthScope),
            ZORLO_BUILTIN(CreateEquilTriangle),
            ZORLO_BUILTIN(GetObjFaceTo)};
}

}  // namespace Zorlo::LScriptHldUtil
