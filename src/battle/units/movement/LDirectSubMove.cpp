/*
 * Advances a unit along one leg of a forced move. Create stores the target, pace and callbacks;
 * each OnRunSubMove adds the elapsed time, lets NextStep work out the position and then checks
 * whether the leg is over. A leg ends when the grid lets it go no further or when its time is up,
 * and both ways pass through OnSubMoveEnd. The caller supplies the previous position on every run,
 * since none is stored here.
 */
#include "battle/units/movement/LDirectSubMove.h"

#include <fmt/format.h>

#include <atomic>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/movement/LMoveCtrl.h"
#include "battle/units/objects/LFightObject.h"
#include "engine/base/ProcessWide.h"
#include "framework/core/log/XLogInAbstract.h"
#include "pathfinding/PathFindMgr.h"

namespace Zorlo {

namespace {

/// All battles draw from it, so nothing in a battle may depend on a key's value.
struct SubMoveKeys {
    std::atomic<int32_t> last = 0;
};

}  // namespace

void LDirectSubMove::Create(const XVector3& beginPos, const XVector3& targetPos, int32_t speed,
                            int32_t timeOutMS, int32_t /*minDistanceCM*/, int32_t gridMask,
                            SubMoveCallback onComplete, MoveFormula formulaCallback) {
    // The counter is atomic because battles share it, and incrementing before reading makes the
    // first key 1.
    m_subMoveKey = ++ProcessWide<SubMoveKeys>().last;
    m_subMoveState = LMoveCtrlState::STATE_RUNNING;
    SetPace(XVector3::Distance(beginPos, targetPos), speed, timeOutMS);
    m_addupLivedTimeMS = 0;
    m_targetPos = targetPos;
    m_gridMask = gridMask;
    m_onComplete = std::move(onComplete);
    m_formulaCallback = std::move(formulaCallback);
}

void LDirectSubMove::SetPace(int32_t distance, int32_t speed, int32_t timeOutMS) {
    // With speed 0, 600 cm in 300 ms gives 600 * 1000 / 300 = 2000 cm/s. If the time-out is 0 as
    // well, the speed stays 0.
    m_speed = speed != 0 ? speed : MathX::DivideOrZero(distance * XDefine::UNIT_MS_PER_SECOND, timeOutMS);
    m_timeOutMS = timeOutMS;
    if (speed < 0 && timeOutMS <= 0)
        m_holder.Logger().LogError(
            fmt::format("timeout must valid when far away from target,speed:{}", speed));
}

XVector3 LDirectSubMove::OnRunSubMove(int32_t deltaTimeMS, const XVector3& prevPos,
                                      const LFightObject& ownerObj, int32_t subMoveCnt) {
    if (!IsRunning())
        return XVector3::undefined;
    m_addupLivedTimeMS += deltaTimeMS;

    // The position is settled first, since the completion may release this move or shift its owner.
    const auto [position, isLast] = NextStep(deltaTimeMS, prevPos, ownerObj);
    // The time-out is looked at only when the step was not the last, so one run cannot report
    // completion twice.
    if (isLast)
        OnSubMoveEnd(subMoveCnt);
    else
        CheckTimeOutEnd(subMoveCnt);
    return position;
}

LDirectSubMove::Step LDirectSubMove::NextStep(int32_t deltaTimeMS, const XVector3& prevPos,
                                              const LFightObject& ownerObj) const {
    const PathFindMgr& grid = m_holder.Core().PathFindMgr();
    XVector3 reachPos;
    // This test comes before the formula, so a curved leg also ends, at its previous position,
    // when the line to the target is barred.
    if (!grid.NextPositionInLine(ownerObj.GetDeployType(), prevPos, m_targetPos, m_gridMask, reachPos))
        return {prevPos, true};
    // The formula gets the total time lived, not the frame's share, and its step is never the
    // last: a curve goes on until the time-out or the grid stops it.
    if (m_formulaCallback)
        return {m_formulaCallback(m_addupLivedTimeMS), false};

    const int32_t distance = XVector3::Distance(prevPos, reachPos);
    if (distance == 0)
        return {reachPos, true};
    const int32_t fullStep = MathX::Abs(m_speed) * deltaTimeMS / XDefine::UNIT_MS_PER_SECOND;
    // Capping at the distance left prevents overshoot: at 1200 cm/s and 100 ms the full step is
    // 120, but with 45 cm to go it moves 45. The following run then finds distance 0 and ends the
    // leg.
    const int32_t length = MathX::Min(distance, MathX::FixToInt(static_cast<float>(fullStep)));
    return {prevPos + MetreAlong(reachPos - prevPos) * length / XDefine::UNIT_CM_PER_METRE, false};
}

void LDirectSubMove::OnSubMoveEnd(int32_t subMoveCnt) {
    // Set before the callback, so that IsRunning is already false for whatever the callback does.
    m_subMoveState = LMoveCtrlState::STATE_RUNEND;
    if (m_onComplete)
        m_onComplete(subMoveCnt - 1);
}

void LDirectSubMove::CheckTimeOutEnd(int32_t subMoveCnt) {
    if (m_timeOutMS > 0 && m_addupLivedTimeMS >= m_timeOutMS)
        OnSubMoveEnd(subMoveCnt);
}

bool LDirectSubMove::OnRun(int32_t /*deltaTimes*/) { throw NotImplementedError(); }

void LDirectSubMove::Release() {
    m_subMoveState = LMoveCtrlState::STATE_NONE;
    m_onComplete = nullptr;
    m_formulaCallback = nullptr;
}

}  // namespace Zorlo
