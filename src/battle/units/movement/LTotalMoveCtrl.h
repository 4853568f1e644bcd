/// A unit's movement hub. Once per logic frame it runs the unit's movers and says where the unit stands.
/// Of those that give a position the last one wins: path, direct, passive, Bezier.
#pragma once

#include <memory>

#include "battle/flow/LPathFindType.h"
#include "battle/units/movement/LBazierMoveCtrl.h"
#include "battle/units/movement/LDirectMoveCtrl.h"
#include "battle/units/movement/LPassiveMoveCtrl.h"
#include "battle/units/movement/LPathMoveCtrl.h"

namespace Zorlo {

class XFlock;

class LTotalMoveCtrl {
public:
    /// Lives inside its owner, which may still be under construction.
    LTotalMoveCtrl(LHolder& holder, LFightObject& ownerObj);

    void Init();
    /// Safe to call twice.
    void Destroy();
    /// The battle is over: drops its targets and callbacks. For the owner's CutLinks.
    void CutLinks();

    /// The position that the movers chose, if any did. A jump's completion may run in here, and may stop the
    /// moves, start others or destroy the owner.
    XVector3 OnRun(int32_t deltaTimeMS, XVector3 ownerPos, LFightObject& ownerObj);

    /// STATE_RUNEND is never given for two frames in a row, unless the moves were stopped in between.
    LMoveCtrlState GetState() const { return m_moveState; }
    /// What the last run chose, or else the position that it was given.
    XVector3 GetCurrPos() const { return m_currPosition; }
    XVector3 GetVelocity() const { return m_pathMoveCtrl->GetVelocity(); }
    LPathMoveCtrl& pathMoveCtrl() const { return *m_pathMoveCtrl; }
    /// Goes by the combined state, which a new move does not change before the next run.
    bool IsMoving() const { return m_moveState == LMoveCtrlState::STATE_RUNNING; }
    bool IsPathMoving() const { return m_pathMoveCtrl->IsRunning(); }
    bool IsDirectMoving() const { return m_directMoveCtrl.IsRunning(); }
    bool IsPassiveMoving() const { return m_passiveMoveCtrl.IsRunning(); }
    bool IsActiveMoving() const { return IsPathMoving() || IsDirectMoving(); }
    int32_t GetSubMoveCnt() const { return m_passiveMoveCtrl.GetSubMoveCnt(); }
    /// Counts one mover's state toward this frame's combined state.
    void IncreaseCtrlState(LMoveCtrlState state);

    // The active moves. Each stops the other.

    void ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos, int32_t speed,
                       int32_t minDistanceCM, LFightObject* targetObj);
    void ResetDirectMove(const XVector3& beginPos, const XVector3& targetPos, int32_t speed,
                         int32_t minDistanceCM, LBaseObject* atkTarget);
    /// Jumps keep the speed that they started with.
    void UpdateMoveSpeed(int32_t speed);
    /// Replaces the path mover. A type that has no mover keeps the current one.
    void ResetPathFindType(LPathFindType type, XFlock* flock, int32_t memberIndex);

    // The passive moves, which stop the active ones. The completion may be empty.

    void JumpTo(const XVector3& currPos, const XVector3& targetPos, int32_t speed, int32_t timeOutMS,
                int32_t minDistanceCM, SubMoveCallback onComplete);
    /// There and back, in half the time each.
    void JumpUpDown(const XVector3& currPos, const XVector3& targetPos, int32_t speed, int32_t timeOutMS,
                    int32_t minDistanceCM, SubMoveCallback onComplete);
    void JumpParabola(const XVector3& currPos, const XVector3& targetPos, int32_t riseHeight,
                      int32_t timeOutMS, SubMoveCallback onComplete);

    /// Stops nothing and cannot be stopped: from now on the curve alone places the owner.
    void JumpBazier(const XVector3& currPos, const XVector3& targetPos, int32_t totalTimeMS);

    void StopAllMove();
    void StopActiveMove();
    void StopPassiveMove();
    /// Running if the passive, path or direct mover is, else idle.
    void ResetState();

private:
    bool IsOwnerDead() const;
    void CombineStates(LMoveCtrlState previous);
    void StopActiveMovers();
    template <class Mover>
    Mover& ReplacePathMover();

    LHolder& m_holder;
    LFightObject* m_ownerObj;  ///< Null once destroyed.
    LDirectMoveCtrl m_directMoveCtrl;
    std::shared_ptr<LPathMoveCtrl> m_pathMoveCtrl;  ///< In the holder's pool; only this holds it.
    LPassiveMoveCtrl m_passiveMoveCtrl;
    std::unique_ptr<LBazierMoveCtrl> m_bazierMoveCtrl;  ///< Made by the first Bezier jump.
    XVector3 m_currPosition;
    LMoveCtrlState m_moveState = LMoveCtrlState::STATE_NONE;
    int32_t m_cntCtrlStateRunning = 0;
    int32_t m_cntCtrlStateRunEnd = 0;
    bool m_bInited = false;
};

}  // namespace Zorlo
