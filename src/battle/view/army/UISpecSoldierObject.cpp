/*
 * Sets up the view of one crowd soldier and drives what its model shows: idling, running, striking
 * or turning. InitObject comes first: it joins the logic soldier to its army's unit row, attack
 * skill and bullet, and builds the state machine. States of the army enter through
 * UpdateBaseState, which folds them onto those that the machine knows, and the machine's callbacks
 * start motions through StartState. m_baseState names the motion last started, so during the
 * pauses of an attack it differs from the machine's own state. The turn and wait flags set here
 * steer the knight's AI, and Destroy releases the references and the machine.
 */
#include "battle/view/army/UISpecSoldierObject.h"

#include <fmt/format.h>

#include "battle/units/armies/ILArmyObject.h"
#include "battle/units/objects/ILSpecSoldierObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/skills/MotionId.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/model/GameObjCtrl.h"
#include "battle/view/objects/UIEffectObject.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/CfgSysParamsExtend.h"
#include "config/proto/Armies.pb.h"
#include "config/proto/Effects.pb.h"
#include "config/proto/Skills.pb.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

using Config::CfgBattleSysParamsExtend::BtleArcherAtkCD;
using Config::CfgBattleSysParamsExtend::BtleCavalryAtkCD;
using Config::CfgBattleSysParamsExtend::BtleInfantryAtkCD;
using Config::CfgBattleSysParamsExtend::BtleVehicularAtkCD;

constexpr int32_t kFirstAttackSpread = 500;  ///< ms over which the soldiers' first attacks are spread.
constexpr int32_t kPercent = 100;
constexpr float kShadowScaleUnit = 0.01f;  ///< The unit row's shadow scale is in hundredths.
/// Room for the enemies that one charge hits, so that a charge rarely allocates.
constexpr size_t kTargetListCapacity = 16;

struct CooldownPair {
    int32_t low = 0;
    int32_t high = 0;
};

/// The pause between two attacks: values 0 and 1 of the parameter, lower bound first. A pair whose second
/// value lies below the first is taken as an empty range, which gives the lower bound.
CooldownPair CooldownOf(const Config::CfgBattleSysParams& row) {
    // A row without values leaves 0 to 0 and a single value gives a fixed pause. Values 300 and
    // 800 give 300 to 800, while 800 and 300 give 800 to 800.
    CooldownPair pair;
    if (row.valuesint_size() > 0)
        pair.low = row.valuesint(0);
    pair.high = row.valuesint_size() > 1 ? MathX::Max(row.valuesint(1), pair.low) : pair.low;
    return pair;
}

}  // namespace

UISpecSoldierObject::UISpecSoldierObject(UIHolder& holder) : UIFightObject(holder) {}

UISpecSoldierObject::~UISpecSoldierObject() = default;

