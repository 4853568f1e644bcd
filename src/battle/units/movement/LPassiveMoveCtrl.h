/// The moves that are done to a unit: jumps, knock-offs and lobbed flights, which run side by side.
#pragma once

#include <vector>

#include "battle/units/movement/LDirectSubMove.h"
#include "battle/units/movement/LMoveCtrl.h"
#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

class LPassiveMoveCtrl final : public LMoveCtrl {
public:
    explicit LPassiveMoveCtrl(LHolder& holder);

    /// These drop every sub-move without calling its completion.
    void Reset();
    void Destroy();

    int32_t GetSubMoveCnt() const { return static_cast<int32_t>(m_subMoveList.size()); }
    /// See LDirectSubMove::Create. One that is added during a run starts with the next.
    std::shared_ptr<LDirectSubMove> AddSubMove(const XVector3& beginPos, const XVector3& targetPos,
                                               int32_t speed, int32_t timeOutMS, int32_t minDistanceCM,
                                               SubMoveCallback onComplete, MoveFormula formulaCallback);
    void RemoveSubMove(LDirectSubMove& subMove);

    /// False when it has no sub-move. Each one starts from `ownerPos`, and their displacements add up.
    bool OnRun(int32_t deltaTimeMS, XVector3 ownerPos, const LFightObject& ownerObj);

private:
    /// In the holder's pool, as each bullet's are new.
    using SubMoves =
        std::vector<std::shared_ptr<LDirectSubMove>, ScriptPool::Allocator<std::shared_ptr<LDirectSubMove>>>;

    SubMoves m_subMoveList;  ///< In the order in which they were added.
    SubMoves m_runningCopy;  ///< Empty; its storage is for OnRun.
};

}  // namespace Zorlo
