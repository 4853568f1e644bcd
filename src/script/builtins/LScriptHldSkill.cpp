#include "script/builtins/LScriptHldSkill.h"

#include <fmt/core.h>

#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "script/LScriptExecResult.h"

namespace Zorlo::LScriptHldSkill {

BuiltinBindings Bindings() {
    return {ZORLO_BIND(GetSkillIdByIndex),
            ZORLO_BIND(GetSkillIndexById),
            ZORLO_BIND(GetSkillAttackScope),
            ZORLO_BIND(GetSkillCasterScope),
            ZORLO_BIND(GetSkillCasterScopeByIndex),
            ZORLO_BIND(GetSkillIdByQueue),
            ZORLO_BIND(CheckSkillIsLockById),
            ZORLO_BIND(GetCurQueueSkillId),
            ZORLO_BIND(GetBuffIdByBuff),
            ZORLO_BIND(ApplyAllPassiveSkill),
            ZORLO_BIND(GetSkillLevelBySkillId),
            ZORLO_BIND(GetAtkSpeed),
            ZORLO_BIND(GetSkillArmyType),
            ZORLO_BIND(GetSkillCdTime),
            ZORLO_BIND(SkillPhaseEnd),
            ZORLO_BIND(GetSkillPhaseTime),
            ZORLO_BIND(GetSkillTime),
            ZORLO_BIND(GetSkillHurtNumber),
            ZORLO_BIND(IsSkillAvail),
            ZORLO_BIND(StartSkillPhase),
            ZORLO_BIND(GetPartOfScope),
            ZORLO_BIND(SkillHurtHp),
            ZORLO_BIND(SkillHurtHpConstantValue),
            ZORLO_BIND(SkillHurtOff),
            ZORLO_BIND(BuffHurtHpConstantValue),
            ZORLO_BIND(SkillHurtHpPercent),
            ZORLO_BIND(HeroUseBigSkillIfCan)};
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