void UISpecSoldierObject::InitObject(const std::shared_ptr<ILSpecSoldierObject>& soldier) {
    if (!soldier)
        throw NullError("A soldier view needs its soldier.");
    m_shadowSpecObj = soldier;
    // The base set-up comes before the rest, because the state machine starts a motion at once and
    // the lines below read m_position and m_objCtrl, which belong to the base.
    UIFightObject::InitObject(soldier);
    BuildStateMachine();

    m_iArmyObj = soldier->GetArmyObject();
    if (!m_iArmyObj)
        throw NullError("The soldier " + std::to_string(soldier->GetObjectKey()) + " has no army.");
    m_ownerHero = m_iArmyObj->GetHeroObj();
    PosRow = soldier->GetPosRow();
    PosCol = soldier->GetPosCol();
    SoldierIndex = soldier->GetSoldierIndex();

    m_cfgUnit = m_iArmyObj->GetCfgSoldierUnit();
    if (!m_cfgUnit)
        throw NullError("The army of soldier " + std::to_string(soldier->GetObjectKey()) +
                        " has no soldier row.");
    // Speed, scale and skill come from the army's soldier row, which is required. The soldier's
    // own row may be absent and decides just the army type.
    const Config::RowPtr<Config::CfgUnit>& ownRow = soldier->GetCfgUnit();
    m_armyType = ownRow ? ownRow->army() : m_cfgUnit->army();

    // A row without skills leaves id 0, which goes through the same lookup below and ends with the
    // default values if nothing is found.
    m_skillId = m_cfgUnit->hskill_size() > 0 ? m_cfgUnit->hskill(0) : 0;
    m_curSpeed = m_cfgUnit->movespeed();
    m_acceSpeed = Config::CfgBattleSysParamsExtend::BtleKnightAccSpeed().valueint();
    // One column makes the sounds for the whole formation, so a strike is not heard once per
    // soldier.
    m_bAtkSound = PosCol == 0;
    m_targetList.clear();
    m_targetList.reserve(kTargetListCapacity);
    SetModelScale(m_cfgUnit->modelscale());

    m_moveCtrl = std::make_unique<UISoldierMoveCtrl>();
    m_moveCtrl->Init(*this);
    // Start and target are the same point, so the controller has nowhere to go until an AI step
    // gives it another target.
    m_moveCtrl->SetInitPos(m_position);
    m_moveCtrl->UpdateTargetPos(m_position);

    ListenObject(ColdEventId::SpecSoldier_DoDeath, Bind<&UISpecSoldierObject::OnDoDeath>(*this));
    m_affectType = Config::AffectNone;

    m_cfgSkill = Config::PBData::SkillDic().TryGetValue(m_skillId);
    if (m_cfgSkill) {
        // The period is the time before the blow plus the time after it: 400 and 600 ms give 1000
        // ms, to which RunAttackCycle adds the cooldown.
        m_atkRate = m_cfgSkill->beforeattackms() + m_cfgSkill->afterattckms();
        m_atkRange = m_cfgSkill->attackdistance();
        if (const int32_t bulletId = m_cfgSkill->bulletid(); bulletId != 0) {
            // A missing bullet is logged but does not stop the set-up: m_cfgBullet stays null and
            // Shoot then fires nothing.
            m_cfgBullet = Config::PBData::BattleBulletDic().TryGetValue(bulletId);
            if (!m_cfgBullet)
                XLog::LogError(fmt::format("BulletId is Null! {}", bulletId));
        }
    } else {
        XLog::LogError(fmt::format("Battle Skill is Null! {} {} SkillID:{}", m_cfgUnit->id(),
                                   m_cfgUnit->name(), m_skillId));
        // Without its skill the soldier can still run and strike on these values, but it makes no
        // attack sound, shoots nothing and causes no hit effects in a charge, since those steps
        // test m_cfgSkill.
        m_atkRate = kDefaultAtkRate;
        m_atkRange = kDefaultAtkRange;
    }

    // Two AIs use this flag and clear it: NewNormal for the charge sound, KnightCharge for
    // choosing its first target and start time.
    m_bFirstOnRun = true;
    m_curAIType = SpecSoldierAI::NewNormal;
    if (m_objCtrl)
        m_objCtrl->InitShadow(static_cast<float>(m_cfgUnit->shadow()) * kShadowScaleUnit);
}

// The state machine.

void UISpecSoldierObject::BuildStateMachine() {
    m_fsmMgr.AddState(LBaseState::STATE_IDLE, Bind<&UISpecSoldierObject::StartIdle>(*this));
    m_fsmMgr.AddState(LBaseState::STATE_MOVE, Bind<&UISpecSoldierObject::StartMove>(*this));
    // The same callback serves the start and the later runs, so the attack paces itself by the
    // battle clock alone.
    m_fsmMgr.AddState(LBaseState::STATE_ATTACK, Bind<&UISpecSoldierObject::RunAttackCycle>(*this),
                      Bind<&UISpecSoldierObject::RunAttackCycle>(*this));
    m_fsmMgr.AddState(LBaseState::STATE_TURN, Bind<&UISpecSoldierObject::StartTurn>(*this),
                      Bind<&UISpecSoldierObject::CheckTurn>(*this));
    m_fsmMgr.GotoState(LBaseState::STATE_IDLE);
    // The idle motion shows from the first frame, before the machine's first run.
    StartIdle();
}

void UISpecSoldierObject::StartState(LBaseState state) {
    // Starting any state also clears m_bDead, so a death has to stop the machine, as DoDeath does
    // through Destroy, or the next start would mark the soldier alive again.
    m_lastState = m_baseState;
    m_baseState = state;
    m_bDead = false;
    switch (state) {
        case LBaseState::STATE_MOVE: ChangeMotion(1.0f, MotionId::MOTION_MOVE); break;
        case LBaseState::STATE_ATTACK: ChangeMotion(1.0f, MotionId::MOTION_ATTACK); break;
        case LBaseState::STATE_TURN: ChangeMotion(1.0f, MotionId::MOTION_TURN); break;
        default: ChangeMotion(1.0f, MotionId::MOTION_IDLE); break;
    }
}

