/*
 * Steps a unit's sub-moves side by side and merges their results into one position per frame.
 * AddSubMove lists a move and sets the state to running; OnRun steps a copy of the list, takes out
 * what has finished and stores the merged position. The state becomes run end only when the list
 * empties during a run, whereas Reset puts it back to none.
 */
#include "battle/units/movement/LPassiveMoveCtrl.h"

#include <utility>

#include "battle/flow/holders/LHolder.h"
#include "pathfinding/PathNodeState.h"

namespace Zorlo {

namespace {

/// A unit may be thrown over any obstacle, but not off the map.
constexpr auto kMapEdgeMask = static_cast<int32_t>(PathNodeState::EMPTY | PathNodeState::BORDER);

}  // namespace

LPassiveMoveCtrl::LPassiveMoveCtrl(LHolder& holder)
    : LMoveCtrl(holder, XVector3::zero),
      m_subMoveList(SubMoves::allocator_type(holder.ScriptPool())),
      m_runningCopy(SubMoves::allocator_type(holder.ScriptPool())) {}

void LPassiveMoveCtrl::Reset() {
    m_state = LMoveCtrlState::STATE_NONE;
    Destroy();
}

void LPassiveMoveCtrl::Destroy() {
    // The list is emptied before the first release, so nothing that a release sets off can disturb
    // the loop, which walks the old list and keeps its sub-moves alive.
    for (const auto& subMove : std::exchange(m_subMoveList, SubMoves(m_subMoveList.get_allocator())))
        subMove->Release();
}

std::shared_ptr<LDirectSubMove> LPassiveMoveCtrl::AddSubMove(const XVector3& beginPos,
                                                             const XVector3& targetPos, int32_t speed,
                                                             int32_t timeOutMS, int32_t minDistanceCM,
                                                             SubMoveCallback onComplete,
                                                             MoveFormula formulaCallback) {
    auto subMove = m_holder.ScriptPool().Make<LDirectSubMove>(m_holder);
    subMove->Create(beginPos, targetPos, speed, timeOutMS, minDistanceCM, kMapEdgeMask, std::move(onComplete),
                    std::move(formulaCallback));
    m_subMoveList.push_back(subMove);
    m_state = LMoveCtrlState::STATE_RUNNING;
    return subMove;
}

// The erase may drop the last share of the sub-move, so a caller that still needs it must hold
// one, as the copy in OnRun does.
void LPassiveMoveCtrl::RemoveSubMove(LDirectSubMove& subMove) {
    subMove.Release();
    std::erase_if(m_subMoveList, [&](const auto& listed) { return listed.get() == &subMove; });
}

bool LPassiveMoveCtrl::OnRun(int32_t deltaTimeMS, XVector3 ownerPos, const LFightObject& ownerObj) {
    if (m_subMoveList.empty())
        return false;

    // A completion may add and remove sub-moves, so the run goes over a copy. One that it removed gives no
    // position. The copy's storage is kept for the next run; a run inside a completion makes its own.
    XVector3 position = XVector3::undefined;
    SubMoves running = std::exchange(m_runningCopy, SubMoves(m_runningCopy.get_allocator()));
    running.assign(m_subMoveList.begin(), m_subMoveList.end());
    for (const auto& subMove : running) {
        const XVector3 result = subMove->OnRunSubMove(deltaTimeMS, ownerPos, ownerObj, GetSubMoveCnt());
        if (!subMove->IsRunning())
            RemoveSubMove(*subMove);
        // Only the first result counts as a place; later ones add their offset from `ownerPos`.
        // With the owner at x 100, results of 110 and 95 give 110 + (95 - 100) = 105.
        if (result != XVector3::undefined)
            position = position == XVector3::undefined ? result : position + (result - ownerPos);
    }
    running.clear();
    if (running.capacity() > m_runningCopy.capacity())
        m_runningCopy = std::move(running);

    // A completion that reset the mover has left it in the none state, which must not turn into a
    // run end.
    if (IsRunning() && m_subMoveList.empty())
        m_state = LMoveCtrlState::STATE_RUNEND;
    m_currPos = position;
    return true;
}

}  // namespace Zorlo
