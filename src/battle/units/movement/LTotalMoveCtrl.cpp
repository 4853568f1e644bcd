/*
 * Joins the movers of one unit and settles each frame which of them places it. OnRun steps the
 * path, direct and passive movers and then m_bazierMoveCtrl, if there is one; a later position
 * replaces an earlier one, and the states are counted and combined into m_moveState. Walks and
 * direct moves exclude each other, while most jumps run as passive sub-moves. ResetPathFindType
 * swaps the kind of path mover. After Destroy there is no owner, and path walks are refused.
 */
#include "battle/units/movement/LTotalMoveCtrl.h"

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/Parabola.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/movement/LFlockMoveCtrl.h"
#include "battle/units/movement/LNavMoveCtrl.h"
#include "battle/units/movement/LRVOMoveCtrl.h"
#include "battle/units/movement/LSteerMoveCtrl.h"
#include "battle/units/movement/LStraightMoveCtrl.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LStateCan.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

namespace {

bool CanWalk(const LFightObject& unit) {
    return unit.StateCan(LStateCan::STATECAN_MOVE) || unit.StateCan(LStateCan::STATECAN_BEMOVE);
}

XVector3 DefinedOr(const XVector3& position, const XVector3& fallback) {
    return position != XVector3::undefined ? position : fallback;
}

}  // namespace

LTotalMoveCtrl::LTotalMoveCtrl(LHolder& holder, LFightObject& ownerObj)
    : m_holder(holder),
      m_ownerObj(&ownerObj),
      m_directMoveCtrl(holder),
      m_pathMoveCtrl(holder.ScriptPool().Make<LPathMoveCtrl>(holder)),
      m_passiveMoveCtrl(holder) {}

void LTotalMoveCtrl::Init() {
    m_moveState = LMoveCtrlState::STATE_NONE;
    m_bInited = true;
}

void LTotalMoveCtrl::Destroy() {
    if (m_ownerObj && m_bInited) {
        StopAllMove();
        m_passiveMoveCtrl.Destroy();
        m_pathMoveCtrl->Destroy();
        m_directMoveCtrl.Destroy();
    }
    // Cleared last, since StopAllMove still asks the owner whether it is dead.
    m_ownerObj = nullptr;
}

void LTotalMoveCtrl::CutLinks() {
    // The direct move is reset and the sub-moves are dropped with their completions; the path
    // mover stays and lets go only of its links.
    m_directMoveCtrl.Reset();
    m_pathMoveCtrl->CutLinks();
    m_passiveMoveCtrl.Destroy();
}

XVector3 LTotalMoveCtrl::OnRun(int32_t deltaTimeMS, XVector3 ownerPos, LFightObject& ownerObj) {
    m_cntCtrlStateRunning = m_cntCtrlStateRunEnd = 0;
    // Taken before the movers run, since a completion may call back into this hub and change
    // m_moveState.
    const LMoveCtrlState previous = m_moveState;
    XVector3 chosen = XVector3::undefined;

    // A unit that may not walk is not stepped, but its walk is not ended either: the mover's state
    // is still counted below, and the walk goes on when the unit may move again.
    if (IsPathMoving() && CanWalk(ownerObj)) {
        m_pathMoveCtrl->OnRun(deltaTimeMS, ownerObj);
        chosen = m_pathMoveCtrl->GetCurrPos();
    }
    IncreaseCtrlState(m_pathMoveCtrl->GetState());

    if (IsDirectMoving()) {
        m_directMoveCtrl.OnRun(deltaTimeMS);
        chosen = DefinedOr(m_directMoveCtrl.GetCurrPos(), chosen);
    }
    IncreaseCtrlState(m_directMoveCtrl.GetState());

    if (IsPassiveMoving()) {
        // Starts from the owner's place and not from the walk's result, so a position from here
        // leaves out this frame's walking step.
        m_passiveMoveCtrl.OnRun(deltaTimeMS, ownerPos, ownerObj);
        chosen = DefinedOr(m_passiveMoveCtrl.GetCurrPos(), chosen);
    }
    IncreaseCtrlState(m_passiveMoveCtrl.GetState());

    if (m_bazierMoveCtrl) {
        m_bazierMoveCtrl->OnRun(deltaTimeMS);
        chosen = m_bazierMoveCtrl->GetCurrPos();
        IncreaseCtrlState(m_bazierMoveCtrl->GetState());
    }

    // Only the stored position falls back to the owner's place; the answer stays undefined when no
    // mover gave one, so the caller can tell.
    m_currPosition = DefinedOr(chosen, ownerPos);
    CombineStates(previous);
    return chosen;
}

