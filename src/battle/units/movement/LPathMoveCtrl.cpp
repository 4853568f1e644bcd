/*
 * Walks a unit along the grid path that its key names, one step per frame. ResetPathMove clears
 * the old walk and stores the new one; OnRun then asks PathFindMgr for the next place, has it
 * reviewed and keeps the result in m_currPos. A walk ends through TryStopMoving, which may refuse
 * the place, and then the walk stays running and tries again in later frames. The path belongs to
 * the walk until DropPath gives it back.
 */
#include "battle/units/movement/LPathMoveCtrl.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/objects/LFightObject.h"
#include "framework/core/log/XLogInAbstract.h"
#include "pathfinding/PathFindMgr.h"

namespace Zorlo {

void LPathMoveCtrl::Reset(bool /*bDeath*/) {
    m_speed = 0;
    m_state = LMoveCtrlState::STATE_NONE;
    m_minDistanceCM = kLeastDistanceCM;
    m_lookAtFinalPos = m_currPos = m_targetPos = XVector3::undefined;
    DropPath();
}

bool LPathMoveCtrl::ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos,
                                  int32_t speed, int32_t minDistanceCM, LFightObject& ownerObj,
                                  LFightObject* /*targetObj*/) {
    // Comes before the speed check, so a refused start also ends the previous walk and drops its
    // path.
    Reset(false);
    if (speed == 0) {
        m_holder.Logger().LogError("ResetPathMove failed,speed is 0," + ownerObj.ToString());
        return false;
    }
    BeginWalk(beginPos, pathKey, targetPos, speed, minDistanceCM);
    return true;
}

bool LPathMoveCtrl::OnRun(int32_t deltaTimeMS, LFightObject& ownerObj) {
    // A speed of 0 from UpdateSpeed pauses the walk: the state stays running, and a later speed
    // resumes it.
    if (!IsWalking())
        return false;
    const LDeployType deployType = ownerObj.GetDeployType();
    if (IsNearTarget() && TryStopMoving(deployType, m_currPos, ownerObj))
        return false;

    PathFindMgr& grid = m_holder.Core().PathFindMgr();
    const int32_t step = StepLength(TimeOrFrame(deltaTimeMS));
    XVector3 nextPos;
    bool isEnd = false;
    const bool isKnownPath = grid.UpdateForMove(m_currPos, m_pathKey, step, ownerObj, nextPos, isEnd);
    if ((!isKnownPath || isEnd) && TryStopMoving(deployType, nextPos, ownerObj))
        return false;

    XVector3 revisedPos;
    if (grid.ReviewPath(m_currPos, nextPos, m_targetPos, m_pathKey, step, ownerObj, revisedPos, isEnd))
        m_currPos = revisedPos;
    return !(isEnd && TryStopMoving(deployType, m_currPos, ownerObj));
}

bool LPathMoveCtrl::TryStopMoving(LDeployType deployType, const XVector3& endPos,
                                  const LFightObject& ownerObj) {
    // The stop is refused only if the cell is not walkable, holds an object for this deploy type
    // and does not hold the owner, whose own presence must not bar it from stopping.
    const PathNode& node = m_holder.Core().PathFindMgr().GetPathNode(endPos);
    if (!node.IsWalkable(deployType, false) && node.ContainsObject(deployType) &&
        !node.ContainsObject(ownerObj))
        return false;
    m_currPos = endPos;
    m_state = LMoveCtrlState::STATE_RUNEND;
    return true;
}

int32_t LPathMoveCtrl::TimeOrFrame(int32_t deltaTimeMS) {
    return deltaTimeMS > 0 ? deltaTimeMS : XDefine::UNIT_MS_PER_FRAME;
}

bool LPathMoveCtrl::CheckSpeed(int32_t speed) const {
    if (speed == 0)
        m_holder.Logger().LogError("ResetPathMove failed,speed is null!");
    return speed != 0;
}

// Overwrites the path key without removing the old path, so callers run Reset or DropPath first.
void LPathMoveCtrl::BeginWalk(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos,
                              int32_t speed, int32_t minDistanceCM) {
    m_speed = speed;
    m_currPos = beginPos;
    m_lookAtFinalPos = m_targetPos = targetPos;
    m_state = LMoveCtrlState::STATE_RUNNING;
    m_minDistanceCM = MathX::Max(kLeastDistanceCM, minDistanceCM);
    m_pathKey = pathKey;
}

void LPathMoveCtrl::DropPath() {
    // The key is zeroed as it is handed over, so a second call, as when Destroy follows Reset,
    // removes nothing.
    if (m_pathKey != 0)
        m_holder.Core().PathFindMgr().RemovePath(std::exchange(m_pathKey, 0));
}

bool LPathMoveCtrl::IsNearTarget() const {
    return MathX::FlatSquareDistance(m_currPos, m_targetPos) <= int64_t{m_minDistanceCM} * m_minDistanceCM;
}

int32_t LPathMoveCtrl::StepLength(int32_t deltaTimeMS) const {
    // At 300 cm/s, 50 ms give 300 * 50 * 0.001 = 15 cm.
    return MathX::FixToInt(static_cast<float>(m_speed * deltaTimeMS) * XDefine::UNIT_SECOND_PER_MS);
}

}  // namespace Zorlo
