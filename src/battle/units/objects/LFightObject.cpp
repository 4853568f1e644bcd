/*
 * Carries a fighting unit through placing, frames, death, rebirth and removal. InitSceneObject
 * readies its movement hub and, but for chiefs, its fight area; OnRun then steps buffs, pursuit
 * and movement, in that order. DoDeath stops scripts and parts before it tells the score, the view
 * and the event listeners, and DoRebirth restores the attributes and lifts the death flag. Destroy
 * and CutLinks take the unit apart.
 */
#include "battle/units/objects/LFightObject.h"

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "battle/units/objects/LObjFrontActionType.h"
#include "battle/units/objects/LStateCan.h"
#include "battle/units/objects/SendViewEvent.h"
#include "battle/units/skills/LAIPursue.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/targets/LFightArea.h"
#include "config/proto/Units.pb.h"
#include "pathfinding/PathFindMgr.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo {

namespace {

/// In the order in which they are stopped. Passive-control, death-skill, buff and bullet scripts go on.
constexpr LScriptType kScriptsOfTheLiving[] = {
    LScriptType::SCRIPT_TYPE_COMMAND,    LScriptType::SCRIPT_TYPE_AI,   LScriptType::SCRIPT_TYPE_AI_PURSUE,
    LScriptType::SCRIPT_TYPE_SKILL_HURT, LScriptType::SCRIPT_TYPE_NONE, LScriptType::SCRIPT_TYPE_AI_COMPUTER,
    LScriptType::SCRIPT_TYPE_INNATE,
};

}  // namespace

LFightObject::LFightObject(LHolder& holder)
    : LBaseObject(holder),
      m_newSkillList(SkillList::allocator_type(holder.ScriptPool())),
      m_buffGroupList(holder.Root(), holder.ScriptPool()),
      m_buffShieldList(ShieldList::allocator_type(holder.ScriptPool())),
      m_dicImmunityCnt(HeldCounts::allocator_type(holder.ScriptPool())),
      m_dicSubStateCnt(HeldCounts::allocator_type(holder.ScriptPool())),
      m_totalMoveCtrl(holder.ScriptPool().Make<LTotalMoveCtrl>(holder, *this)),
      m_fightArea(holder.ScriptPool().Make<LFightArea>(holder)) {}

// Defined here because the header only declares LAIPursue, and its unique_ptr needs the whole type
// to delete it.
LFightObject::~LFightObject() = default;

std::shared_ptr<ILArmyObject> LFightObject::ArmyShadow() const { return m_armyObject; }

bool LFightObject::IsHeroOrMonster() const {
    return m_unitType == Config::UtHero || m_unitType == Config::UtMonster;
}

void LFightObject::SetCfgUnit(Config::RowPtr<Config::CfgUnit> cfgUnit) {
    m_cfgUnit = std::move(cfgUnit);
    m_cfgUnitId = m_cfgUnit->id();
    m_aiScriptName = m_cfgUnit->aiscriptname();
    m_passiveScriptName = m_cfgUnit->passivescript();
}

bool LFightObject::InitSceneObject(std::string templateName, XVector3 position) {
    const bool placed = LBaseObject::InitSceneObject(std::move(templateName), position);
    // A chief's area waits for LChiefObject::ModifyCenterAndRadius, which builds it once the
    // centre and radius have changed.
    if (m_unitType != Config::UtChief)
        m_fightArea->Rebuild(*this);
    m_totalMoveCtrl->Init();
    m_holder.BattleServerMgr().ResetFront(*this, LObjFrontActionType::ONBIRTH);
    return placed;
}

// Every step that can reach a script can also remove the unit, and its frame ends there.
void LFightObject::OnRun(int32_t deltaTimeMS) {
    LBaseObject::OnRun(deltaTimeMS);
    // Withdrawn before the steps below, so that a grant from the last frame does not carry over.
    m_canPush = false;
    m_fightArea->OnRunDisappear();
    m_buffGroupList.DoLoopOnRun(deltaTimeMS);
    if (!IsDeath() && !m_holder.Root().IsBattleLogicRunning()) {
        OnRunWillDeadByBulletTick();
        OnRunNoAttackTick();
    }
    // Asked for only now, because a buff step above may have destroyed the unit, after which
    // aiPursue() is null.
    if (LAIPursue* pursue = aiPursue())
        pursue->OnRun(m_bAIRuning, deltaTimeMS);
    if (!IsDestroyed() && m_unitType != Config::UtTower && m_unitType != Config::UtChief)
        OnRunMove(deltaTimeMS);
}

void LFightObject::OnRunNoAttackTick() {
    const int32_t second = m_holder.GetBattleNowSecond();
    if (second == m_lastTick)
        return;
    m_lastTick = second;
    // 0 stands for no cast yet, so the count starts at the first tick that gets here.
    if (m_lastAttackTime == 0)
        m_lastAttackTime = second;
    // After a cast in second 10, second 13 sends 3. The check on m_lastTick keeps this to one
    // event a second, however many frames that second has.
    if (m_lastAttackTime < second) {
        m_holder.EventMgr().OnEvent_AndClearArgsAtOnce(LEventIdEnum::EVENT_NO_ATTACK_TIME, this,
                                                       LRVRun{second - m_lastAttackTime});
    }
}

