/*
 * Walks a hero along two axes that are handled apart. ResetPathMove stores the target unit, and
 * OnRun measures afresh each frame how far off the army's line is in x and the target in z, so
 * both may shift during the walk. Neither axis oversteps its goal, and the walk ends in the frame
 * in which both steps are 0.
 */
#include "battle/units/movement/LStraightMoveCtrl.h"

#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LFightObject.h"

namespace Zorlo {

bool LStraightMoveCtrl::ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos,
                                      int32_t speed, int32_t minDistanceCM, LFightObject& /*ownerObj*/,
                                      LFightObject* targetObj) {
    if (!CheckSpeed(speed))
        return false;
    DropPath();
    BeginWalk(beginPos, pathKey, targetPos, speed, minDistanceCM);
    m_velocity = MetreAlong({targetPos.x - beginPos.x, 0, targetPos.z - beginPos.z});
    m_targetObj = Shared(targetObj);
    if (targetObj && !targetObj->IsDestroyed())
        m_lookAtFinalPos = targetObj->GetPosition();
    return true;
}

bool LStraightMoveCtrl::OnRun(int32_t deltaTimeMS, LFightObject& ownerObj) {
    if (!IsWalking())
        return false;
    const auto& army = ownerObj.GetArmyObject();
    if (!army)
        throw NullError("A unit without an army has no lane to walk.");

    const bool isFollowing = m_targetObj && !m_targetObj->IsDeath();
    const int32_t toLine = army->GetTargetPosX() - m_currPos.x;
    // Once the target is dead, the z of the place given at the start takes over.
    const int32_t toTarget = (isFollowing ? m_targetObj->GetPosition() : m_targetPos).z - m_currPos.z;
    // With the target at -150 in z from here and a minimum distance of 100, the gap is 50; a step
    // of 15 then changes z by -15.
    const int32_t gap = MathX::Abs(toTarget) < m_minDistanceCM ? 0 : MathX::Abs(toTarget) - m_minDistanceCM;

    const int32_t step = StepLength(deltaTimeMS);
    const int32_t stepX = MathX::Min(MathX::Abs(toLine), step);
    const int32_t stepZ = MathX::Min(gap, step);
    // This frame still answers true; IsWalking refuses the next one.
    if (stepX == 0 && stepZ == 0)
        m_state = LMoveCtrlState::STATE_RUNEND;
    m_currPos += {stepX * MathX::Sign(toLine), 0, stepZ * MathX::Sign(toTarget)};
    return true;
}

bool LStraightMoveCtrl::TryStopMoving(const XVector3& /*endPos*/, int32_t /*objectKey*/) {
    m_state = LMoveCtrlState::STATE_RUNEND;
    return true;
}

}  // namespace Zorlo
