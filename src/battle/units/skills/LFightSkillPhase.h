/// The phases of a cast: wind-up, strike, recovery, over. Scripts pass these numbers, and there is no 4.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LFightSkillPhase, SKILL_PHASE_PRE = 1, SKILL_PHASE_MID = 2, SKILL_PHASE_AFTER = 3,
           SKILL_PHASE_FINISHED = 5);

}  // namespace Zorlo
