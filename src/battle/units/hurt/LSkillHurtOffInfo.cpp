/*
 * Moves a wished landing place to one that the battle's path finder accepts for the unit's deploy
 * type, and stores that.
 */
#include "battle/units/hurt/LSkillHurtOffInfo.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "pathfinding/PathFindMgr.h"

namespace Zorlo {

void LSkillHurtOffInfo::SetTargetPos(LHolder& holder, LDeployType deployType, XVector3 value) {
    m_targetPos =
        holder.Core().PathFindMgr().GetNearPositionIfNotWalkable(deployType, value, PathNodeState::UNDEFINED);
}

}  // namespace Zorlo
