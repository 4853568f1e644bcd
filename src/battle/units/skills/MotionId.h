/// The animations that the logic can ask a unit's view to play.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(MotionId, MOTION_IDLE = 1, MOTION_MOVE = 2, MOTION_ATTACK = 3, MOTION_DEATH = 4,
           MOTION_BEATTACK = 5, MOTION_ATTACKX = 6, MOTION_ATTACK_01 = 7, MOTION_ATTACK_02 = 8,
           MOTION_SKILL1 = 11, MOTION_SKILL2 = 12, MOTION_SKILL2_01 = 13, MOTION_SKILL2_02 = 14,
           MOTION_SKILL3 = 15, MOTION_SKILL4 = 16, MOTION_MOVE_INHALL = 17, MOTION_DEPLOY = 18,
           MOTION_BECONTROLLED = 19, MOTION_TURN = 20, MOTION_WIN = 21);

}  // namespace Zorlo
