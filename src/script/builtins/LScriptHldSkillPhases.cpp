/// The times of a skill, and the phases of its casts, which a skill's script runs and may cut short.
#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LFightSkillItem.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/LScriptCheck.h"
#include "script/builtins/LScriptHldSkill.h"

namespace Zorlo::LScriptHldSkill {

namespace {

/// What the skill's attributes answer where the row has no number.
constexpr int32_t kNoValue = -1;

}  // namespace

void Handle_GetSkillCdTime_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, int32_t skillId) {
    const std::shared_ptr<LFightSkill> skill = OwnerSkill(
        script, handleObj, lco, rc, skillId, "Handle_GetSkillCdTime_Real skill not found by skillId:");
    if (!skill)
        return;
    rc.Finish(skill->GetCurAttr(LFightSkillAttr::SKILL_ATTR_COLDDOWN));
}

void Handle_GetSkillTime_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, int32_t skillId) {
    const std::shared_ptr<LFightSkill> skill =
        OwnerSkill(script, handleObj, lco, rc, skillId,
                   "Handle_GetSkillTime_Real but skill info null == exist,currSkillId:");
    if (!skill)
        return;
    rc.Finish(skill->GetSkillTime());
}

void Handle_GetSkillPhaseTime_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                   LScriptExecResult& rc, int32_t skillId, LFightSkillPhase phase) {
    const std::shared_ptr<LFightSkill> skill =
        OwnerSkill(script, handleObj, lco, rc, skillId,
                   "Handle_GetSkillPhaseTime_Real but skill info null == exist,currSkillId:");
    if (!skill)
        return;
    const int32_t timeMS = skill->GetSkillPhaseTime(phase);
    if (timeMS == LFightSkill::kNoPhaseTime) {
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetSkillPhaseTime_Real exec failed, phase:" + EnumName(phase));
    }
    rc.Finish(timeMS);
}

void Handle_GetSkillHurtNumber_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                    LScriptExecResult& rc, int32_t skillId) {
    const std::shared_ptr<LFightSkill> skill = OwnerSkill(
        script, handleObj, lco, rc, skillId, "GetSkillHurtNumber but skill info not exist,skillId:");
    if (!skill)
        return;
    // A row without a limit says -1, which scripts cannot count with.
    const int32_t count = skill->GetCurAttr(LFightSkillAttr::SKILL_ATTR_HURTNUMBER);
    if (count == kNoValue) {
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_GetSkillHurtNumber exec failed, skillId:{}", skillId));
    }
    rc.Finish(count);
}

void Handle_SkillPhaseEnd_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t skillId, int32_t skillItemKey,
                               LFightSkillPhase phase) {
    const std::shared_ptr<LFightSkill> skill = OwnerSkill(
        script, handleObj, lco, rc, skillId, "Handle_SkillPhaseEnd_Real but skill info not exist,skillId:");
    if (!skill)
        return;
    // A phase that cannot end is the cast's to log.
    skill->SetPhaseEnd(skillItemKey, phase);
    rc.Finish();
}

void Handle_StartSkillPhase_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*,
                                 LScriptExecResult& rc, int32_t skillId, int32_t skillItemKey,
                                 int32_t timeoutMS) {
    // None of the failures is the script's error: it goes on at once.
    rc.Finish();
    XLogInAbstract& logger = script.holder().Logger();
    const LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return logger.LogError("Handle_StartSkillPhase_Real failed, fightObj not exists ");
    const std::shared_ptr<LFightSkill> skill = owner->GetFightSkillById(skillId);
    if (!skill) {
        return logger.LogError(
            fmt::format("Handle_StartSkillPhase_Real failed, fightSkill not found by skillId {}", skillId));
    }
    const std::shared_ptr<LFightSkillItem> cast = skill->GetSkillItem(skillItemKey);
    if (!cast) {
        return logger.LogError(fmt::format(
            "Handle_StartSkillPhase_Real failed, skillItem not found by skillItemKey {}", skillItemKey));
    }

    // The wait comes first, as a phase that takes no time may end the cast at once. A cast that is gone has
    // been finished.
    rc.Wait(LScriptCheck::CreateTimerCheck(script, timeoutMS, [watched = std::weak_ptr(cast)] {
        const std::shared_ptr<LFightSkillItem> alive = watched.lock();
        return !alive || alive->IsEnd();
    }));
    cast->StartSkillPhase();
}

}  // namespace Zorlo::LScriptHldSkill