void LTotalMoveCtrl::IncreaseCtrlState(LMoveCtrlState state) {
    if (state == LMoveCtrlState::STATE_RUNNING)
        ++m_cntCtrlStateRunning;
    else if (state == LMoveCtrlState::STATE_RUNEND)
        ++m_cntCtrlStateRunEnd;
}

void LTotalMoveCtrl::CombineStates(LMoveCtrlState previous) {
    // One running mover outweighs any that have ended. An end is not reported in two frames in a
    // row: after the last mover stops, the state reads running, run end, none.
    if (m_cntCtrlStateRunning > 0)
        m_moveState = LMoveCtrlState::STATE_RUNNING;
    else if (m_cntCtrlStateRunEnd > 0 && previous != LMoveCtrlState::STATE_RUNEND)
        m_moveState = LMoveCtrlState::STATE_RUNEND;
    else
        m_moveState = LMoveCtrlState::STATE_NONE;
}

void LTotalMoveCtrl::ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos,
                                   int32_t speed, int32_t minDistanceCM, LFightObject* targetObj) {
    if (!m_ownerObj)
        return;
    // Each kind of active move resets the other when it starts, as ResetDirectMove does in turn;
    // sub-moves go on.
    m_directMoveCtrl.Reset();
    m_pathMoveCtrl->ResetPathMove(beginPos, pathKey, targetPos, speed, minDistanceCM, *m_ownerObj, targetObj);
}

void LTotalMoveCtrl::ResetDirectMove(const XVector3& beginPos, const XVector3& targetPos, int32_t speed,
                                     int32_t minDistanceCM, LBaseObject* atkTarget) {
    m_pathMoveCtrl->Reset(IsOwnerDead());
    m_directMoveCtrl.DirectMoveTo(beginPos, targetPos, speed, minDistanceCM, atkTarget);
}

void LTotalMoveCtrl::UpdateMoveSpeed(int32_t speed) {
    m_pathMoveCtrl->UpdateSpeed(speed);
    m_directMoveCtrl.UpdateSpeed(speed);
}

// A mover that gives way to another of its own kind is not destroyed.
template <class Mover>
Mover& LTotalMoveCtrl::ReplacePathMover() {
    if (!dynamic_cast<Mover*>(m_pathMoveCtrl.get()))
        m_pathMoveCtrl->Destroy();
    else
        m_pathMoveCtrl->ReleaseOnReplace();
    auto mover = m_holder.ScriptPool().Make<Mover>(m_holder);
    // Taken before the move empties `mover`, and valid until the path mover is replaced again. The
    // new mover is idle: a walk in progress is not carried over.
    Mover& replacement = *mover;
    m_pathMoveCtrl = std::move(mover);
    return replacement;
}

void LTotalMoveCtrl::ResetPathFindType(LPathFindType type, XFlock* flock, int32_t memberIndex) {
    switch (type) {
        case LPathFindType::ASTAR:
            m_pathMoveCtrl->ReleaseOnReplace();
            m_pathMoveCtrl = m_holder.ScriptPool().Make<LPathMoveCtrl>(m_holder);
            break;
        case LPathFindType::STEER: ReplacePathMover<LSteerMoveCtrl>(); break;
        case LPathFindType::STRAIGHT: ReplacePathMover<LStraightMoveCtrl>(); break;
        case LPathFindType::RVO: {
            auto& mover = ReplacePathMover<LRVOMoveCtrl>();
            if (m_ownerObj)
                mover.Init(*m_ownerObj, flock, memberIndex);
            break;
        }
        case LPathFindType::FLOCK: {
            // A unit flocks with its own army, whatever flock it is given.
            auto& mover = ReplacePathMover<LFlockMoveCtrl>();
            if (m_ownerObj)
                mover.Init(*m_ownerObj,
                           m_ownerObj->GetArmyObject() ? m_ownerObj->GetArmyObject()->Flock() : nullptr,
                           memberIndex);
            break;
        }
        case LPathFindType::NAV:
            ReplacePathMover<LNavMoveCtrl>();
            if (m_ownerObj)
                static_cast<LNavMoveCtrl&>(*m_pathMoveCtrl).Init(*m_ownerObj);
            break;
        // An unknown type leaves the present mover in place.
        default: m_holder.Logger().LogError("ResetPathFindType failed,no mover for type:" + EnumName(type));
    }
}

