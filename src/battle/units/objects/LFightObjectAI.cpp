/// The scripts that run a unit: its passive control, its AI and its pursuit.
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LChiefObject.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/EAttackTarget.h"
#include "battle/units/skills/LAIPursue.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScriptMgr.h"
#include "script/values/Boxed.h"
#include "script/values/LRVRun.h"

namespace Zorlo {

using enum LScriptType;

// Runs the passive script once: a nonzero m_passiveScriptKey marks it as started, so repeated
// calls do nothing. A mirror hero gets no passive script at all.
void LFightObject::TryPassiveAI() {
    if (m_passiveScriptName.empty() || m_passiveScriptKey != 0 || m_unitType == Config::UtHeroMirror)
        return;
    m_passiveScriptKey =
        StartScript(SCRIPT_TYPE_OBJECT_PASSIVE_CTRL, TimeAxis::StrictAxis, m_passiveScriptName).key;
}

// The script is found by the key that TryPassiveAI stored, so that call has to come first.
bool LFightObject::UpdatePassiveCtrlData(std::string_view varKey, LRObj baseVal) {
    return m_holder.ScriptMgr().UpdateScriptVar(m_passiveScriptKey, varKey, std::move(baseVal));
}

std::optional<LRObj> LFightObject::GetPassiveCtrlData(std::string_view varKey) const {
    return m_holder.ScriptMgr().GetScriptVar(m_passiveScriptKey, varKey);
}

// Does nothing without a script name, for a dead unit, while m_bCanStartAI is off, or while the AI
// already runs.
void LFightObject::StartAI() {
    if (m_aiScriptName.empty() || IsDeath() || !m_bCanStartAI || m_bAIRuning)
        return;

    // Set before the script starts, so a StartAI call made from within that start returns at the
    // guard above. StopAIScript clears it again.
    m_bAIRuning = true;
    // Must come before StartScript, because m_aiFinalPos goes into the script's arguments.
    ResetAiFinalPos();
    // A target chosen earlier is kept; otherwise the AI goes for the chief of the opposing side.
    if (!m_aiTargetObj)
        m_aiTargetObj =
            m_holder.BattleServerMgr().GetChiefObj(LBattleUtils::GetOpponentSide(GetBattleSide()));
    const ScriptStart start = StartScript(
        SCRIPT_TYPE_AI, TimeAxis::StrictAxis, m_aiScriptName, {},
        LRVRun{LRObj(XDataType::XDVector3, m_holder.ScriptPool().Make<Boxed<XVector3>>(m_aiFinalPos)),
               m_aiTargetObj});
    if (!start.started)
        m_holder.Logger().LogError("falied to StartAi,aiIdStr:" + m_aiScriptName);
}

// Ends more than the AI itself: pursuit scripts and SCRIPT_TYPE_SKILL_HURT scripts stop too, so an
// active skill being cast is cut short. Movement goes on unless StopAI is used.
void LFightObject::StopAIScript() {
    m_bAIRuning = false;
    for (const LScriptType type : {SCRIPT_TYPE_AI, SCRIPT_TYPE_AI_PURSUE, SCRIPT_TYPE_SKILL_HURT})
        StopScriptByType(type);
}

void LFightObject::StopAI() {
    StopAIScript();
    StopActiveMove();
}

EAttackTarget LFightObject::GetAttackNote() const { return EAttackTarget::GroundAndSky; }

void LFightObject::InitAiPursue() {
    // A running script's callback may point to it, so it is never replaced.
    if (!m_aiPursue)
        m_aiPursue = std::make_unique<LAIPursue>(m_holder);
    // Runs on each call, so an existing pursuit is set up afresh in place.
    m_aiPursue->Init(*this);
}

// Serves the calls that make no sense without a pursuit. IsPursuing and GetPursueTarget don't use
// it and answer false or null instead.
LAIPursue& LFightObject::RequirePursuit() const {
    if (!aiPursue())
        throw NullError("The unit has no pursuit: " + ToString());
    return *aiPursue();
}

bool LFightObject::ApplyPursue(LSelector* selector) { return RequirePursuit().StartPursue(selector); }

bool LFightObject::ChangePursueTarget(LSelector* selector) {
    return RequirePursuit().ChangePursueTarget(selector);
}

int32_t LFightObject::GetNextPursueSkillId() { return RequirePursuit().GetNextPursueSkillId(); }

void LFightObject::ResetNextPursueSkill() { RequirePursuit().ResetNextSkill(); }

bool LFightObject::IsPursuing() const { return aiPursue() && aiPursue()->isPause(); }

// Null when the unit has no pursuit, which CheckCanUseBigSkill counts as having no target.
std::shared_ptr<LFightObject> LFightObject::GetPursueTarget() const {
    return aiPursue() ? aiPursue()->GetPursueTarget() : nullptr;
}

}  // namespace Zorlo
