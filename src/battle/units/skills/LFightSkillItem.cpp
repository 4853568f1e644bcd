/*
 * Drives one cast from wind-up to its end. StartSkillPhase gives the script its phase times, then
 * starts the current phase's tag and waits. When the wait ends, OnSkillPhaseWaitEnd moves the
 * phase on through SetPhaseEnd, and starts the next tag and wait until the cast is finished. The
 * script is looked up by its key at each of these steps, since it can end between them, so the key
 * has to be set before the first phase starts.
 */
#include "battle/units/skills/LFightSkillItem.h"

#include <fmt/format.h>

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/buffs/LBuff.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "config/PBData.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/XDefine.h"
#include "script/ILScript.h"
#include "script/ILScriptMgr.h"

namespace Zorlo {

using enum LFightSkillPhase;

namespace {

constexpr std::string_view kMoveTimeVarName = "__skill_mov_time";

}  // namespace

// A missing row is logged but the item is still made, so whatever reads m_cfgSkill has to allow
// for null.
LFightSkillItem::LFightSkillItem(LHolder& holder, int32_t skillId, int32_t skillLevel, int32_t itemKey,
                                 LFightObject* owner, LFightObject* targetObj)
    : m_holder(holder),
      m_skillId(skillId),
      m_skillLevel(skillLevel),
      m_skillItemKey(itemKey),
      m_cfgSkill(Config::PBData::SkillDic().TryGetValue(skillId)),
      m_owner(Shared(owner)),
      m_targetObj(Shared(targetObj)) {
    if (!m_cfgSkill)
        m_holder.Logger().LogError(
            fmt::format("LFightSkillItem Error ! Can't find CfgSkill ! id:{}", skillId));
}

// Once the links are cut, a wait that still ends finds no owner and goes no further.
void LFightSkillItem::CutLinks() {
    m_owner.reset();
    m_targetObj.reset();
    m_gunfireObj.reset();
}

std::string_view LFightSkillItem::GetPhaseTagName() const {
    switch (m_phase) {
        case SKILL_PHASE_PRE: return "skill_pre";
        case SKILL_PHASE_MID: return "skill_mid";
        case SKILL_PHASE_AFTER: return "skill_aft";
        default: return {};
    }
}

void LFightSkillItem::StartSkillPhase() {
    // Script code run by the tag could drop the last other reference to this item; the pin keeps
    // it alive until the method returns.
    const ObjectRef pinned = shared_from_this();
    const std::shared_ptr<ILScript> script = m_holder.ScriptMgr().GetScript(m_scriptKey);
    const std::shared_ptr<LFightObject> caster = script ? As<LFightObject>(script->GetSrcObject()) : nullptr;
    if (!script || !CheckCaster(caster.get())) {
        StopWaitTimer();
        return;
    }
    const std::shared_ptr<LFightSkill> skill = caster->GetFightSkillById(m_skillId);
    if (!skill) {
        m_holder.Logger().LogError(
            fmt::format("StartSkillPhase error,fightSkill is null,skillId{}", m_skillId));
        StopWaitTimer();
        return;
    }

    // The times go out before PhaseWait, which reads them back from the script.
    PublishPhaseTimes(*script, *caster, *skill);
    // Read before the tag starts, so a tag that changes the time variables affects later phases
    // but not its own wait.
    const int32_t waitMS = PhaseWait(*script, *skill);
    StartPhaseTag();
    WaitForPhaseEnd(waitMS);
}

// Reached from the timer, or directly from WaitForPhaseEnd when there is nothing to wait for. If
// all three waits are 0, the calls nest and the whole cast is over before StartSkillPhase returns.
void LFightSkillItem::OnSkillPhaseWaitEnd() {
    const ObjectRef pinned = shared_from_this();
    const std::shared_ptr<ILScript> script = m_holder.ScriptMgr().GetScript(m_scriptKey);
    if (!script || script->IsRelease()) {
        StopTimer(m_timerKey);
        return;
    }
    if (!CheckCaster(m_owner.get()))
        return;
    const std::shared_ptr<LFightSkill> skill = m_owner->GetFightSkillById(m_skillId);
    // SetPhaseEnd changes m_phase, so everything below concerns the new phase. It fails if the
    // cost could not be paid, and after the recovery IsEnd stops the chain.
    if (!skill || !SetPhaseEnd(m_phase) || IsEnd())
        return;

    const int32_t waitMS = PhaseWait(*script, *skill);
    // Noted before the tag runs, because a script may change the phase. The buffs still follow the
    // tag of the strike that began here.
    const bool strikes = m_phase == SKILL_PHASE_MID;
    StartPhaseTag();
    if (strikes)
        ApplySkillBuff();
    WaitForPhaseEnd(waitMS);
}

bool LFightSkillItem::CheckCaster(const LFightObject* caster) const {
    if (caster && !caster->IsDeath())
        return true;
    m_holder.Logger().LogError(fmt::format("StartSkillPhase error,fightObj is null,skillId{}", m_skillId));
    return false;
}

void LFightSkillItem::PublishPhaseTimes(ILScript& script, const LFightObject& caster,
                                        const LFightSkill& skill) const {
    for (const LFightSkillPhase phase : {SKILL_PHASE_PRE, SKILL_PHASE_MID, SKILL_PHASE_AFTER}) {
        int32_t timeMS = skill.GetSkillPhaseTime(phase);
        if (skill.IsActiveSkill()) {
            // The interval is a factor: at 0.5, a phase of 400 ms is published as 200. Skills that
            // are not active keep their times unscaled.
            timeMS = MathX::FixToInt(caster.GetAtkIntervalPercent() * static_cast<float>(timeMS));
            if (phase == SKILL_PHASE_PRE)
                PlayAttackSound(timeMS);
        }
        script.SetVariable(LFightSkill::GetSkillPhaseTimeVarName(phase), timeMS);
    }
    script.SetVariable(kMoveTimeVarName, 0);
}

void LFightSkillItem::PlayAttackSound(int32_t delayMS) const {
    IUIHolder* const view = m_holder.Root().ClientHolder();
    if (!m_holder.NeedUIDisplay() || !view || !m_cfgSkill || m_cfgSkill->atksound().empty())
        return;
    // Never the battle's own generator, which a battle without a view has to leave in the same state.
    const Config::CfgAudioParam& sound = m_cfgSkill->atksound(MathX::Random(0, m_cfgSkill->atksound_size()));
    view->PlaySound(sound.soundid(), static_cast<float>(delayMS) * XDefine::UNIT_SECOND_PER_MS);
}

// The script's variable wins over the skill's own time, which is the fallback and is not scaled by
// the attack interval. A missing variable is logged, a null one is not.
int32_t LFightSkillItem::PhaseWait(const ILScript& script, const LFightSkill& skill) const {
    const std::optional<LRObj> time = script.GetScriptVar(LFightSkill::GetSkillPhaseTimeVarName(m_phase));
    if (!time)
        m_holder.Logger().LogError(fmt::format("varVal is null ! SkillId:{}", m_skillId));
    return time && !time->IsNull() ? time->GetInt() : skill.GetSkillPhaseTime(m_phase);
}

void LFightSkillItem::StartPhaseTag() const {
    m_holder.ScriptMgr().TryStartTaskTag(m_scriptKey, GetPhaseTagName(), {});
}

void LFightSkillItem::WaitForPhaseEnd(int32_t waitMS) {
    if (waitMS <= 0)
        OnSkillPhaseWaitEnd();
    else
        m_timerKey = StartTimer<&LFightSkillItem::OnSkillPhaseWaitEnd>(waitMS);
}

// Phases only move forward, compared by number. The cost is charged only when PRE is ended, so
// ending MID while still in PRE goes to AFTER without charging.
bool LFightSkillItem::SetPhaseEnd(LFightSkillPhase phaseId) {
    if (phaseId < m_phase) {
        m_holder.Logger().LogError(
            fmt::format("SetPhaseEnd error,newPhaseId:{},currPhase:{},skillId:{} skillItemKey:{}",
                        EnumName(phaseId), EnumName(m_phase), m_skillId, m_skillItemKey));
        return false;
    }

    switch (phaseId) {
        case SKILL_PHASE_PRE:
            if (!m_owner || !m_owner->DoSkillCost(m_skillId)) {
                ForceStop();
                return false;
            }
            m_phase = SKILL_PHASE_MID;
            return true;
        case SKILL_PHASE_MID: m_phase = SKILL_PHASE_AFTER; return true;
        case SKILL_PHASE_AFTER:
        case SKILL_PHASE_FINISHED:
            // Catches FINISHED passed twice. AFTER on a finished cast was already turned away
            // above, as 3 is less than 5.
            if (IsEnd()) {
                m_holder.Logger().LogError("SetPhaseEnd error, this.GetPhase() is finished");
                return false;
            }
            m_phase = SKILL_PHASE_FINISHED;
            return true;
    }
    // Reached by a number that names no phase, such as a 4 from a script.
    m_holder.Logger().LogError("SetPhaseEnd error,unsupport skill phase");
    return false;
}

void LFightSkillItem::ForceStop() {
    const ObjectRef pinned = shared_from_this();
    if (m_gunfireObj)
        m_gunfireObj->DoDeath();
    // Set before the script is stopped, so that anything run by the stopping already sees the cast
    // as over.
    m_phase = SKILL_PHASE_FINISHED;
    m_holder.ScriptMgr().StopScript(m_scriptKey);
    StopWaitTimer();
}

void LFightSkillItem::StopWaitTimer() {
    StopTimer(m_timerKey);
    StopTimer(m_effectTimerKey);
}

// A script that has ended in the meantime has no clock, and leaves nothing to wait for. The timer keeps the
// item alive until it fires.
template <void (LFightSkillItem::*Callback)()>
int32_t LFightSkillItem::StartTimer(int32_t timeoutMS) {
    ITimerMgr* const clock = m_holder.SoloMgr().GetTimerMgr(m_scriptKey);
    if (!clock)
        return 0;
    return clock->RegisterTimer(timeoutMS, Bind<Callback>(Shared(*this)), 1);
}

void LFightSkillItem::StopTimer(int32_t& timerKey) {
    // Key 0 means no timer. The key is cleared before the call, so stopping again does nothing.
    if (timerKey != 0)
        m_holder.UnregisterTimer(std::exchange(timerKey, 0), true);
}

void LFightSkillItem::PlayEffect() {
    // With a negative delay the effect comes with the bullet instead.
    if (!m_cfgSkill || m_cfgSkill->starteffectms() < 0)
        return;
    if (m_cfgSkill->starteffectms() == 0)
        CreateStartEffect();
    else
        m_effectTimerKey = StartTimer<&LFightSkillItem::CreateStartEffect>(m_cfgSkill->starteffectms());
}

void LFightSkillItem::CreateStartEffect() {
    // The row needs no check here, since PlayEffect made it and the pointer is const. The owner
    // and the phase are checked because either may have changed during the delay.
    const int32_t effectId = m_cfgSkill->startposeffect();
    if (!m_owner || m_owner->IsDeath() || IsEnd() || effectId == 0)
        return;
    const std::shared_ptr<ILScript> script = m_holder.ScriptMgr().GetScript(m_scriptKey);
    m_gunfireObj = m_holder.BattleServerMgr().CreateEffect(
        script.get(), *m_owner, effectId, m_owner->GetPosition(), 0, m_owner->GetBattleSide(), m_owner.get());
}

void LFightSkillItem::ApplySkillBuff() {
    if (m_owner)
        LBuff::ApplySkillBuffByTargetRule(m_holder, *m_owner, m_targetObj.get(), Config::BtSpecTarget,
                                          m_skillId, m_skillLevel);
}

}  // namespace Zorlo
