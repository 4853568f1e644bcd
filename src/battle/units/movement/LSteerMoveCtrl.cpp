/*
 * Moves a unit along a course that the monsters near it bend. ResetPathMove aims m_velocity at the
 * target, and each OnRun first blends in the neighbours' places and courses and then steps along
 * the result. After the start, the target serves only to test for arrival. m_velocity is a
 * direction of length 100; the speed is applied when the step is taken.
 */
#include "battle/units/movement/LSteerMoveCtrl.h"

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/targets/LFightScope.h"
#include "config/proto/BattleEnums.pb.h"

namespace Zorlo {

namespace {

// How strongly a unit matches its neighbours' course, heads for their middle, and keeps away from it.
constexpr float kAlignmentWeight = 5.0f;
// Cohesion and separation pull along the same line in opposite ways, so together they leave about
// 110 - 100 = 10 toward the middle.
constexpr float kCohesionWeight = 1.1f;
constexpr float kSeparationWeight = 1.0f;

// An owner of no side has no neighbours. A monster's collision radius counts too, so its centre
// may lie outside the range.
bool IsNeighbour(const LFightObject& unit, const LFightObject& owner, const LFightScope& range) {
    if (unit.GetObjectKey() == owner.GetObjectKey() || unit.IsDeath())
        return false;
    if (owner.GetBattleSide() == LBattleSide::None || unit.GetBattleSide() != owner.GetBattleSide())
        return false;
    if (unit.GetUnitType() != Config::UtMonster || !unit.CanBeSeen(&owner))
        return false;
    return range.CrossPosRadius(unit.GetPosition(), unit.GetCurrAttr(LObjectAttr::ATTR_COLLISION).ToInt());
}

}  // namespace

void LSteerMoveCtrl::Reset(bool bDeath) {
    LPathMoveCtrl::Reset(bDeath);
    // The base leaves the velocity as it was, and a unit at rest would go on reporting its last
    // course.
    m_velocity = XVector3::zero;
}

bool LSteerMoveCtrl::ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos,
                                   int32_t speed, int32_t minDistanceCM, LFightObject& /*ownerObj*/,
                                   LFightObject* /*targetObj*/) {
    Reset(false);
    if (!CheckSpeed(speed))
        return false;
    BeginWalk(beginPos, pathKey, targetPos, speed, minDistanceCM);
    m_velocity = MetreAlong(targetPos - beginPos);
    return true;
}

bool LSteerMoveCtrl::OnRun(int32_t deltaTimeMS, LFightObject& ownerObj) {
    if (!IsWalking())
        return false;
    if (IsNearTarget()) {
        TryStopMoving(m_currPos, ownerObj.GetObjectKey());
        return false;
    }
    SteerWithNeighbours(ownerObj);
    // Along x at speed 300 and 50 ms: 100 * 300 / 1000 = 30, then 30 * 50 / 100 = 15 cm.
    m_currPos += m_velocity * m_speed / XDefine::UNIT_MS_PER_SECOND * TimeOrFrame(deltaTimeMS) /
                 XDefine::UNIT_CM_PER_METRE;
    return true;
}

void LSteerMoveCtrl::SteerWithNeighbours(const LFightObject& ownerObj) {
    LFightScope range;
    range.InitCircle(ownerObj.GetPosition(), ownerObj.GetCurrAttr(LObjectAttr::ATTR_SEARCH_RANGE).ToInt());

    XVector3 positionSum;
    XVector3 velocitySum;
    int32_t count = 0;
    for (const auto& unit : m_holder.BattleServerMgr().GetAllSceneUnits(false)) {
        if (!IsNeighbour(*unit, ownerObj, range))
            continue;
        positionSum += unit->GetPosition();
        velocitySum += unit->totalMoveCtrl().GetVelocity();
        ++count;
    }
    // Alone, the unit keeps its course; this also guards the divisions by `count` below.
    if (count == 0)
        return;

    const XVector3 middle = positionSum / count;
    const XVector3 alignment = velocitySum / count * kAlignmentWeight;
    const XVector3 cohesion = MetreAlong(middle - m_currPos) * kCohesionWeight;
    const XVector3 separation = MetreAlong(m_currPos - middle) * kSeparationWeight;
    // The inner MetreAlong brings the neighbours' pull to the length of the unit's own course, so
    // both weigh alike: a course along x and a pull along z turn it halfway between them. The
    // outer call restores the length of 100.
    m_velocity = MetreAlong(m_velocity + MetreAlong(alignment + cohesion + separation));
}

bool LSteerMoveCtrl::TryStopMoving(const XVector3& /*endPos*/, int32_t /*objectKey*/) {
    m_velocity = XVector3::zero;
    m_state = LMoveCtrlState::STATE_RUNEND;
    return true;
}

}  // namespace Zorlo
