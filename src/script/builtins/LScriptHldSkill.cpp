#include "script/builtins/LScriptHldSkill.h"

#include "battle/units/objects/LHeroObject.h"
#include "script/builtins/LScriptHldSkillOwners.h"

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

LFightObject& FightOwner(LScriptObject* handleObj) {
    LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        throw NullError("The owner of a skill's built-in is no fight object.");
    return *owner;
}

LHeroObject& HeroOwner(LScriptObject* handleObj) {
    LHeroObject* const owner = As<LHeroObject>(handleObj);
    if (!owner)
        throw NullError("The owner of a hero's built-in is no hero.");
    return *owner;
}

LFightObject* LivingFightOwner(LScriptObject* handleObj) {
    LFightObject* const owner = As<LFightObject>(handleObj);
    return owner && !owner->IsDeath() ? owner : nullptr;
}

}  // namespace Zorlo::LScriptHldSkill
