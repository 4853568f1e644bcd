#include "script/builtins/LScriptHldBattle.h"

#include "battle/units/objects/LFightObject.h"
#include "engine/base/Errors.h"

namespace Zorlo::LScriptHldBattle {

LFightObject& OwnerUnit(LScriptObject* handleObj) {
    LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        throw NullError("The owner is no unit: " + TextOf(handleObj));
    return *owner;
}

BuiltinBindings Bindings() {
    return {ZORLO_BUILTIN(GetHurtHpVal),
            ZORLO_BUILTIN(SetHurtHpVal),
            ZORLO_BUILTIN(GetHurtHpDmgType),
            ZORLO_BUILTIN(SetHurtHpDmgType),
            ZORLO_BUILTIN(GetHurtHpCleaveAtk),
            ZORLO_BUILTIN(SetHurtHpCleaveAtk),
            ZORLO_BUILTIN(GetHurtHpHurtObj),
            ZORLO_BUILTIN(GetHurtHpHurtValue),
            ZORLO_BUILTIN(GetHurtHpAtkObj),
            ZORLO_BUILTIN(StartAI),
            ZORLO_BUILTIN(StopAI),
            ZORLO_BUILTIN(SetAITarget),
            ZORLO_BUILTIN(FindEnemy),
            ZORLO_BUILTIN(FindUnitListBySkillTarget),
            ZORLO_BUILTIN(FindUnitListBySkillTargetId),
            ZORLO_BUILTIN(FindUnitListByArmyType),
            ZORLO_BUILTIN(FindEnemyList),
            ZORLO_BUILTIN(FindUnitList),
            ZORLO_BUILTIN(SortUnitList),
            ZORLO_BUILTIN(SortUnitListByAttr),
            ZORLO_BUILTIN(ApplyPursue),
            ZORLO_BUILTIN(ChangePursueTarget),
            ZORLO_BUILTIN(GetNextPursueSkillId),
            ZORLO_BUILTIN(IsPursuing),
            ZORLO_BUILTIN(ApplySkill),
            ZORLO_BUILTIN(ApplySkillByIndex),
            ZORLO_BUILTIN(GetCurSkillItemKey),
            ZORLO_BUILTIN(CheckFindTarget),
            ZORLO_BUILTIN(CheckTargetPosX),
            ZORLO_BUILTIN(GetPointInFrontOfMe),
            ZORLO_BUILTIN(GetRandomPointAroundMe),
            ZORLO_BUILTIN(ShakeCamera),
            ZORLO_BUILTIN(ShowCircleEffectiveRange),
            ZORLO_BUILTIN(UnitListSub),
            ZORLO_BUILTIN(UnitListAdd)};
}

}  // namespace Zorlo::LScriptHldBattle