void UISpecSoldierObject::StartIdle() { StartState(LBaseState::STATE_IDLE); }

void UISpecSoldierObject::StartMove() { StartState(LBaseState::STATE_MOVE); }

void UISpecSoldierObject::StartTurn() {
    // KnightSoldierAI holds still while this flag is set. Emptying m_targetList below lets the
    // charge back hit the same enemies again.
    m_bTurning = true;
    m_turnEndTime =
        m_holder.GetBattleTimeMS() + Config::CfgSysParamsExtend::BtleKnightTurnDirectTime().valueint();
    StartState(LBaseState::STATE_TURN);
    m_targetList.clear();
}

void UISpecSoldierObject::CheckTurn() {
    // A turn that starts at 20000 with a turn time of 600 ends on the first run at 20600 or later.
    // m_bWaiting then tells KnightSoldierAI to begin its pause before the next charge.
    if (m_holder.GetBattleTimeMS() >= m_turnEndTime && m_bTurning) {
        m_bTurning = false;
        m_fsmMgr.GotoState(LBaseState::STATE_IDLE);
        m_bWaiting = true;
    }
}

void UISpecSoldierObject::UpdateFSMState(LBaseState state) { m_fsmMgr.GotoState(state); }

void UISpecSoldierObject::UpdateBaseState(LBaseState newState) {
    if (IsDestroyed() || newState == m_baseState)
        return;
    // A dying army keeps its soldiers running; a soldier's own death arrives through DoDeath.
    // STATE_TURN falls to the default and is ignored, because the knight's AI asks the machine for
    // it directly.
    switch (newState) {
        case LBaseState::STATE_NONE:
        case LBaseState::STATE_IDLE:
        case LBaseState::STATE_BECONTROLLED: UpdateFSMState(LBaseState::STATE_IDLE); break;
        case LBaseState::STATE_MOVE:
        case LBaseState::STATE_DEATH: UpdateFSMState(LBaseState::STATE_MOVE); break;
        case LBaseState::STATE_ATTACK: UpdateFSMState(LBaseState::STATE_ATTACK); break;
        case LBaseState::STATE_WIN:
            UpdateFSMState(LBaseState::STATE_IDLE);
            // A requested state starts at the machine's next run, so the machine runs here to show
            // the idle motion at once.
            m_fsmMgr.OnRun();
            break;
        default: break;
    }
}

// The attack cycle: the IDLE and ATTACK starts show which motion plays while the machine stays attacking.

void UISpecSoldierObject::RunAttackCycle() {
    // Two times divide a round: until m_nextTime the blow plays, then until m_idlTime the soldier
    // idles, then it strikes again. A strike at 10000 with a period of 1000 and a drawn pause of
    // 500 sets 11000 and 11500, so the next one falls on the first run after 11500.
    const int32_t now = m_holder.GetBattleTimeMS();
    if (m_firstAtk) {
        // The first pass only draws a delay and idles, so that a crowd told to attack together
        // does not strike in step. m_nextTime is then no earlier than now, so the test below ends
        // this pass without a blow.
        m_nextTime = now + MathX::Random(0, kFirstAttackSpread);
        StartIdle();
        m_firstAtk = false;
    }
    if (now <= m_nextTime)
        return;
    if (now <= m_idlTime) {
        StartIdle();
        return;
    }

    // The clock moves on before the army type is looked at, so a vehicle that holds its fire still
    // waits out a full round.
    m_nextTime = now + m_atkRate;
    CooldownPair cooldown;
    switch (m_armyType) {
        case Config::ArmyInfantry:
            cooldown = CooldownOf(BtleInfantryAtkCD());
            PlayAttack();
            break;
        case Config::ArmyCavalry:
            cooldown = CooldownOf(BtleCavalryAtkCD());
            PlayAttack();
            break;
        case Config::ArmyArcher:
            cooldown = CooldownOf(BtleArcherAtkCD());
            Shoot();
            PlayAttack();
            break;
        case Config::ArmyVehicular:
            cooldown = CooldownOf(BtleVehicularAtkCD());
            // Vehicles hold their fire on that share of their turns.
            if (MathX::Random(0, kPercent) >=
                Config::CfgBattleSysParamsExtend::BtleVehicularAtkRate().valueint()) {
                // With a rate of 30, draws from 0 to 29 hold fire and draws from 30 up shoot.
                Shoot();
                PlayAttack();
            }
            break;
        default: break;
    }
    m_idlTime = m_nextTime + MathX::Random(cooldown.low, cooldown.high);
}

