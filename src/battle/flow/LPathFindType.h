/// How a unit finds its way.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LPathFindType, ASTAR = 0, RVO = 1, NAV = 2, FLOCK = 3, STEER = 4, STRAIGHT = 5);

}  // namespace Zorlo
