/*
 * Finds the skill that a built-in names by id on the call's owner, and sets the call's error when
 * there is none.
 */
#include "script/builtins/LScriptHldSkill.h"

#include <fmt/core.h>

#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "script/LScriptExecResult.h"

namespace Zorlo::LScriptHldSkill {

std::shared_ptr<LFightSkill> OwnerSkill(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                        LScriptExecResult& rc, int32_t skillId, std::string_view complaint) {
    std::shared_ptr<LFightSkill> skill =
        OwnerAs<LFightObject>(handleObj, kNoFightOwner).GetFightSkillById(skillId);
    // The error is already set here, so a caller that gets null need not report it again.
    if (!skill)
        rc.Error(script, "", handleObj, lco, fmt::format("{}{}", complaint, skillId));
    return skill;
}

}  // namespace Zorlo::LScriptHldSkill
