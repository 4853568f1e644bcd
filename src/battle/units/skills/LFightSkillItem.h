/// One cast of a skill. Each of its phases starts a tag of the cast's script, and waits on that script's
/// clock. Make one with LHolder::Make.
#pragma once

#include <string_view>

#include "battle/units/skills/LFightSkillPhase.h"
#include "config/Rows.h"
#include "config/Table.h"
#include "script/values/ScriptReferent.h"

namespace Zorlo {

class ILScript;
class LEffectObject;
class LFightObject;
class LFightSkill;
class LHolder;

class LFightSkillItem final : public ScriptReferent {
public:
    LFightSkillItem(LHolder& holder, int32_t skillId, int32_t skillLevel, int32_t itemKey,
                    LFightObject* owner, LFightObject* targetObj);
    void CutLinks() override;

    int32_t GetSkillItemKey() const { return m_skillItemKey; }
    /// 0 until the script's "init" tag has run.
    int32_t GetScriptKey() const { return m_scriptKey; }
    void SetScriptKey(int32_t scriptKey) { m_scriptKey = scriptKey; }
    LFightSkillPhase GetPhase() const { return m_phase; }
    void SetPhase(LFightSkillPhase newPhase) { m_phase = newPhase; }
    bool IsEnd() const { return m_phase == LFightSkillPhase::SKILL_PHASE_FINISHED; }
    std::string_view GetPhaseTagName() const;

    /// Hands the script the three phase times, and runs the current phase; the others follow by themselves.
    void StartSkillPhase();
    void OnSkillPhaseWaitEnd();
    /// Moves on to the phase after `phaseId`, without starting it. A wait that is running goes on, and moves
    /// the cast on once more.
    bool SetPhaseEnd(LFightSkillPhase phaseId);
    /// Finishes the cast, and stops its script, its start effect and its timers.
    void ForceStop();
    /// Both the phase's and the start effect's.
    void StopWaitTimer();

    /// Shows the start effect, after the row's delay.
    void PlayEffect();
    /// Gives the buffs that come with the strike.
    void ApplySkillBuff();

private:
    bool CheckCaster(const LFightObject* caster) const;
    void PublishPhaseTimes(ILScript& script, const LFightObject& caster, const LFightSkill& skill) const;
    void PlayAttackSound(int32_t delayMS) const;
    int32_t PhaseWait(const ILScript& script, const LFightSkill& skill) const;
    void StartPhaseTag() const;
    void WaitForPhaseEnd(int32_t waitMS);
    template <void (LFightSkillItem::*Callback)()>
    int32_t StartTimer(int32_t timeoutMS);
    void StopTimer(int32_t& timerKey);
    void CreateStartEffect();

    LHolder& m_holder;
    const int32_t m_skillId;
    const int32_t m_skillLevel;
    const int32_t m_skillItemKey;
    const Config::RowPtr<Config::CfgSkill> m_cfgSkill;  ///< Null if the table has lost the skill.
    std::shared_ptr<LFightObject> m_owner;
    std::shared_ptr<LFightObject> m_targetObj;
    std::shared_ptr<LEffectObject> m_gunfireObj;  ///< The start effect.
    LFightSkillPhase m_phase = LFightSkillPhase::SKILL_PHASE_PRE;
    int32_t m_scriptKey = 0;
    int32_t m_timerKey = 0;
    int32_t m_effectTimerKey = 0;
};

}  // namespace Zorlo
