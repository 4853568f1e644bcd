/*
 * Moves a position in a straight line toward an aim point, one step per run. DirectMoveTo sets up
 * the flight and decides whether a unit is followed; OnRun then asks AimPoint afresh each time, so
 * the path bends when that unit moves. The end takes two runs: one lands on the aim and sets
 * m_runEnd, the next changes the state.
 */
#include "battle/units/movement/LDirectMoveCtrl.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/objects/LMonsterObject.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

namespace {

/// The row of a hero or a monster that is hit at its attach points. Null for any other target.
const Config::CfgUnit* RowOfFollowed(LBaseObject* target) {
    const LFightObject* unit = As<LHeroObject>(target);
    if (!unit)
        unit = As<LMonsterObject>(target);
    if (!unit || unit->GetBeHitPosType() == Config::BeHitRadius)
        return nullptr;
    return unit->GetCfgUnit().get();
}

}  // namespace

void LDirectMoveCtrl::Reset() {
    m_state = LMoveCtrlState::STATE_NONE;
    m_speed = 0;
    m_currPos = m_targetPos = XVector3::undefined;
    m_runEnd = false;
    m_followedObj.reset();
}

void LDirectMoveCtrl::DirectMoveTo(const XVector3& beginPos, const XVector3& targetPos, int32_t speed,
                                   int32_t /*minDistanceCM*/, LBaseObject* atkTarget) {
    // Clearing first means that a refused speed of 0 leaves the mover stopped, with no unit kept
    // from an earlier flight.
    Reset();
    if (speed == 0) {
        m_holder.Logger().LogError("LDirectMoveCtrl DirectMoveTo failed,speed is null!");
        return;
    }
    m_speed = speed;
    m_currPos = beginPos;
    m_targetPos = targetPos;
    m_state = LMoveCtrlState::STATE_RUNNING;

    if (const Config::CfgUnit* const cfgUnit = RowOfFollowed(atkTarget)) {
        m_followedObj = Shared(atkTarget);
        const XVector3 direction = (targetPos - beginPos).normalized().ToXVector3();
        // Pulls the point back toward the start by the unit's radius. While the unit lives only
        // the height of this point is used; its x and z count once the unit is dead.
        m_targetPos -= direction * cfgUnit->radius() * XDefine::UNIT_METRE_PER_CM;
    }
}

bool LDirectMoveCtrl::OnRun(int32_t deltaTimeMS) {
    if (!IsRunning())
        return false;
    if (std::exchange(m_runEnd, false)) {
        m_state = LMoveCtrlState::STATE_RUNEND;
        return true;
    }

    const XVector3 toAim = AimPoint() - m_currPos;
    int32_t step = MathX::Abs(m_speed) * deltaTimeMS / XDefine::UNIT_MS_PER_SECOND;
    // The squares are compared in 64 bits, as a long step squared could overflow 32. At 1500 cm/s
    // and 100 ms the step is 150; with 120 cm left it is cut to 120 and the flight is marked as
    // landed.
    if (toAim.sqrMagnitude() < int64_t{step} * step) {
        step = MathX::FixToInt(toAim.magnitude());
        m_runEnd = true;
    }
    m_currPos = m_currPos + toAim.normalized() * step / XDefine::UNIT_CM_PER_METRE;
    return true;
}

XVector3 LDirectMoveCtrl::AimPoint() const {
    if (!m_followedObj || m_followedObj->IsDeath())
        return m_targetPos;
    const XVector3 position = m_followedObj->GetPosition();
    return {position.x, m_targetPos.y, position.z};
}

}  // namespace Zorlo