void LTotalMoveCtrl::JumpTo(const XVector3& currPos, const XVector3& targetPos, int32_t speed,
                            int32_t timeOutMS, int32_t minDistanceCM, SubMoveCallback onComplete) {
    // Ends the active moves but not other sub-moves, whose displacements add to this jump.
    StopActiveMove();
    m_passiveMoveCtrl.AddSubMove(currPos, targetPos, speed, timeOutMS, minDistanceCM, std::move(onComplete),
                                 nullptr);
}

void LTotalMoveCtrl::JumpUpDown(const XVector3& currPos, const XVector3& targetPos, int32_t speed,
                                int32_t timeOutMS, int32_t minDistanceCM, SubMoveCallback onComplete) {
    // An odd time loses a millisecond: 1001 gives two legs of 500.
    const int32_t legTimeMS = timeOutMS / 2;
    // Only this hub's own run can end the first leg, so the hub is still there.
    const auto comeBack = [=, this](int32_t /*otherSubMoves*/) {
        m_passiveMoveCtrl.AddSubMove(targetPos, currPos, speed, legTimeMS, minDistanceCM, onComplete,
                                     nullptr);
    };
    // The first leg completes into `comeBack`, so `onComplete` is passed on to the return leg
    // alone. The return is listed before the first leg is taken out, so the passive mover's list
    // does not run empty and no end is reported between the legs.
    JumpTo(currPos, targetPos, speed, legTimeMS, minDistanceCM, comeBack);
}

void LTotalMoveCtrl::JumpParabola(const XVector3& currPos, const XVector3& targetPos, int32_t riseHeight,
                                  int32_t timeOutMS, SubMoveCallback onComplete) {
    StopActiveMove();
    // Bound in the holder's pool: a closure would put the curve on the heap.
    MoveFormula curve = Bind<&Parabola::operator()>(
        m_holder.ScriptPool().Make<Parabola>(currPos, targetPos, riseHeight, timeOutMS));
    // The curve already holds the end points and the time, so speed and arrival distance are given
    // as 0.
    m_passiveMoveCtrl.AddSubMove(currPos, targetPos, 0, timeOutMS, 0, std::move(onComplete),
                                 std::move(curve));
}

void LTotalMoveCtrl::JumpBazier(const XVector3& currPos, const XVector3& targetPos, int32_t totalTimeMS) {
    // Made at the first use and then kept for later ones. A walk is not stopped by it, but OnRun
    // lets its position win.
    if (!m_bazierMoveCtrl)
        m_bazierMoveCtrl = std::make_unique<LBazierMoveCtrl>(m_holder);
    m_bazierMoveCtrl->Reset(totalTimeMS, currPos, targetPos);
}

void LTotalMoveCtrl::StopAllMove() {
    // Cleared even before Init, when the movers themselves are left alone.
    m_moveState = LMoveCtrlState::STATE_NONE;
    if (!m_bInited)
        return;
    m_passiveMoveCtrl.Reset();
    StopActiveMovers();
}

void LTotalMoveCtrl::StopActiveMove() {
    StopActiveMovers();
    ResetState();
}

void LTotalMoveCtrl::StopPassiveMove() {
    m_passiveMoveCtrl.Reset();
    ResetState();
}

void LTotalMoveCtrl::StopActiveMovers() {
    m_pathMoveCtrl->Reset(IsOwnerDead());
    m_directMoveCtrl.Reset();
}

void LTotalMoveCtrl::ResetState() {
    // Worked out anew, since stopping one kind of movement may leave the other running: a jump
    // goes on after StopActiveMove, a walk after StopPassiveMove.
    const bool isRunning = IsPassiveMoving() || IsActiveMoving();
    m_moveState = isRunning ? LMoveCtrlState::STATE_RUNNING : LMoveCtrlState::STATE_NONE;
}

// A missing owner counts as dead, so a crowd mover gives up its agent as well.
bool LTotalMoveCtrl::IsOwnerDead() const { return !m_ownerObj || m_ownerObj->IsDeath(); }

}  // namespace Zorlo
