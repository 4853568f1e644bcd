/// Applying a skill, from the request to the end of the skill's script.
#include <fmt/format.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/buffs/LBuffGroup.h"
#include "battle/units/hurt/CameraShake.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LAIPursue.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LSkillIndex.h"
#include "config/Decimals.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo {

using enum LSkillIndex;

/// What a skill's application remembers until its script has ended.
struct LFightObject::Application {
    // The strong references keep caster, skill and target alive through the ready time and the
    // script, even if the battle drops them meanwhile.
    std::shared_ptr<LFightObject> caster;
    std::shared_ptr<LFightSkill> skill;
    std::shared_ptr<LFightObject> target;
    // Weak, because the asking script may end before the skill does. It then locks to null, and
    // the pursuit is left alone.
    std::weak_ptr<ILScript> askingScript;
    int32_t skillId = 0;  ///< As it was asked for, even if another skill stands in.
    int32_t level = 0;
    // Comes from RebuildCurrSkillItem. Only a positive key can be tied to a script.
    int32_t itemKey = 0;
    Fix64 modelScale;  ///< The caster's from before.

    // What its timer and its script call back: bound to a copy in the holder's pool, since a closure that
    // holds all of this would take a block of the heap for each cast.
    void StartScript() const { caster->StartSkillScript(*this); }
    void EndScript() const { caster->EndSkillScript(*this); }
};

namespace {

/// How long a hidden caster shows itself to the other side.
constexpr int32_t kRevealTimeMS = 2000;

bool IsDeathSkill(const LFightSkill& skill) { return skill.GetSkillIndex() == INDEX_TYPE_DEATH; }

bool IsActiveBigSkill(const LFightSkill& skill) {
    return skill.IsActiveSkill() && skill.GetSkillIndex() == INDEX_TYPE_BIG;
}

// Inactive and innate skills share one type. StopAIScript ends only SCRIPT_TYPE_SKILL_HURT among
// these, so innate and death scripts outlive the AI.
LScriptType ScriptTypeOf(const LFightSkill& skill) {
    if (!skill.IsActiveSkill() || skill.GetSkillIndex() == INDEX_TYPE_INNATE)
        return LScriptType::SCRIPT_TYPE_INNATE;
    return IsDeathSkill(skill) ? LScriptType::SCRIPT_TYPE_SKILL_DEATH : LScriptType::SCRIPT_TYPE_SKILL_HURT;
}

}  // namespace

// Checks the request, makes way for an active skill, pays for a big one, turns to the target and
// then starts the script, at once or after the ready time. True means that the application went
// ahead; a script that fails to start is only logged.
bool LFightObject::ApplySkill(int32_t skillId, LFightObject* targetSelector, ILScript* script) {
    // The references are taken before any listener can run, so caster and skill can't vanish
    // halfway through.
    Application application{
        .caster = Shared(*this),
        .skill = GetFightSkillById(skillId),
        .target = Shared(targetSelector),
        .askingScript = script ? script->weak_from_this() : std::weak_ptr<ILScript>(),
        .skillId = skillId,
    };
    // Also refuses a missing skill, so the pointer is valid from here on.
    if (!MayApplySkill(application.skill.get(), skillId))
        return false;

    LFightSkill& skill = *application.skill;
    // Fixed now, so a level gained during the ready time doesn't alter this cast.
    application.level = skill.GetSkillLevel();
    if (skill.IsActiveSkill() && !OpenActiveSkill(skill, skillId))
        return false;

    const Config::CfgSkill& row = *skill.GetCfgSkill();
    // Must be read before SpendBigSkill changes the scale, because EndSkillScript puts this value
    // back.
    application.modelScale = GetCurrAttr(LObjectAttr::ATTR_MODEL_SCALE);
    if (IsActiveBigSkill(skill))
        SpendBigSkill(row, application.modelScale);
    if (targetSelector)
        FaceSkillTarget(*targetSelector, skill.IsActiveSkill());

    // The timer and the script each get a copy of the application, so the key has to be in place
    // before either copy is made.
    application.itemKey = skill.RebuildCurrSkillItem(targetSelector);
    // Makes the skill current before its script starts, since OnSkillScriptEnd removes the item
    // only if the skill is still current.
    if (skill.IsActiveSkill())
        BeginActiveSkill(skill);

    // A ready time of zero or less starts the script within this call. With a longer one the
    // caster may die while waiting, which is why StartSkillScript checks for death again.
    if (row.readytime() <= 0) {
        StartSkillScript(application);
    } else {
        ITimerMgr& clock = *m_holder.SoloMgr().GetTimerMgr(TimeAxis::StrictAxis);
        clock.RegisterTimer(
            row.readytime(),
            Bind<&Application::StartScript>(m_holder.ScriptPool().Make<Application>(application)), 1);
    }
    // Set when the skill is applied, not when its script starts, so a ready time doesn't push it
    // back.
    m_lastAttackTime = m_holder.GetBattleNowSecond();
    return true;
}

