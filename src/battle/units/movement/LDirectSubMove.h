/// One leg of a jump or a knock-off: a straight line, or a curve given by a formula, with a time limit.
#pragma once

#include "battle/units/movement/LMoveCtrlState.h"
#include "engine/base/Delegate.h"
#include "framework/core/containers/IXSafeLoopItem.h"
#include "math/XVector3.h"

namespace Zorlo {

class LFightObject;
class LHolder;

/// Told how many other sub-moves the unit still has.
using SubMoveCallback = Delegate<void(int32_t)>;
/// The position after so many milliseconds.
using MoveFormula = Delegate<XVector3(int32_t)>;

class LDirectSubMove final : public IXSafeLoopItem<int32_t> {
public:
    explicit LDirectSubMove(LHolder& holder) : m_holder(holder) {}

    /// Speed 0 asks for the speed that covers the way in the time, and time-out 0 for no limit. The move
    /// stops short of cells with a state bit of `gridMask`.
    void Create(const XVector3& beginPos, const XVector3& targetPos, int32_t speed, int32_t timeOutMS,
                int32_t minDistanceCM, int32_t gridMask, SubMoveCallback onComplete,
                MoveFormula formulaCallback);

    /// The next position, or none when it is not running.
    XVector3 OnRunSubMove(int32_t deltaTimeMS, const XVector3& prevPos, const LFightObject& ownerObj,
                          int32_t subMoveCnt);
    XVector3 OnRunComplexSubMove(int32_t /*deltaTimeMS*/, const XVector3& prevPos) const { return prevPos; }
    void OnSubMoveEnd(int32_t subMoveCnt);
    void CheckTimeOutEnd(int32_t subMoveCnt);

    void UpdateTargetPos(const XVector3& targetPos) { m_targetPos = targetPos; }
    bool IsRunning() const { return m_subMoveState == LMoveCtrlState::STATE_RUNNING; }
    int32_t GetSubMoveKey() const { return m_subMoveKey; }

    int32_t key() const override { return m_subMoveKey; }
    /// Throws NotImplementedError: only the passive mover runs sub-moves.
    bool OnRun(int32_t deltaTimes) override;
    bool IsPauseLoop() const override { return false; }
    void Release() override;

private:
    struct Step {
        XVector3 position;
        bool isLast;  ///< It cannot get any further.
    };

    void SetPace(int32_t distance, int32_t speed, int32_t timeOutMS);
    Step NextStep(int32_t deltaTimeMS, const XVector3& prevPos, const LFightObject& ownerObj) const;

    LHolder& m_holder;
    int32_t m_subMoveKey = 0;
    LMoveCtrlState m_subMoveState = LMoveCtrlState::STATE_NONE;
    int32_t m_speed = 0;
    int32_t m_addupLivedTimeMS = 0;
    int32_t m_timeOutMS = 0;
    XVector3 m_targetPos;
    int32_t m_gridMask = 0;
    SubMoveCallback m_onComplete;
    MoveFormula m_formulaCallback;
};

}  // namespace Zorlo
