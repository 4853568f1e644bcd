#include "script/builtins/LScriptHldBattle.h"

namespace Zorlo::LScriptHldBattle {

BuiltinBindings Bindings() {
    return {ZORLO_BIND(GetHurtHpVal),
            ZORLO_BIND(SetHurtHpVal),
            ZORLO_BIND(GetHurtHpDmgType),
            ZORLO_BIND(SetHurtHpDmgType),
            ZORLO_BIND(GetHurtHpCleaveAtk),
            ZORLO_BIND(SetHurtHpCleaveAtk),
            ZORLO_BIND(GetHurtHpHurtObj),
            ZORLO_BIND(GetHurtHpHurtValue),
            ZORLO_BIND(GetHurtHpAtkObj),
            ZORLO_BIND(StartAI),
            ZORLO_BIND(StopAI),
            ZORLO_BIND(SetAITarget),
            ZORLO_BIND(FindEnemy),
            ZORLO_BIND(FindUnitListBySkillTarget),
            ZORLO_BIND(FindUnitListBySkillTargetId),
            ZORLO_BIND(FindUnitListByArmyType),
            ZORLO_BIND(FindEnemyList),
            ZORLO_BIND(FindUnitList),
            ZORLO_BIND(SortUnitList),
            ZORLO_BIND(SortUnitListByAttr),
            ZORLO_BIND(ApplyPursue),
            ZORLO_BIND(ChangePursueTarget),
            ZORLO_BIND(GetNextPursueSkillId),
            ZORLO_BIND(IsPursuing),
            ZORLO_BIND(ApplySkill),
            ZORLO_BIND(ApplySkillByIndex),
            ZORLO_BIND(GetCurSkillItemKey),
            ZORLO_BIND(CheckFindTarget),
            ZORLO_BIND(CheckTargetPosX),
            ZORLO_BIND(GetPointInFrontOfMe),
            ZORLO_BIND(GetRandomPointAroundMe),
            ZORLO_BIND(ShakeCamera),
            ZORLO_BIND(ShowCircleEffectiveRange),
            ZORLO_BIND(UnitListSub),
            ZORLO_BIND(UnitListAdd)};
}

}  // namespace Zorlo::LScriptHldBattle
