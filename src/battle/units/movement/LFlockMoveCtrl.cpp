/*
 * Walks a unit by copying the position of its boid in a flock. Init joins the flock and remembers
 * the flock and member index, which ResetPathMove needs to join again after an arrival or a stop
 * has dropped the boid. OnRun checks for arrival before it steers, so the run that ends the walk
 * does not move the unit.
 */
#include "battle/units/movement/LFlockMoveCtrl.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "pathfinding/PathFindMgr.h"
#include "pathfinding/flock/XBoid.h"
#include "pathfinding/flock/XFlock.h"

namespace Zorlo {

namespace {

constexpr float kCentimetresPerMetre = 100.0f;
/// A logic frame, in seconds.
constexpr float kFrameSeconds = 0.1f;

}  // namespace

LFlockMoveCtrl::~LFlockMoveCtrl() = default;

void LFlockMoveCtrl::Init(LFightObject& ownerObj, const std::shared_ptr<XFlock>& flock, int32_t memberIndex) {
    m_flock = flock;
    m_memberIndex = memberIndex;
    if (!flock)
        return;
    m_flockId = flock->GetFlockId();
    m_boid = flock->AddBoid(memberIndex, ownerObj);
}

void LFlockMoveCtrl::DropBoid() {
    // The member is emptied before Destroy is called, so dropping twice does nothing the second
    // time.
    if (const std::shared_ptr<XBoid> boid = std::exchange(m_boid, nullptr))
        boid->Destroy();
}

void LFlockMoveCtrl::Destroy() {
    DropBoid();
    m_flock.reset();
    LPathMoveCtrl::Destroy();
}

// A unit that arrived left its flock; a new walk takes it back in.
bool LFlockMoveCtrl::ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos,
                                   int32_t speed, int32_t minDistanceCM, LFightObject& ownerObj,
                                   LFightObject* /*targetObj*/) {
    if (!CheckSpeed(speed))
        return false;
    BeginWalk(beginPos, pathKey, m_holder.Core().PathFindMgr().WorldBound(targetPos), speed, minDistanceCM);
    if (!m_boid && m_flock)
        m_boid = m_flock->AddBoid(m_memberIndex, ownerObj);
    // The boid works in metres: a minimum distance of 150 cm is passed as 1.5.
    if (m_boid)
        m_boid->SetFinalPos(targetPos.ToEngineVector3(),
                            static_cast<float>(minDistanceCM) / kCentimetresPerMetre);
    return true;
}

bool LFlockMoveCtrl::OnRun(int32_t /*deltaTimeMS*/, LFightObject& /*ownerObj*/) {
    if (!IsWalking())
        return false;
    if (!IsNearTarget()) {
        if (m_boid) {
            // The boid advances by a fixed 0.1 s per run, whatever frame time the caller passes.
            m_boid->OnRun(m_flockId, kFrameSeconds);
            m_currPos = XVector3(m_boid->GetPos());
        }
        return true;
    }
    DropBoid();
    m_state = LMoveCtrlState::STATE_RUNEND;
    return false;
}

bool LFlockMoveCtrl::TryStopMoving(const XVector3& /*endPos*/, int32_t /*objectKey*/) {
    // Only the boid goes; m_flock is kept so that the next ResetPathMove can rejoin.
    DropBoid();
    m_state = LMoveCtrlState::STATE_RUNEND;
    return true;
}

}  // namespace Zorlo
