/*
 * Starts and follows the script that chases a target, and decides which skill a hero's AI may use
 * next. The chase is known by its script key, which StartPursue sets and OnPursueEnd or Reset
 * clears. The skills are paced by lived time, which OnRun adds up: a skill is due once that
 * reaches m_nextSkillTime, and TakeTurn moves that time on. A big skill is looked at first and
 * does not touch this pace. Init has to come first, as most of the work goes through the owner.
 */
#include "battle/units/skills/LAIPursue.h"

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LSkillIndex.h"
#include "battle/units/targets/LSelector.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/XDefine.h"
#include "net/proto/Battle.pb.h"
#include "script/ILScriptMgr.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo {

void LAIPursue::Init(LFightObject& owner) {
    m_ownerObject = &owner;
    m_battleSide = owner.GetBattleSide();
    if (owner.IsHero() && owner.GetCfgUnit())
        m_pursueScriptName = owner.GetCfgUnit()->pursuescript();
}

void LAIPursue::Reset() {
    m_attackTarget.reset();
    // The script is stopped while its key is still known; the key is cleared below.
    if (IsPusuing())
        m_holder.ScriptMgr().StopScript(m_aiPursueScriptKey);
    m_nextSkillTime = 0;
    m_aiPursueScriptKey = 0;
}

void LAIPursue::Destroy() {
    m_nextSkillTime = 0;
    // From here on Owner() throws, while an OnPursueEnd that comes late finds null and returns.
    m_ownerObject = nullptr;
    m_attackTarget.reset();
}

LFightObject& LAIPursue::Owner() const {
    if (!m_ownerObject)
        throw NullError("The pursuit has no owner.");
    return *m_ownerObject;
}

bool LAIPursue::StartPursue(LSelector* target) {
    const std::shared_ptr<LFightObject> owner = Shared(Owner());
    // Asks the script manager, not the key, whether the chase still runs. The target is replaced
    // in either case.
    const bool isRunning = m_holder.ScriptMgr().GetScript(m_aiPursueScriptKey) != nullptr;
    SetPursueTarget(target);
    if (isRunning)
        return false;

    // The callback holds the owner, and since the pursuit lives inside it, `this` stays valid for
    // as long as the callback exists.
    const ScriptStart start = owner->StartScript(
        LScriptType::SCRIPT_TYPE_AI_PURSUE, TimeAxis::StrictAxis, m_pursueScriptName,
        [this, owner] { OnPursueEnd(); }, LRVRun{Shared(target)});
    m_aiPursueScriptKey = start.started ? start.key : 0;
    if (!start.started) {
        m_holder.Logger().LogError("falied to start SCRIPT_TYPE_SKILL_AI:" + m_pursueScriptName);
        // Without a script nothing would call OnPursueEnd, so the unit is sent back to idle here.
        owner->TryIdleState();
    }
    return start.started;
}

void LAIPursue::SetPursueTarget(LSelector* target) {
    m_attackTarget = Shared(target);
    Owner().AnnounceBigSkill();
}

std::shared_ptr<LFightObject> LAIPursue::GetPursueTarget() const {
    return m_attackTarget ? m_attackTarget->first() : nullptr;
}

void LAIPursue::OnPursueEnd() {
    LFightObject* const owner = m_ownerObject;
    if (!owner || owner->IsDestroyed())
        return;
    // Cleared before the idle state and the event, so that whoever reacts to them no longer sees a
    // pursuit.
    m_aiPursueScriptKey = 0;
    owner->TryIdleState();
    m_holder.EventMgr().OnEvent(LEventIdEnum::EVENT_AI_PURSUE_END, owner);
}

int32_t LAIPursue::GetNextPursueSkillId() {
    if (!Owner().IsHero())
        return 0;
    // An answer of 0 ends the choice for this call; an empty one passes it on to the queue.
    if (const std::optional<int32_t> answer = ChooseBigSkill())
        return *answer;
    if (m_addupLivedTimeMS < m_nextSkillTime)
        return 0;
    // The turn is spent before the check, so a skill that turns out to be unavailable still costs
    // the interval.
    return Owner().CheckSkillAvail(TakeTurn());
}

