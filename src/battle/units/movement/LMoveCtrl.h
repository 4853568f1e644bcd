/// What all movers have in common: a state and a position. Positions are centimetres, speeds centimetres per
/// second, and XVector3::undefined is "no position".
#pragma once

#include "battle/units/movement/LMoveCtrlState.h"
#include "math/XDefine.h"
#include "math/XVector3.h"

namespace Zorlo {

class LHolder;

/// That direction, about 100 centimetres long.
inline XVector3 MetreAlong(XVector3 vector) {
    vector.Normalize();
    return vector;
}

class LMoveCtrl {
public:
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
