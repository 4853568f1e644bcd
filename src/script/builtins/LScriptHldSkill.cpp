#include "script/builtins/LScriptHldSkill.h"

namespace Zorlo::LScriptHldSkill {

BuiltinBindings Bindings() {
    return {ZORLO_BUILTIN(GetSkillIdByIndex),
            ZORLO_BUILTIN(GetSkillIndexById),
            ZORLO_BUILTIN(GetSkillAttackScope),
            ZORLO_BUILTIN(GetSkillCasterScope),
            ZORLO_BUILTIN(GetSkillCasterScopeByIndex),
            ZORLO_BUILTIN(GetSkillIdByQueue),
            ZORLO_BUILTIN(CheckSkillIsLockById),
            ZORLO_BUILTIN(GetCurQueueSkillId),
            ZORLO_BUILTIN(GetBuffIdByBuff),
            ZORLO_BUILTIN(ApplyAllPassiveSkill),
            ZORLO_BUILTIN(GetSkillLevelBySkillId),
            ZORLO_BUILTIN(GetAtkSpeed),
            ZORLO_BUILTIN(GetSkillArmyType),
            ZORLO_BUILTIN(GetSkillCdTime),
            ZORLO_BUILTIN(SkillPhaseEnd),
            ZORLO_BUILTIN(GetSkillPhaseTime),
            ZORLO_BUILTIN(GetSkillTime),
            ZORLO_BUILTIN(GetSkillHurtNumber),
            ZORLO_BUILTIN(IsSkillAvail),
            ZORLO_BUILTIN(StartSkillPhase),
            ZORLO_BUILTIN(GetPartOfScope),
            ZORLO_BUILTIN(SkillHurtHp),
            ZORLO_BUILTIN(SkillHurtHpConstantValue),
            ZORLO_BUILTIN(SkillHurtOff),
            ZORLO_BUILTIN(BuffHurtHpConstantValue),
            ZORLO_BUILTIN(SkillHurtHpPercent),
            ZORLO_BUILTIN(HeroUseBigSkillIfCan)};
}

}  // namespace Zorlo::LScriptHldSkill
