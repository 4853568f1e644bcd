/*
 * Walks a unit with a navigation mesh finder that does the steering, while this class passes
 * orders in and copies positions out. Init creates the finder, ResetPathMove gives it start,
 * speed, stop distance and target, and OnRun steps it and reads the new position back. The finder
 * may be absent, before Init or without a NavMeshMgr, so its uses are guarded by a check.
 */
#include "battle/units/movement/LNavMoveCtrl.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LFightObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/log/XLogInAbstract.h"
#include "pathfinding/navmesh/NavMeshFinder.h"
#include "pathfinding/navmesh/NavMeshMgr.h"

namespace Zorlo {

namespace {

/// The aim's radius for a point, or for a chief.
constexpr int32_t kPointRadius = 50;

}  // namespace

// Shared by all movers of this class, so a key is not repeated between units until the counter
// wraps.
int32_t LNavMoveCtrl::s_currPathKey = 0;

LNavMoveCtrl::LNavMoveCtrl(LHolder& holder) : LPathMoveCtrl(holder) { Reset(false); }

void LNavMoveCtrl::Init(LFightObject& ownerObj) {
    m_ownerObj = &ownerObj;
    if (!NavMeshMgr::Ins) {
        m_holder.Logger().LogError("LNavMoveCtrl.Init failed,no NavMeshMgr");
        return;
    }
    m_finder = NavMeshMgr::Ins->CreateFinder(
        ownerObj.GetPosition(), ownerObj.GetCurrAttr(LObjectAttr::ATTR_SHAP_TYPE).ToInt(),
        ownerObj.GetCurrAttr(LObjectAttr::ATTR_COLLISION).ToInt(), ownerObj.GetUnitId());
}

void LNavMoveCtrl::UpdateSpeed(int32_t speed) {
    if (m_finder)
        m_finder->SetMoveSpeed(speed);
    LPathMoveCtrl::UpdateSpeed(speed);
}

// Unlike the other movers it keeps a path key that it holds.
void LNavMoveCtrl::Reset(bool /*bDeath*/) {
    m_speed = 0;
    m_state = LMoveCtrlState::STATE_NONE;
    m_minDistanceCM = kLeastDistanceCM;
    m_lookAtFinalPos = m_currPos = m_targetPos = XVector3::undefined;
    m_velocity = XVector3::zero;
}

void LNavMoveCtrl::Destroy() {
    ReleaseOnReplace();
    LPathMoveCtrl::Destroy();
}

void LNavMoveCtrl::ReleaseOnReplace() {
    if (m_finder) {
        // The finder is closed while its owner still exists, and only then is the owner destroyed.
        // Clearing the handle afterwards makes a second release harmless, which matters because
        // Destroy calls this too.
        m_finder->Close();
        Engine::Destroy(Handle<Engine::Object>(m_finder->Owner()));
    }
    m_finder = {};
}

bool LNavMoveCtrl::ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos,
                                 int32_t speed, int32_t minDistanceCM, LFightObject& /*ownerObj*/,
                                 LFightObject* targetObj) {
    if (!CheckSpeed(speed))
        return false;
    BeginWalk(beginPos, pathKey, targetPos, speed, minDistanceCM);
    m_velocity = MetreAlong(targetPos - beginPos);
    // Without a finder the walk still counts as begun and the result is true, but OnRun returns
    // false and the position stays at the start.
    if (!m_finder)
        return true;
    m_finder->SetMy(beginPos);
    m_finder->SetMoveSpeed(speed);
    m_finder->SetStopDistance(minDistanceCM);
    const XVector3 aim = targetObj ? targetObj->GetPosition() : targetPos;
    // A chief is aimed at where it stands, but with the fixed radius of a bare point instead of
    // its own radius attribute.
    const bool isPoint = !targetObj || targetObj->GetObjectType() == LObjectType::TYPE_CHIEF;
    m_finder->SetTarget(aim,
                        isPoint ? kPointRadius : targetObj->GetCurrAttr(LObjectAttr::ATTR_RADIUS).ToInt());
    return true;
}

bool LNavMoveCtrl::OnRun(int32_t /*deltaTimeMS*/, LFightObject& /*ownerObj*/) {
    if (!IsWalking() || !m_finder)
        return false;
    // Arrival is tested before stepping, so the position from the previous run stands. Only the
    // return value tells of it here: m_state is not changed.
    if (m_finder->IsArrived()) {
        m_finder->Suspend();
        return false;
    }
    m_finder->OnRun();
    m_currPos = m_finder->MyPos();
    return true;
}

int32_t LNavMoveCtrl::GetPathKey(const XVector3& targetPos) {
    // The counter rises even when the target cannot be reached, so keys may have gaps; 0 is the
    // answer for no path or no finder.
    ++s_currPathKey;
    return m_finder && m_finder->CanArrive(targetPos) ? s_currPathKey : 0;
}

}  // namespace Zorlo
