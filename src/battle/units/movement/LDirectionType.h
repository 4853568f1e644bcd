/// The shape of a bullet's flight, or of a unit's when it is thrown.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LDirectionType, FORWARD = 1, BACKWARD = 2, UPWARD = 3, UPDOWN = 4, PARABOLA = 5, BAZIER = 6);

}  // namespace Zorlo
