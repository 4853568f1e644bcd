/// The speed profile that a script may name for a knock-off. Every mover keeps a uniform speed regardless.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LSpeedType, UNIFORM = 1, ENHANCE = 2, FADE = 3);

}  // namespace Zorlo
