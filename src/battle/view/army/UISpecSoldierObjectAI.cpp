// The soldier view's per-frame step: its three kinds of AI, its knocks and repels.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "battle/units/armies/ILArmyObject.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/ILSpecSoldierObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/skills/LBaseMotion.h"
#include "battle/view/army/UIArmyObject.h"
#include "battle/view/army/UISpecSoldierObject.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/model/GameObjCtrl.h"
#include "battle/view/objects/UIEffectObject.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/Params.pb.h"
#include "config/proto/Skills.pb.h"
#include "config/proto/Units.pb.h"

namespace Zorlo {

namespace {

using namespace Config::CfgBattleSysParamsExtend;

/// A charge sounds this often, in ms, while a column-0 soldier first runs.
constexpr int32_t kChargeSoundPeriod = 500;
/// Within this many cm in z a knight has reached the end of its charge.
constexpr int32_t kKnightArrival = 1;
/// Knights leave in groups by the last digit of their index.
constexpr int32_t kKnightGroups = 10;
/// An effect on a soldier sits this far above its model, in metres.
constexpr float kEffectHeight = 0.5f;

bool IsLivingView(const UISpecSoldierObject& soldier) { return !soldier.IsDeath(); }

}  // namespace

bool UISpecSoldierObject::IsTargetSoldierAlive() const {
    // False for a target whose view was freed as well as for one that is dead. The lock keeps the
    // view alive during the test.
    const std::shared_ptr<UISpecSoldierObject> target = m_targetSoldier.lock();
    return target && IsLivingView(*target);
}

bool UISpecSoldierObject::IsTargetHeroAlive() const { return m_targetHero && !m_targetHero->IsDeath(); }

// m_position takes the new place at once, while the model slides there over the frame's time. The
// slide starts from the old m_position, so the assignment has to come last.
void UISpecSoldierObject::GlideTo(const XVector3& position, int32_t deltaTimeMS) {
    if (m_objCtrl)
        m_objCtrl->SetSmoothMove(m_position.ToEngineVector3(), position.ToEngineVector3(), deltaTimeMS);
    m_position = position;
}

void UISpecSoldierObject::OnRun(int32_t deltaTimeMS) {
    if (IsDestroyed())
        return;
    const int32_t now = m_holder.GetBattleTimeMS();
    // The machine runs before the AI, so a state that the AI asks for starts on the next frame. A
    // turn asked for at the end of a charge has therefore set m_bTurning by the time
    // KnightSoldierAI next tests it.
    m_fsmMgr.OnRun();
    OnRunShaodw();
    switch (m_curAIType) {
        case SpecSoldierAI::NewNormal: {
            // A dead soldier's view can still be owned elsewhere, so the weak pointer does not
            // always expire by itself and is cleared here.
            if (!m_targetSoldier.expired() && !IsTargetSoldierAlive())
                m_targetSoldier.reset();
            const bool soldierAlive = IsTargetSoldierAlive();
            const bool heroDead = m_targetHero && m_targetHero->IsDeath();
            // A living hero is enough of a target when the soldier is gone, so no search follows
            // then. A living soldier whose hero has died is looked up afresh.
            if ((!soldierAlive && !IsTargetHeroAlive()) || (soldierAlive && heroDead))
                NewNormalFindPursueTarget();
            NewNomalSoldierAI(deltaTimeMS);
            break;
        }
        case SpecSoldierAI::KnightCharge:
            if (!m_targetSoldier.expired() && !IsTargetSoldierAlive())
                m_targetSoldier.reset();
            // A knight charges at a point and not at a target, so this branch searches for nobody;
            // hits are found along the way by CavaFindPursueTarget.
            KnightSoldierAI(now);
            break;
        case SpecSoldierAI::Normal: {
            if (!m_targetSoldier.expired() && !IsTargetSoldierAlive())
                m_targetSoldier.reset();
            const bool heroDead = m_targetHero && m_targetHero->IsDeath();
            // Here a dead hero alone forces a new search, which replaces both targets.
            if ((!IsTargetSoldierAlive() && !IsTargetHeroAlive()) || heroDead)
                NormalFindPursueTarget();
            if (!m_moveCtrl)
                return;
            int32_t z = m_position.z;
            if (const std::shared_ptr<UISpecSoldierObject> soldier = m_targetSoldier.lock())
                z = soldier->GetPosition().z;
            else if (m_targetHero)
                z = m_targetHero->GetPosition().z;
            // Just the depth comes from the enemy. With the controller's target x at 300 and an
            // enemy at x 450, z 9000, the soldier heads for x 300, z 9000, and so keeps its own
            // lane.
            const XVector3 lookPoint{m_moveCtrl->GetTargetPos().x, m_position.y, z};
            SpecLookToTarget(lookPoint);
            m_moveCtrl->UpdateTargetPos(lookPoint);
            NormalSoldierAI();
            break;
        }
        default: break;
    }
}

void UISpecSoldierObject::SpecLookToTarget(const XVector3& point) {
    if (!m_objCtrl)
        return;
    // A point equal to the position gives no direction to face. In that case, and whenever the
    // soldier is not running, it takes its hero's angle, so a standing formation faces one way.
    if (m_baseState == LBaseState::STATE_MOVE && m_position != point)
        m_objCtrl->SetSmoothLookAt(point.ToEngineVector3(), 0);
    else if (m_ownerHero)
        m_objCtrl->RotateY(m_ownerHero->GetAngle().engineDegree());
}

// NewNormal: the soldier follows the place that the logic gives it, and aims at its match in the enemy army.

void UISpecSoldierObject::NewNormalFindPursueTarget() {
    // Each early return down to the empty-list test keeps the old target. An enemy view without
    // soldiers clears it.
    if (!m_iArmyObj)
        return;
    const std::shared_ptr<LArmyObject> enemy = m_iArmyObj->GetEnemyArmyObject();
    if (!enemy || !enemy->GetHeroObj())
        return;
    const std::shared_ptr<UIArmyObject> enemyView =
        m_holder.ClientField().GetArmyObjByObjKey(enemy->GetHeroObjKey(), enemy->GetBattleSide());
    if (!enemyView || enemyView->IsDead())
        return;
    const std::vector<std::shared_ptr<UISpecSoldierObject>>& soldiers = enemyView->GetSoldierList();
    if (soldiers.empty()) {
        m_targetSoldier.reset();
        return;
    }
    // Takes the first enemy in list order whose row and column are both at least its own. In a
    // list sorted by row and then column, place (1, 2) passes over row 0 and gets (1, 2). If the
    // enemy formation is too small for a match, its last soldier is taken.
    const auto match = std::find_if(soldiers.begin(), soldiers.end(), [this](const auto& soldier) {
        return soldier->PosRow >= PosRow && soldier->PosCol >= PosCol;
    });
    m_targetSoldier = match != soldiers.end() ? *match : soldiers.back();
}

void UISpecSoldierObject::NewNomalSoldierAI(int32_t deltaTimeMS) {
    if (!m_moveCtrl || !m_shadowSpecObj)
        return;
    XVector3 target = m_shadowSpecObj->GetCurTargetPos();
    // The logic has given no place yet, so the soldier's own position serves as the target and it
    // stays where it is.
    if (target == XVector3::undefined)
        target = m_position;
    m_targetPos = target;
    m_moveCtrl->UpdateTargetPos(target);
    SpecLookToTarget(target);

    if (m_baseState == LBaseState::STATE_MOVE) {
        m_moveCtrl->UpdateZSpeed(m_cfgUnit->movespeed());
        // The row's turnangle serves as the sideways speed, beside movespeed for depth.
        m_moveCtrl->UpdateXSpeed(m_cfgUnit->turnangle());
        m_moveCtrl->UpdateState(LMoveCtrlState::STATE_RUNNING);
        if (m_bAtkSound && m_bFirstOnRun) {
            // The counter starts at 400, so the first sound comes early: frames of 50 ms bring it
            // to 450 and then 500, which plays. It restarts from 0, so the next sound needs ten
            // such frames.
            m_bFirstRunTime += deltaTimeMS;
            if (m_bFirstRunTime >= kChargeSoundPeriod) {
                m_holder.PlaySound(BtleSChargeSoundId().valueint(), 0);
                m_bFirstRunTime = 0;
            }
        }
    } else {
        // The first frame on which the soldier is not running ends the charge sounds; within this
        // class only InitObject sets the flag again.
        m_bFirstOnRun = false;
    }

    m_moveCtrl->OnNewRun(deltaTimeMS);
    const XVector3 reached = m_moveCtrl->GetCurrPos();
    // A knock or repel is over once the controller no longer moves the soldier. This has to be
    // tested before GlideTo, which makes m_position equal to the reached point.
    if (m_affectType != Config::AffectNone && reached == m_position) {
        m_affectType = Config::AffectNone;
        UpdateBaseState(LBaseState::STATE_IDLE);
    }
    GlideTo(reached, deltaTimeMS);
}

// Normal: the soldier runs at the nearest soldier of the enemy's front army, or at its hero.

void UISpecSoldierObject::NormalFindPursueTarget() {
    const std::shared_ptr<UIArmyObject> army =
        m_holder.ClientField().GetOpponentArmyObjByFrontOrLast(m_battleSide, true);
    if (!army || !army->GetArmyObject())
        return;
    const Config::RowPtr<Config::CfgUnit>& soldierRow = army->GetArmyObject()->GetCfgSoldierUnit();
    // Against an army of cavalry the soldier aims at the hero and at no single rider.
    if (soldierRow && soldierRow->army() == Config::ArmyCavalry) {
        m_targetHero = army->GetHeroObj();
        m_targetSoldier.reset();
        return;
    }
    std::shared_ptr<UISpecSoldierObject> nearest;
    int32_t nearestDepth = 0;
    for (const std::shared_ptr<UISpecSoldierObject>& soldier : army->GetSoldierList()) {
        if (!IsLivingView(*soldier))
            continue;
        // Only depth counts, not the sideways distance. The comparison below is strict, so of two
        // soldiers equally near the earlier in the list wins: from z 1000, enemies at 1400, 1350
        // and 1350 give the first at 1350.
        const int32_t depth = std::abs(soldier->GetPosition().z - m_position.z);
        if (!nearest || depth < nearestDepth) {
            nearest = soldier;
            nearestDepth = depth;
        }
    }
    // If no enemy soldier lives, both targets end up empty and NormalSoldierAI lets the soldier
    // idle.
    m_targetSoldier = nearest;
    m_targetHero.reset();
}

void UISpecSoldierObject::NormalSoldierAI() {
    if (!m_moveCtrl)
        return;
    XVector3 target;
    Config::RowPtr<Config::CfgUnit> targetRow;
    if (const std::shared_ptr<UISpecSoldierObject> soldier = m_targetSoldier.lock();
        soldier && IsLivingView(*soldier)) {
        target = soldier->GetPosition();
        targetRow = soldier->GetCfgUnit();
    } else if (IsTargetHeroAlive()) {
        target = m_targetHero->GetPosition();
        targetRow = m_targetHero->GetCfgUnit();
    } else {
        m_moveCtrl->UpdateState(LMoveCtrlState::STATE_NONE);
        if (m_baseState != LBaseState::STATE_IDLE)
            UpdateFSMState(LBaseState::STATE_IDLE);
        return;
    }
    m_targetPos = target;

    const int32_t deltaTimeMS = m_holder.GetBattleIntervalMS();
    // Standing still is the default of each frame; the branches below switch the controller back
    // to running where the soldier should move.
    m_moveCtrl->UpdateState(LMoveCtrlState::STATE_NONE);
    // The target's radius extends the reach, so a large unit is struck from further away. A radius
    // of 50 and a range of 100 give 150: at a depth difference of 150 the soldier attacks, at 151
    // it does not.
    const int32_t reach = (targetRow ? targetRow->radius() : 0) + m_atkRange;
    if (reach >= std::abs(target.z - m_position.z)) {
        if (m_baseState != LBaseState::STATE_ATTACK)
            UpdateFSMState(LBaseState::STATE_ATTACK);
    } else if (m_baseState == LBaseState::STATE_MOVE) {
        m_moveCtrl->UpdateState(LMoveCtrlState::STATE_RUNNING);
    } else if (CheckCompleteAniamtion(LBaseMotion::MOTIOIN_HASH_ATTACK)) {
        // It runs on once the blow that it was striking has ended.
        UpdateFSMState(LBaseState::STATE_MOVE);
        m_moveCtrl->UpdateZSpeed(m_cfgUnit->movespeed());
        m_moveCtrl->UpdateState(LMoveCtrlState::STATE_RUNNING);
    }
    m_moveCtrl->OnRun(deltaTimeMS);
    GlideTo(m_moveCtrl->GetCurrPos(), deltaTimeMS);
}

// KnightCharge: cavalry charges through the enemy to a point past its rear, turns, waits and charges back.

void UISpecSoldierObject::SetKnightTargetPos() {
    // Picks the far end of the next leg and flips m_bRunDirect, so it must be called once per leg.
    // For ASide with a distance of 500, an enemy hero at z 9000 gives 9500 on the way out, and a
    // hero of its own side at z 1000 gives 500 on the way back. BSide mirrors the signs.
    const int32_t distance = KnightRunEndPosZ().valueint();
    int32_t sign = m_battleSide == LBattleSide::ASide ? 1 : -1;
    std::shared_ptr<UIArmyObject> reference;
    if (m_bRunDirect) {
        reference = m_holder.ClientField().GetOpponentArmyObjByFrontOrLast(m_battleSide, false);
    } else {
        reference = m_holder.ClientField().GetFrontArmyObjByFrontOrLast(m_battleSide, false);
        sign = -sign;
    }
    m_bRunDirect = !m_bRunDirect;
    // Without a reference hero the distance counts from z 0. Only z is written, so x and y of
    // m_targetPos stay as they were.
    int32_t z = distance * sign;
    if (reference) {
        if (const std::shared_ptr<LHeroObject> hero = reference->GetHeroObj())
            z += hero->GetPosition().z;
    }
    m_targetPos.z = z;
}

void UISpecSoldierObject::KnightSoldierAI(int32_t battleTimeMS) {
    if (!m_moveCtrl)
        return;
    // The first run picks the target and staggers the start by group. With a lead of 200 and a
    // step of 100, soldier 23 belongs to group 3 and leaves after 500 ms. Missing values count as
    // 0.
    if (m_bFirstOnRun) {
        SetKnightTargetPos();
        m_moveCtrl->UpdateTargetPos(m_targetPos);
        const Config::CfgBattleSysParams& firstRun = BtleKnightFirstRunTime();
        const int32_t lead = firstRun.valuesint_size() > 0 ? firstRun.valuesint(0) : 0;
        const int32_t step = firstRun.valuesint_size() > 1 ? firstRun.valuesint(1) : 0;
        m_waitTime = battleTimeMS + step * (SoldierIndex % kKnightGroups) + lead;
        m_bFirstOnRun = false;
    }
    // CheckTurn sets this flag when a turn has ended. It is used up here, so the pause is timed
    // once and not pushed back on each frame.
    if (m_bWaiting) {
        m_waitTime = battleTimeMS + KnightTurnWaitTime().valueint();
        SpecLookToTarget(m_targetPos);
        m_bWaiting = false;
    }
    if (battleTimeMS < m_waitTime || m_bTurning)
        return;

    const int32_t deltaTimeMS = m_holder.GetBattleIntervalMS();
    // The controller moves with the current speed before the gain is added, so a speed of 600 and
    // a gain of 20 run as 600, 620, 640. The gain is per step, not per millisecond.
    if (std::abs(m_position.z - m_targetPos.z) > kKnightArrival) {
        if (m_baseState != LBaseState::STATE_MOVE)
            UpdateFSMState(LBaseState::STATE_MOVE);
        m_moveCtrl->UpdateState(LMoveCtrlState::STATE_RUNNING);
        m_moveCtrl->UpdateZSpeed(m_curSpeed);
        // The limit is tested before the addition, so the animation speed can end up to one step
        // above m_maxAnimSpeed.
        if (m_animSpeed <= m_maxAnimSpeed)
            m_animSpeed += m_animAcceSpeed;
        if (m_objCtrl)
            m_objCtrl->SetAnimationSpeed(m_animSpeed);
        m_moveCtrl->OnRun(deltaTimeMS);
        GlideTo(m_moveCtrl->GetCurrPos(), deltaTimeMS);
        m_curSpeed += m_acceSpeed;
        // Hits are looked for after the glide, so they are measured from the place just reached.
        CavaFindPursueTarget();
        return;
    }

    // The end of the leg. The next target is set before the turn, so the arrival test stops
    // holding and this block does not repeat. Charge speed falls back to the row's value, and
    // StartTurn empties the list of enemies hit.
    SetKnightTargetPos();
    m_moveCtrl->UpdateTargetPos(m_targetPos);
    m_moveCtrl->UpdateState(LMoveCtrlState::STATE_NONE);
    if (m_baseState != LBaseState::STATE_TURN)
        UpdateFSMState(LBaseState::STATE_TURN);
    m_animSpeed = 1;
    m_curSpeed = m_cfgUnit->movespeed();
    m_moveCtrl->UpdateZSpeed(m_curSpeed);
}

void UISpecSoldierObject::CavaFindPursueTarget() {
    if (!m_cfgSkill)
        return;
    const int32_t effectId = m_cfgSkill->hiteffect();
    const int32_t reach = m_cfgSkill->attackdistance();
    for (const std::shared_ptr<UIArmyObject>& army :
         m_holder.ClientField().GetOpponentArmyObjs(m_battleSide)) {
        const std::vector<std::shared_ptr<UISpecSoldierObject>>& soldiers = army->GetSoldierList();
        // An army with fewer soldiers than this column number is passed over early. The cast keeps
        // the comparison with PosCol signed.
        if (static_cast<int64_t>(soldiers.size()) < PosCol)
            continue;
        for (const std::shared_ptr<UISpecSoldierObject>& soldier : soldiers) {
            // A knight hits living soldiers of its own column, strictly nearer in depth than the
            // reach. m_targetList limits this to one effect per enemy and charge, though the
            // knight may be in reach for several frames.
            if (!IsLivingView(*soldier) || soldier->PosCol != PosCol ||
                std::abs(soldier->GetPosition().z - m_position.z) >= reach ||
                std::find(m_targetList.begin(), m_targetList.end(), soldier.get()) != m_targetList.end())
                continue;
            // The blow shows on the soldier that it hits.
            soldier->PlayEffect(effectId);
            m_targetList.push_back(soldier.get());
        }
    }
}

void UISpecSoldierObject::PlayEffect(int32_t effectId) {
    if (effectId == 0 || !m_sceneNode)
        return;
    const Engine::Vector3 position = m_sceneNode->Position() + Engine::Vector3(0, kEffectHeight, 0);
    UIEffectObject::CreatePureUIEffect(&m_holder, effectId, position, m_sceneNode);
}

// Knocks and repels.

void UISpecSoldierObject::SubMoveAffect(Config::ECSoldierAffectType type, int32_t speed, int32_t force,
                                        int32_t dirt) {
    if (!m_moveCtrl || !m_cfgUnit)
        return;
    // This clears the mark alone; a push already under way in the controller is not stopped from
    // here.
    if (type == Config::AffectNone) {
        m_affectType = type;
        return;
    }
    // Without a mass there is no deceleration, and without one the soldier would fly or slide for ever.
    const int32_t mass = m_cfgUnit->mass();
    // Whole-number division decides whether the push counts: a force of 3000 on a mass of 400
    // gives 7, but 300 on 400 gives 0 and is ignored. Dividing in 64 bits keeps the smallest force
    // over a mass of -1 from overflowing before the range test.
    const int64_t slowing = mass == 0 ? 0 : int64_t{force} / mass;
    if (slowing <= 0 || slowing > INT32_MAX)
        return;
    // The mark is set after the tests, because NewNomalSoldierAI would take a mark without a push
    // for one that has ended and send the soldier to idle.
    m_affectType = type;
    const auto deceleration = static_cast<int32_t>(slowing);
    if (type == Config::AffectKnock) {
        // A knocked soldier flies in the idle motion, while a repelled one below slides in the
        // running motion. The push starts in the controller at once; the motion follows at the
        // machine's next run.
        UpdateBaseState(LBaseState::STATE_IDLE);
        m_moveCtrl->SubMove(SubMoveType::Jump, speed, deceleration, dirt);
    } else if (type == Config::AffectRepel) {
        UpdateBaseState(LBaseState::STATE_MOVE);
        m_moveCtrl->SubMove(SubMoveType::Back, speed, deceleration, dirt);
    }
}

}  // namespace Zorlo
