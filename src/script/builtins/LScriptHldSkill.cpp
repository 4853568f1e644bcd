#include "script/builtins/LScriptHldSkill.h"

#include <fmt/core.h>

#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "script/LScriptExecResult.h"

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

std::shared_ptr<LFightSkill> OwnerSkill(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                        LScriptExecResult& rc, int32_t skillId, std::string_view complaint) {
    std::shared_ptr<LFightSkill> skill =
        OwnerAs<LFightObject>(handleObj, kNoFightOwner).GetFightSkillById(skillId);
    if (!skill)
        rc.Error(script, "", handleObj, lco, fmt::format("{}{}", complaint, skillId));
    return skill;
}

}  // namespace Zorlo::LScriptHldSkill
