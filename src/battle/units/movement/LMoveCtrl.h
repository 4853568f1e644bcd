/// What all movers have in common: a state and a position. Positions are centimetres, speeds centimetres per
/// second, and XVector3::undefined is "no position".
#pragma once

#include "battle/units/movement/LMoveCtrlState.h"
#include "math/XVector3.h"

namespace Zorlo {

class LHolder;

class LMoveCtrl {
public:
    /// No arrival distance is shorter than this.
    static constexpr int32_t kLeastDistanceCM = 10;

    LMoveCtrl(const LMoveCtrl&) = delete;
    LMoveCtrl& operator=(const LMoveCtrl&) = delete;

    LMoveCtrlState GetState() const { return m_state; }
    bool IsRunning() const { return m_state == LMoveCtrlState::STATE_RUNNING; }
    XVector3 GetCurrPos() const { return m_currPos; }

protected:
    static constexpr int32_t kMSPerSecond = 1000;
    /// The length of a normalised direction.
    static constexpr int32_t kCMPerMetre = 100;

    LMoveCtrl(LHolder& holder, const XVector3& position) : m_holder(holder), m_currPos(position) {}
    ~LMoveCtrl() = default;

    LHolder& m_holder;
    LMoveCtrlState m_state = LMoveCtrlState::STATE_NONE;
    XVector3 m_currPos;
};

}  // namespace Zorlo
