/// What all movers have in common: a state and a position. Positions are centimetres, speeds centimetres per
/// second, and XVector3::undefined is "no position".
#pragma once

#include "battle/units/movement/LMoveCtrlState.h"
#include "math/XVector3.h"

namespace Zorlo {

class LHolder;

class LMoveCtrl {
public:
    static constexpr int32_t kMSPerSecond = 1000;
    static constexpr int32_t kCMPerMetre = 100;

    /// About a metre long.
    static XVector3 Normalized(XVector3 vector) {
        vector.Normalize();
        return vector;
    }

    LMoveCtrl(const LMoveCtrl&) = delete;
    LMoveCtrl& operator=(const LMoveCtrl&) = delete;

    LMoveCtrlState GetState() const { return m_state; }
    bool IsRunning() const { return m_state == LMoveCtrlState::STATE_RUNNING; }
    XVector3 GetCurrPos() const { return m_currPos; }

protected:
    LMoveCtrl(LHolder& holder, const XVector3& position) : m_holder(holder), m_currPos(position) {}
    ~LMoveCtrl() = default;

    LHolder& m_holder;
    LMoveCtrlState m_state = LMoveCtrlState::STATE_NONE;
    XVector3 m_currPos;
};

}  // namespace Zorlo
