/// What a unit's attacks can reach.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(EAttackTarget, GroundAndSky = 0);

}  // namespace Zorlo
