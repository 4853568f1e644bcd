/*
 * Gathers this library's built-ins into one table and supplies two checks that throw. The table
 * only names the handlers, whose bodies are spread over the other sources of this namespace. The
 * checks raise NullError, unlike the handlers that report a bad argument through rc.Error and
 * return.
 */
#include "script/builtins/LScriptHldObject.h"

#include <fmt/core.h>

#include "battle/units/objects/LFightObject.h"
#include "engine/base/Errors.h"

namespace Zorlo::LScriptHldObject {

BuiltinBindings Bindings() {
    // The entries follow the numbers in the header, from 16 for GetAttr to 89 for
    // GetSoldierInitNum, with gaps after 56 and 63. A handler that is declared there but not
    // listed here is missing from the returned table.
    return {ZORLO_BUILTIN(GetAttr),
            ZORLO_BUILTIN(SetAttr),
            ZORLO_BUILTIN(AddAttr),
            ZORLO_BUILTIN(SubAttr),
            ZORLO_BUILTIN(MulAttr),
            ZORLO_BUILTIN(SetUnitName),
            ZORLO_BUILTIN(GetCtrlVar),
            ZORLO_BUILTIN(SetCtrlVar),
            ZORLO_BUILTIN(GetSkillAttr),
            ZORLO_BUILTIN(SetSkillAttr),
            ZORLO_BUILTIN(ModifySkillAttr),
            ZORLO_BUILTIN(GetSkillSummon),
            ZORLO_BUILTIN(GetSkillLevel),
            ZORLO_BUILTIN(GetAngle),
            ZORLO_BUILTIN(GetPosition),
            ZORLO_BUILTIN(SetPosition),
            ZORLO_BUILTIN(GetFutherPosition),
            ZORLO_BUILTIN(GetNearPosition),
            ZORLO_BUILTIN(GetNearestPosFromList),
            ZORLO_BUILTIN(GetUnitType),
            ZORLO_BUILTIN(GetUnitId),
            ZORLO_BUILTIN(LookAt),
            ZORLO_BUILTIN(LookTo),
            ZORLO_BUILTIN(SetSize),
            ZORLO_BUILTIN(AddAnger),
            ZORLO_BUILTIN(GetBattleSide),
            ZORLO_BUILTIN(GetEnemySide),
            ZORLO_BUILTIN(WillDeathByBullet),
            ZORLO_BUILTIN(IsDeath),
            ZORLO_BUILTIN(DoDeath),
            ZORLO_BUILTIN(CheckStateCan),
            ZORLO_BUILTIN(CanBeAttack),
            ZORLO_BUILTIN(SetCanStartAI),
            ZORLO_BUILTIN(GetNearest),
            ZORLO_BUILTIN(GetFarthest),
            ZORLO_BUILTIN(JumpTo),
            ZORLO_BUILTIN(FireTo),
            ZORLO_BUILTIN(GetPursueTarget),
            ZORLO_BUILTIN(GetBattleUnitList),
            ZORLO_BUILTIN(IsHeroDead),
            ZORLO_BUILTIN(GetBeHitPosType),
            ZORLO_BUILTIN(UpdateArmyState),
            ZORLO_BUILTIN(CheckAngerIsFull),
            ZORLO_BUILTIN(CureArmy),
            ZORLO_BUILTIN(GetSoldierNum),
            ZORLO_BUILTIN(GetSoldierInitNum)};
}

// Does not return. The owner is used only for the text of the message.
void ThrowWrongOwner(const LScriptObject* handleObj) {
    throw NullError(
        fmt::format("{} is not the kind of object that the built-in acts on.", TextOf(handleObj)));
}

// For callers to whom a null in a list is an error and not an entry to skip. The reference is
// borrowed: it lasts only as long as something still owns the unit.
LFightObject& Present(const UnitRef& unit) {
    if (!unit)
        throw NullError("A list of units holds a null.");
    return *unit;
}

}  // namespace Zorlo::LScriptHldObject
