/// Owns where one soldier of an army's crowd stands, and steps it toward its target or through a knock-up or
/// a repel. Only the soldier's model follows it; nothing here reaches the battle.
#pragma once

#include "battle/units/movement/LMoveCtrlState.h"
#include "battle/view/army/SpecSoldierAI.h"
#include "math/XVector3.h"

namespace Zorlo {

class UISpecSoldierObject;

class UISoldierMoveCtrl {
public:
    /// Stopped, without a knock or repel, at the owner's position and at its unit's speed.
    void Init(UISpecSoldierObject& owner);

    /// The straight-line step of `timeIntervalMS` toward the target; false while stopped.
    bool OnRun(int32_t timeIntervalMS);
    /// The step that moves along x and z at their own speeds; false while stopped or knocked.
    bool OnNewRun(int32_t timeIntervalMS);
    /// The step of a knock or repel; false when none is under way.
    bool OnRunSubSpeed(int32_t timeIntervalMS);
    /// Starts a knock or repel of `speed` cm/s that slows by `aSpeed` each step, unless one is under way. A
    /// repel goes toward +z for `dirt` <= 0, else toward -z.
    void SubMove(SubMoveType type, int32_t speed, int32_t aSpeed, int32_t dirt);

    bool IsRunning() const { return m_state == LMoveCtrlState::STATE_RUNNING; }
    LMoveCtrlState GetState() const { return m_state; }
    void UpdateState(LMoveCtrlState state) { m_state = state; }
    const XVector3& GetCurrPos() const { return m_currPos; }
    void SetInitPos(const XVector3& position) { m_currPos = position; }
    const XVector3& GetTargetPos() const { return m_targetPos; }
    void UpdateTargetPos(const XVector3& position) { m_targetPos = position; }
    /// Centimetres a second.
    void UpdateZSpeed(int32_t speed) { m_zSpeed = speed; }
    void UpdateXSpeed(int32_t speed) { m_xSpeed = speed; }
    SubMoveType GetSubMoveType() const { return m_subMoveType; }
    /// Forgets the owner and stops.
    void Destroy();

    /// The pause at the end of a repel, in milliseconds: read from the battle parameters once.
    static int32_t WaitTime();

private:
    void EndSubMove();

    LMoveCtrlState m_state = LMoveCtrlState::STATE_NONE;
    int32_t m_zSpeed = 0;  ///< cm/s: along the path in the straight-line step, along z in the other.
    int32_t m_xSpeed = 0;  ///< cm/s along x.
    XVector3 m_currPos;
    XVector3 m_targetPos;
    UISpecSoldierObject* m_owner = nullptr;
    XVector3 m_subDir;        ///< One of the four axis directions, or zero.
    int32_t m_subSpeed = 0;   ///< cm/s.
    int32_t m_subASpeed = 0;  ///< Change of m_subSpeed per step.
    int32_t m_subStopTime = 0;
    SubMoveType m_subMoveType = SubMoveType::None;
};

}  // namespace Zorlo
