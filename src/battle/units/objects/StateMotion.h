/// The animation that shows a base state.
#pragma once

#include "battle/units/objects/LBaseState.h"
#include "battle/units/skills/MotionId.h"

namespace Zorlo {

/// An attack's depends on the skill, which this does not know: it answers the plain one.
constexpr MotionId StateMotion(LBaseState state) {
    switch (state) {
        case LBaseState::STATE_MOVE: return MotionId::MOTION_MOVE;
        case LBaseState::STATE_ATTACK: return MotionId::MOTION_ATTACK;
        case LBaseState::STATE_DEATH: return MotionId::MOTION_DEATH;
        case LBaseState::STATE_DEPLOY: return MotionId::MOTION_DEPLOY;
        case LBaseState::STATE_BECONTROLLED: return MotionId::MOTION_BECONTROLLED;
        case LBaseState::STATE_WIN: return MotionId::MOTION_WIN;
        default: return MotionId::MOTION_IDLE;
    }
}

}  // namespace Zorlo