// Nothing if the big skill is not the AI's to cast now, which leaves the choice to the queue.
std::optional<int32_t> LAIPursue::ChooseBigSkill() {
    const EAiSkillType mode =
        m_battleSide == LBattleSide::ASide ? m_holder.aSideAiSkillType() : m_holder.bSideAiSkillType();
    if (mode != EAiSkillType::World && mode != EAiSkillType::SectionAuto)
        return std::nullopt;
    if (CheckBigSkillLock() || Owner().GetHeroCurAnger() < LFightObject::MaxAnger())
        return std::nullopt;

    const int32_t bigSkillId = BigSkillId();
    const int32_t availableId = Owner().CheckSkillAvail(bigSkillId);
    // In World mode the answer stands even if it is not the big skill, and the queue is not asked.
    // In SectionAuto mode an unavailable big skill leaves the queue its chance.
    if (mode == EAiSkillType::World)
        return availableId;
    if (availableId != bigSkillId)
        return std::nullopt;

    // It comes back in a later frame, as an input that the battle's record keeps. A replay of that record
    // plays the input in the frame that it came in, and sends none of its own.
    if (!m_holder.ServerAgency().IsAutoRecorded(m_battleSide))
        SendSkillInput(bigSkillId);
    // Answered in a replay as well, so that both runs pass over the queue in the same frame.
    return 0;
}

void LAIPursue::SendSkillInput(int32_t skillId) const {
    const auto input = std::make_shared<ZProto::PvpSendSkillBoth>();
    input->set_unitkey(Owner().GetObjectKey());
    input->set_actorid(Owner().GetUserId());
    input->set_skillid(skillId);
    input->set_targetunitkey(LServerAgency::kPursueTargetKey);
    m_holder.ServerAgency().NotifyServerMsg(input, false);
}

int32_t LAIPursue::BigSkillId() const { return Owner().GetSkillIdByIndex(LSkillIndex::INDEX_TYPE_BIG); }

bool LAIPursue::CheckBigSkillLock() const { return Owner().CheckSkillIsLockById(BigSkillId()); }

int32_t LAIPursue::TakeTurn() {
    // With an interval of 2000, a turn taken at 5000 makes the next one due at 7000.
    m_nextSkillTime = m_addupLivedTimeMS + Owner().GetCurrAttr(LObjectAttr::ATTR_SKILL_TIME_INTERVAL).ToInt();
    return Owner().GetSkillIdByQueue();
}

void LAIPursue::OnRun(bool bAIRuning, int32_t deltaTimeMS) {
    m_addupLivedTimeMS += deltaTimeMS;
    if (bAIRuning)
        SetCurTime();
    else
        CanMoveNextSkillTime();
}

// Brings an overdue turn up to the present and leaves a coming one alone: at 5000, a time of 3000
// becomes 5000, and 7000 stays.
void LAIPursue::SetCurTime() { m_nextSkillTime = std::max(m_nextSkillTime, m_addupLivedTimeMS); }

void LAIPursue::CanMoveNextSkillTime() {
    // While the AI is stopped, a due turn is taken from the queue and its skill dropped. A time of
    // 0 means that no turn was set, so there is none to lose.
    if (m_nextSkillTime != 0 && m_addupLivedTimeMS >= m_nextSkillTime)
        TakeTurn();
}

int32_t LAIPursue::RoundFrameTime(int32_t timeMS) {
    const int32_t excess = timeMS % XDefine::UNIT_MS_PER_FRAME;
    // If a frame took 50 ms, 120 would leave an excess of 20 and become 150, while 100 would stay.
    return excess == 0 ? timeMS : timeMS - excess + XDefine::UNIT_MS_PER_FRAME;
}

}  // namespace Zorlo