bool LFightObject::ApplySkill(int32_t /*skillId*/, XVector3 /*targetSelector*/, ILScript* /*script*/) {
    throw NotImplementedError("unsupport ApplySkill with XVector3");
}

// A dead unit gets past the death check only with its death skill. An unknown skill and a dead
// caster are logged; an unavailable skill is refused without a log entry here.
bool LFightObject::MayApplySkill(const LFightSkill* skill, int32_t skillId) const {
    if (!skill) {
        m_holder.Logger().LogError(fmt::format("Object not own skillId:{}", skillId));
        return false;
    }
    if (IsDeath() && !IsDeathSkill(*skill)) {
        m_holder.Logger().LogWarning(fmt::format(
            "Object has been death but still try to ApplySkill, skillId:{}{}", skillId, ToString()));
        return false;
    }
    return IsSkillAvail(skillId);
}

// Makes way for the skill and announces it. False if it cannot go ahead, since a listener may kill the
// caster.
bool LFightObject::OpenActiveSkill(const LFightSkill& skill, int32_t skillId) {
    // A general skill doesn't stop the current cast. Any other active skill has to, and is refused
    // if that cast won't stop.
    if (skill.GetSkillIndex() != INDEX_TYPE_GENERAL && !StopCurrSkill()) {
        m_holder.Logger().LogWarning(
            fmt::format("Skill not available,cur skill can not be stop, new skillId:{}", skillId));
        return false;
    }

    const Config::CfgSkill& row = *skill.GetCfgSkill();
    m_holder.EventMgr().OnEvent_AndClearArgsAtOnce(LEventIdEnum::EVENT_APPLY_SKILL, this,
                                                   LRVRun{row.damagetype()});
    TellGuide(LEventIdEnum::EVENT_GUIDE_APPLY_SKILL, skillId);
    if (IsDeath())
        return false;

    ShakeCameraForSkill(m_holder, row, Config::ShakePSkillBegin);
    return true;
}

void LFightObject::SpendBigSkill(const Config::CfgSkill& cfgSkill, Fix64 modelScale) {
    if (cfgSkill.has_modelscale()) {
        // The configured factor multiplies the scale the unit has now: 1.5 on a scale of 100 gives
        // 150.
        const float scaled =
            Config::PBData::Value(cfgSkill.modelscale()) * static_cast<float>(modelScale.ToInt());
        UpdateCurrAttr(LObjectAttr::ATTR_MODEL_SCALE, Fix64(scaled));
    }
    // Anger never exceeds the maximum, so taking the whole maximum leaves exactly zero.
    SubAnger(MaxAnger(), false);
}

void LFightObject::FaceSkillTarget(const LFightObject& target, bool isActive) {
    // A unit that targets itself has no direction to turn to.
    if (&target != this)
        LookAt(target.GetPosition(), kOwnTurnSpeed);
    // Acting on the other side gives away a hidden caster for 2000 ms; helping its own side
    // doesn't.
    if (target.GetBattleSide() != GetBattleSide())
        SetVisible(true, kRevealTimeMS);
    // Passive skills leave the unit walking.
    if (isActive)
        StopActiveMove();
}

void LFightObject::BeginActiveSkill(LFightSkill& skill) {
    m_currSkill = Shared(skill);
    // A buff's reaction to the skill may lead to the unit's removal, so it is held during the
    // walk.
    const ObjectRef pinned = weak_from_this().lock();
    m_buffGroupList.WalkCopy([](LBuffGroup& group) { group.OnApplySkill(); });
}