void LFightObject::CalIfDeathByBullet(LFightObject* attackObj, int32_t skillID) {
    if (m_willDeathByBullet || IsDeath() || !attackObj)
        return;
    const std::shared_ptr<LFightSkill> skill = attackObj->GetFightSkillById(skillID);
    if (!skill)
        return;
    m_willDeathByBullet =
        LSkillHurtUtils::WillDeathBySkillHurtHp(attackObj, *this, skillID, skill->GetSkillLevel(), 0);
    // Set at a lived time of 3200, the mark is due to go at 4200, so a bullet that never lands
    // does not leave the unit marked for good.
    if (m_willDeathByBullet)
        m_resetWillDeadTimeMS = GetAddupLivedTimeMS() + RESET_WILLDEAD_TIMEMS;
}

void LFightObject::OnRunWillDeadByBulletTick() {
    if (m_resetWillDeadTimeMS != 0 && GetAddupLivedTimeMS() >= m_resetWillDeadTimeMS)
        ClearLethalBulletMark();
}

void LFightObject::ClearLethalBulletMark() {
    m_willDeathByBullet = false;
    m_resetWillDeadTimeMS = 0;
}

void LFightObject::DoDeath(bool bKilled) {
    if (m_hasDied || m_isRemoved)
        return;
    // Set before the steps below, since a script or listener that they reach may call DoDeath
    // again. `self` keeps the unit alive until AfterDeath is done, even if one of them removes it.
    m_hasDied = true;
    const std::shared_ptr<LFightObject> self = Shared(*this);

    UpdateBaseState(LBaseState::STATE_DEATH);
    StopLiving();
    AnnounceDeath(bKilled);
    AfterDeath();
}

void LFightObject::StopLiving() {
    for (const LScriptType type : kScriptsOfTheLiving)
        StopScriptByType(type);
    m_bAIRuning = false;
    m_totalMoveCtrl->StopAllMove();
    m_deathEndTimeMS = CalcuDeathEndTime();
    m_holder.Core().PathFindMgr().UpdateForPosFree(m_position, *this);
    m_fightArea->Reset();
    if (LAIPursue* pursue = aiPursue())
        pursue->Reset();
    m_buffGroupList.Clear();
}

void LFightObject::AnnounceDeath(bool bKilled) {
    LBattlefield& field = m_holder.BattleServerMgr();
    field.ResetFront(*this, LObjFrontActionType::ONDEAD);
    // Takes its own reference, so that the army outlasts the call even if the unit lets go of it
    // meanwhile.
    if (const std::shared_ptr<LArmyObject> army = m_armyObject)
        m_holder.Core().KdaMgr().CalcBattleResult(army.get(), bKilled);
    SendViewEvent<BattleEventArgs_DoDeath>(*this, ColdEventId::FightObj_DoDeath,
                                           [&](auto& args) { args.SetParam1(bKilled); });
    // Raised on the field, with the unit as the argument. It comes after the score, so listeners
    // find this death already counted.
    m_holder.EventMgr().OnEvent_AndClearArgsAtOnce(LEventIdEnum::EVENT_UNIT_DEAD, &field,
                                                   LRVRun{Shared(*this)});
}

void LFightObject::DoRebirth() {
    if (!StateCan(LStateCan::STATECAN_REBIRTH))
        return;
    LObjectAttr::InitDefaultReculate(m_attrList);
    ClearLethalBulletMark();
    m_hasDied = false;
    m_bSetAIfinalPos = false;
    m_deathEndTimeMS = 0;
    // Counts like a cast, so that the time spent dead is not reported as time without an attack.
    m_lastAttackTime = m_holder.GetBattleNowSecond();
    m_fightArea->Rebuild(*this);
    UpdateBaseState(LBaseState::STATE_REBIRTH);
    SetPosition(m_birthPosition);
}

void LFightObject::Destroy() {
    const ObjectRef pinned = weak_from_this().lock();
    m_buffGroupList.Destroy();
    // Has to come before m_isRemoved is set, since aiPursue() answers null from then on and the
    // pursuit would be skipped.
    if (LAIPursue* pursue = aiPursue())
        pursue->Destroy();
    m_isRemoved = true;
    m_totalMoveCtrl->Destroy();
    m_buffShieldList.clear();
    m_dicImmunityCnt.Clear();
    m_dicSubStateCnt.Clear();
    m_fightArea->Destroy();

    ClearLethalBulletMark();
    m_cfgUnit.reset();
    m_armyObject.reset();
    m_attachPoints.reset();
    LBaseObject::Destroy();
}

void LFightObject::CutLinks() {
    m_buffGroupList.Destroy();
    m_buffShieldList.clear();
    m_totalMoveCtrl->CutLinks();
    m_fightArea->CutLinks();
    // Goes to the member itself, since aiPursue() would give null for a unit that is already
    // removed.
    if (m_aiPursue)
        m_aiPursue->Destroy();
    m_newSkillList.clear();
    m_currSkill.reset();
    // Two units that target each other keep each other alive until one of these references is
    // dropped.
    m_aiTargetObj.reset();
    m_targetScope = nullptr;
    m_triggerScope = nullptr;
    m_armyObject.reset();
}

}  // namespace Zorlo
