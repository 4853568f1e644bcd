/*
 * Gathers the library's built-ins into the one table through which scripts reach them by id.
 */
#include "script/builtins/LScriptHldUtil.h"

namespace Zorlo::LScriptHldUtil {

// A built-in declared in the header but left out of this list is absent from the returned table.
// Handle_GetDirVector is left out because it has no fixed id to be bound by.
BuiltinBindings Bindings() {
    return {ZORLO_BIND(CreatePosition),
            ZORLO_BIND(CreateScope),
            ZORLO_BIND(GetScopePos),
            ZORLO_BIND(add),
            ZORLO_BIND(sub),
            ZORLO_BIND(mul),
            ZORLO_BIND(div),
            ZORLO_BIND(max),
            ZORLO_BIND(min),
            ZORLO_BIND(sum),
            ZORLO_BIND(mod),
            ZORLO_BIND(print),
            ZORLO_BIND(SaveLog),
            ZORLO_BIND(Random),
            ZORLO_BIND(GetPointAtDir),
            ZORLO_BIND(GetRandomPoint),
            ZORLO_BIND(GetXVectorMagnitude),
            ZORLO_BIND(GetVectorField),
            ZORLO_BIND(SetVectorField),
            ZORLO_BIND(GetTeamShape),
            ZORLO_BIND(GetRandomPointInBirthScope),
            ZORLO_BIND(CreateEquilTriangle),
            ZORLO_BIND(GetObjFaceTo)};
}

}  // namespace Zorlo::LScriptHldUtil