void LFightObject::StartSkillScript(const Application& application) {
    LFightSkill& skill = *application.skill;
    if (IsDeath() && !IsDeathSkill(skill))
        return;
    // Passive skills run beside whatever the unit does, so they leave its base state alone.
    if (skill.IsActiveSkill())
        UpdateBaseState(LBaseState::STATE_ATTACK);

    const Config::CfgSkill& row = *skill.GetCfgSkill();
    TimeAxis timeAxis = TimeAxis::StrictAxis;
    // Stays empty when no solo was asked for, so the failure path below has none to stop.
    std::optional<int32_t> soloVersion;
    if (IsActiveBigSkill(skill) && row.showtime() > 0) {
        // Follows the caster's attack interval: a show time of 2000 at 0.8 becomes 1600.
        const auto showTimeMS =
            SaturatingCast<int32_t>(GetAtkIntervalPercent() * static_cast<float>(row.showtime()));
        soloVersion = m_holder.SoloMgr().TryStartSolo(application.caster, showTimeMS, timeAxis);
    }

    const ScriptStart start =
        StartScript(ScriptTypeOf(skill), timeAxis, row.skillhurt(),
                    Bind<&Application::EndScript>(m_holder.ScriptPool().Make<Application>(application)),
                    LRVRun{application.target, application.skillId, application.level, application.itemKey});
    if (start.started) {
        // The script's key is known only once it has started, so the skill's item learns it here.
        AttachSkillScript(application, start.key);
        return;
    }

    // Without a script no end callback will come, so the solo, the current skill and the attack
    // state are cleared here.
    m_holder.Logger().LogError("falied to start SCRIPT_TYPE_SKILL_HURT:" + row.skillhurt());
    if (soloVersion)
        m_holder.SoloMgr().TryStopSolo(*soloVersion);
    m_currSkill.reset();
    TryIdleState();
}

void LFightObject::AttachSkillScript(const Application& application, int32_t scriptKey) {
    // A key of zero or less means there is no item to hold the script. That is logged, and the
    // script is left running.
    if (application.itemKey > 0) {
        application.skill->SetItemScriptKey(application.itemKey, scriptKey);
    } else {
        m_holder.Logger().LogError(
            fmt::format("falied to start skill, or skill is end, skillItemKey:{} scriptKey:{}",
                        application.itemKey, scriptKey));
    }
    // Only a skill asked for by the unit's own pursuit counts as the pursuit's current one.
    // IsPursueScript accepts null and guarantees that aiPursue() is set.
    if (IsPursueScript(application.askingScript.lock().get()))
        aiPursue()->SetCurUseSkillId(application.skillId);
}

void LFightObject::EndSkillScript(const Application& application) {
    // Restored before the end is announced: a listener may apply the next skill at once, and that
    // one must note the plain scale.
    UpdateCurrAttr(LObjectAttr::ATTR_MODEL_SCALE, application.modelScale);
    OnSkillScriptEnd(*application.skill, application.itemKey, application.askingScript.lock().get());
}

void LFightObject::OnSkillScriptEnd(LFightSkill& skillInfo, int32_t skillItemKey, ILScript* script) {
    // The pursuit is reset before the end event goes out, so a listener finds it ready to choose
    // again.
    if (IsPursueScript(script))
        aiPursue()->ResetNextSkill();
    // If another skill has become current meanwhile, its items and the unit's state are left
    // alone.
    if (m_currSkill && m_currSkill->GetSkillId() == skillInfo.GetSkillId()) {
        skillInfo.RemoveItem(skillItemKey);
        // The skill stays current while other items of it remain: with two, the first end removes
        // one, and the second drops the skill and lets the unit go idle.
        if (m_currSkill->GetItemsCount() == 0) {
            m_currSkill.reset();
            TryIdleState();
        }
    }
    // Sent even if the skill was no longer current, so whoever waits for this item key gets its
    // answer.
    m_holder.EventMgr().OnEvent_AndClearArgsAtOnce(LEventIdEnum::EVENT_AI_CMD_SKILL_END, this,
                                                   LRVRun{skillItemKey});
}

// Compares keys, not pointers. A null script or a unit without a pursuit gives false.
bool LFightObject::IsPursueScript(const ILScript* script) const {
    return script && aiPursue() && script->GetScriptKey() == aiPursue()->GetPursueScriptKey();
}

// True also when nothing is being cast. False means that the current item refuses to stop, in
// which case the unit's state is unchanged here.
bool LFightObject::StopCurrSkill() {
    // The end of its script drops the current skill.
    const std::shared_ptr<LFightSkill> skill = m_currSkill;
    if (!skill)
        return true;
    if (!skill->StopCurrItem(true))
        return false;
    TryIdleState();
    return true;
}

// The unit targets itself. Active and locked skills are left out, and one that can't be applied
// doesn't stop the rest or change the result.
bool LFightObject::ApplyAllPassiveSkill() {
    for (const std::shared_ptr<LFightSkill>& skill : SkillList(m_newSkillList)) {
        if (!skill->IsActiveSkill() && !skill->IsLock())
            ApplySkill(skill->GetSkillId(), this, nullptr);
    }
    return true;
}

}  // namespace Zorlo