void UISpecSoldierObject::Shoot() {
    if (!m_cfgBullet || !m_cfgSkill)
        return;
    // A soldier target goes before the hero. The position is read once, at the shot, so the bullet
    // is given a point and not a target to follow. Without either target nothing is shot, though
    // the caller still plays the motion.
    XVector3 target;
    if (const std::shared_ptr<UISpecSoldierObject> soldier = m_targetSoldier.lock())
        target = soldier->GetPosition();
    else if (m_targetHero)
        target = m_targetHero->GetPosition();
    else
        return;
    m_holder.ClientField().AddSpecBullet(*this, target, m_cfgBullet->bulletspeed(),
                                         m_cfgBullet->bulletmaxheight(), m_cfgSkill->beforeattackms());
}

void UISpecSoldierObject::PlayAttack() {
    if (m_bAtkSound && m_cfgSkill && m_cfgSkill->atksound_size() > 0) {
        const Config::CfgAudioParam& sound =
            m_cfgSkill->atksound(MathX::Random(0, m_cfgSkill->atksound_size()));
        m_holder.PlaySound(sound.soundid(), static_cast<float>(sound.delaytime()));
    }
    StartState(LBaseState::STATE_ATTACK);
}

// Its place, its death and its end.

void UISpecSoldierObject::SetLayer(int32_t heroLayer) {
    if (IsDestroyed() || !m_objCtrl || !m_iArmyObj || !m_iArmyObj->GetCfgArmy())
        return;
    const Config::RowList<Config::CfgArmySoldierPos>& rows =
        Config::PBData::ArmySoldierPos(*m_iArmyObj->GetCfgArmy());
    if (rows.empty())
        return;
    // A place outside the table is clamped: with 10 rows, index 12 takes row 9 and index -1 takes
    // row 0. A hero layer of 100 and an order of 3 give layer 103.
    const int32_t last = rows.size() - 1;
    const int32_t index = SoldierIndex < 0 ? 0 : MathX::Min(SoldierIndex, last);
    m_objCtrl->SetModelLayer(heroLayer + rows.Get(index).orderinlayer());
}

Fix64 UISpecSoldierObject::GetCurrAttr(int32_t /*index*/) const { return Fix64{}; }

void UISpecSoldierObject::DoDeath(bool /*bShowEffect*/) {
    if (IsDestroyed())
        return;
    // The effect is made while the position and unit row are still at hand, and it is placed by
    // position, not on the model's node, which Destroy is about to give up.
    if (m_cfgUnit)
        UIEffectObject::CreatePureUIEffect(&m_holder, m_cfgUnit->deatheffectid(),
                                           m_position.ToEngineVector3());
    m_bDead = true;
    Destroy();
}

void UISpecSoldierObject::Destroy() {
    // A repeated call skips this part and goes straight to the base. The army and the heroes are
    // held by shared pointers, so this view keeps them alive until they are reset here.
    if (!IsDestroyed()) {
        m_targetList.clear();
        m_targetList.shrink_to_fit();
        m_iArmyObj.reset();
        m_ownerHero.reset();
        m_targetHero.reset();
        m_targetSoldier.reset();
        if (m_moveCtrl) {
            m_moveCtrl->Destroy();
            m_moveCtrl.reset();
        }
        // The machine's callbacks are bound to this object, so it must not run once the view has
        // ended.
        m_fsmMgr.Destroy();
    }
    // Also takes the death handler off the soldier's hub.
    UIFightObject::Destroy();
}

void UISpecSoldierObject::OnBattleEnd(const EventPtr& /*evt*/) {
    // A soldier caught in the air by a knock-up is set down, and the model is moved with it
    // directly, not by a glide.
    m_position.y = 0;
    if (m_objCtrl)
        m_objCtrl->UpdateLuaPosition(m_position);
    UpdateBaseState(LBaseState::STATE_WIN);
    m_fsmMgr.OnRun();
}

}  // namespace Zorlo
