/// What a unit's attacks can reach.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

/// Build: buildings only, whose attackers the crowd makes way for.
ZORLO_ENUM(EAttackTarget, GroundAndSky = 0, Build = 3);

}  // namespace Zorlo
