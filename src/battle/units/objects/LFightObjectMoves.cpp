/// A unit's movement: the step of its movement hub in each frame, the cell that it takes in the walk grid,
/// and the requests to walk, fly and be thrown. The unit's states decide, and its movement hub carries them
/// out.
#include <fmt/format.h>

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/movement/LDirectionType.h"
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LObjFrontActionType.h"
#include "battle/units/objects/LStateCan.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/MathX.h"
#include "math/XDefine.h"
#include "pathfinding/PathFindMgr.h"
#include "script/events/LEventMgr.h"

namespace Zorlo {

using enum LStateCan;

namespace {

// A speed of 0 makes StartPathMove refuse, while the three-argument TryFlyToPos passes it on
// unchecked.
int32_t MoveSpeed(const LFightObject& unit) { return unit.GetCurrAttr(LObjectAttr::ATTR_MOVE_SPEED).ToInt(); }

// One permission is enough, so a unit that may not walk of its own will but may be moved still
// passes.
bool MayMove(const LFightObject& unit) {
    return unit.StateCan(STATECAN_MOVE) || unit.StateCan(STATECAN_BEMOVE);
}

bool CheckDestination(const LFightObject& unit, XVector3 targetPos) {
    if (targetPos != MathX::UNDEFINE_POS)
        return true;
    unit.holder().Logger().LogError("Can not move!! Target pos is null!!!");
    return false;
}

// UPDOWN takes the hub's up-and-down jump, and every other direction takes the plain one. Both
// start from where the unit stands now.
void Jump(LFightObject& unit, XVector3 targetPos, LDirectionType dirType, int32_t speed, int32_t maxTimeMS,
          int32_t minDistance, SubMoveCallback onEnd) {
    LTotalMoveCtrl& hub = unit.totalMoveCtrl();
    if (dirType == LDirectionType::UPDOWN)
        hub.JumpUpDown(unit.GetPosition(), targetPos, speed, maxTimeMS, minDistance, std::move(onEnd));
    else
        hub.JumpTo(unit.GetPosition(), targetPos, speed, maxTimeMS, minDistance, std::move(onEnd));
}

}  // namespace

// The hub works out the new position first, and the unit then takes it through StepTo. The hub's
// run and the step can each end with the unit destroyed, so that is asked after both of them.
void LFightObject::OnRunMove(int32_t deltaTimeMS) {
    m_totalMoveCtrl->OnRun(deltaTimeMS, GetPosition(), *this);
    if (IsDestroyed())
        return;

    // Read before the step, whose trigger area may start or stop a move.
    const bool hasEnded = m_totalMoveCtrl->GetState() == LMoveCtrlState::STATE_RUNEND;
    // When the position has not changed, the whole step is skipped: no turning, no smooth move and
    // no trigger check.
    if (const XVector3 newPos = m_totalMoveCtrl->GetCurrPos(); newPos != m_position)
        StepTo(newPos, deltaTimeMS);
    // The end comes after the step, so the unit has taken its last position before OnMoveEnd tells
    // the AI that the move is over.
    if (hasEnded && !IsDestroyed())
        OnMoveEnd();
}

void LFightObject::StepTo(XVector3 newPos, int32_t deltaTimeMS) {
    if (m_totalMoveCtrl->IsPathMoving()) {
        // A unit that is jostled by a crowd keeps facing where it wants to go.
        const LPathMoveCtrl& mover = m_totalMoveCtrl->pathMoveCtrl();
        // Only a hero or monster that walks as part of a crowd looks at its final goal. Other
        // walkers look at the next position, and a unit that is not on a path keeps its facing.
        const bool facesGoal = IsHeroOrMonster() && mover.IsCrowdMover();
        LookAt(facesGoal ? mover.GetLookAtFinalPos() : newPos, kTurnAtOnce);
    }
    SetSmoothMove(m_position, newPos, deltaTimeMS);
    m_holder.BattleServerMgr().ResetFront(*this, LObjFrontActionType::MOVE);
    CheckInTriggerScope();
}

// The hub is stopped first because TryIdleState refuses while the unit is still moving. It is
// stopped directly and not through this class's StopAllMove, which would send the move-end event a
// second time.
void LFightObject::OnMoveEnd() {
    m_totalMoveCtrl->StopAllMove();
    TryIdleState();
    m_holder.EventMgr().OnEvent(LEventIdEnum::EVENT_AI_CMD_OBJECT_MOVE_END, this);
    // Handlers of the event may have destroyed the unit, and then its AI goal and target scope
    // must be left alone.
    if (IsDestroyed())
        return;
    ResetAiFinalPos();
    CheckInTargetScope();
}

// Keeps the walk grid and the path agent in step with the unit. Bullets and effects take no cell
// and skip this part.
void LFightObject::UpdatePosition(XVector3 newPos) {
    if (m_unitType != Config::UtBullet && m_unitType != Config::UtEffect) {
        PathFindMgr& grid = m_holder.Core().PathFindMgr();
        // A first placement has no old cell to give up, and an unchanged position keeps its cell.
        // In both cases the cell is still claimed below.
        if (m_position != MathX::UNDEFINE_POS && m_position != newPos)
            grid.UpdateForPosFree(m_position, *this);
        grid.UpdateForPosOccupy(newPos, *this);
        m_totalMoveCtrl->pathMoveCtrl().UpdateAgentPosition(newPos);
    }
    // The base gets the new position last, because the freeing above needs the old one in
    // m_position.
    LBaseObject::UpdatePosition(newPos);
}

// Refuses when the target is already within the minimum distance, unlike TryPathMoveWithTargetPos,
// which starts the move even then.
bool LFightObject::TryPathMove(int32_t pathKey, LFightObject* targetObj, int32_t minDistanceCM) {
    return StartPathMove(pathKey, targetObj, minDistanceCM, true);
}

bool LFightObject::TryPathMoveWithTargetPos(int32_t pathKey, LFightObject* targetObj, int32_t minDistanceCM) {
    return StartPathMove(pathKey, targetObj, minDistanceCM, false);
}

bool LFightObject::StartPathMove(int32_t pathKey, LFightObject* targetObj, int32_t minDistanceCM,
                                 bool refuseIfNear) {
    // Without a target the origin stands in, and the nearness test below is then measured against
    // it.
    const XVector3 targetPos = targetObj ? targetObj->GetPosition() : XVector3::zero;
    if (pathKey <= 0 || targetPos == MathX::UNDEFINE_POS) {
        m_holder.Logger().LogError(
            fmt::format("Can not move!! targetPos:{},pathKey:{}", targetPos.ToString(), pathKey));
        return false;
    }
    if (!MayMove(*this))
        return false;
    // Comparing squares saves a root, and a unit exactly at the minimum distance counts as near.
    // With 300 the limit is 90000. The product is taken in 64 bits because 50000 squared,
    // 2500000000, would overflow 32.
    if (refuseIfNear &&
        MathX::FlatSquareDistance(m_position, targetPos) <= int64_t{minDistanceCM} * minDistanceCM)
        return false;
    const int32_t speed = MoveSpeed(*this);
    if (speed == 0)
        return false;

    m_totalMoveCtrl->ResetPathMove(m_position, pathKey, targetPos, speed, minDistanceCM, targetObj);
    UpdateBaseState(LBaseState::STATE_MOVE);
    return true;
}

// Goes through the path mover with path key 0 and no target object, so the position alone is the
// goal.
bool LFightObject::TryFlyToPos(XVector3 targetPos, int32_t minDistanceCM) {
    if (!CheckDestination(*this, targetPos) || !MayMove(*this))
        return false;

    m_totalMoveCtrl->ResetPathMove(m_position, 0, targetPos, MoveSpeed(*this), minDistanceCM, nullptr);
    LookAt(targetPos, kOwnTurnSpeed);
    UpdateBaseState(LBaseState::STATE_MOVE);
    return true;
}

bool LFightObject::TryFireToPos(XVector3 targetPos, int32_t maxTimeMS, int32_t minDistanceCM) {
    if (!CheckDestination(*this, targetPos) || !StateCan(STATECAN_FLYTHREE))
        return false;

    // No time at all gives the highest speed that there is.
    const float seconds = static_cast<float>(maxTimeMS) / XDefine::UNIT_MS_PER_SECOND;
    // The speed is what covers the distance in the given time: 600 units in 1500 ms, which is 1.5
    // seconds, give 400.
    const int32_t speed = MathX::FixToInt((targetPos - m_position).magnitude() / seconds);
    m_totalMoveCtrl->ResetDirectMove(m_position, targetPos, speed, minDistanceCM, nullptr);
    LookAt(targetPos, kOwnTurnSpeed);
    // Written directly, so the AI handling and the view update in UpdateBaseState do not run for
    // this state.
    m_baseState = LBaseState::STATE_FLY;
    return true;
}

bool LFightObject::TryFlyToPos(XVector3 targetPos, LDirectionType dirType, int32_t speed, int32_t maxTimeMS,
                               int32_t minDistance, Delegate<void(int32_t)> onSkillHurtOffEnd) {
    if (!StateCan(STATECAN_FLY))
        return false;
    m_baseState = LBaseState::STATE_FLY;
    Jump(*this, targetPos, dirType, speed, maxTimeMS, minDistance, std::move(onSkillHurtOffEnd));
    return true;
}

// For a unit thrown by others. UpdateBaseState stops the AI script on entering STATE_BEFLY, and
// the later change to STATE_IDLE starts the AI again.
bool LFightObject::PassiveFlyToPos(XVector3 targetPos, LDirectionType dirType, int32_t speed,
                                   int32_t maxTimeMS, int32_t minDistance,
                                   Delegate<void(int32_t)> onSkillHurtOffEnd) {
    if (!StateCan(STATECAN_BEFLY))
        return false;
    UpdateBaseState(LBaseState::STATE_BEFLY);
    Jump(*this, targetPos, dirType, speed, maxTimeMS, minDistance, std::move(onSkillHurtOffEnd));
    return true;
}

// Sends no move-end event. A passive move that is still running keeps the unit from turning idle.
void LFightObject::StopActiveMove() {
    m_totalMoveCtrl->StopActiveMove();
    TryIdleState();
}

// Tells the AI that the move has ended but leaves the base state as it is, so a caller that wants
// the unit idle must ask for that itself.
void LFightObject::StopAllMove() {
    m_totalMoveCtrl->StopAllMove();
    m_holder.EventMgr().OnEvent(LEventIdEnum::EVENT_AI_CMD_OBJECT_MOVE_END, this);
}

bool LFightObject::IsMoving() const { return m_totalMoveCtrl->IsMoving(); }

}  // namespace Zorlo
