/// Where a mover stands in its move. STATE_RUNEND lasts from the run that reached the end until a reset.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LMoveCtrlState, STATE_NONE = 0, STATE_RUNNING = 1, STATE_RUNEND = 2);

}  // namespace Zorlo
