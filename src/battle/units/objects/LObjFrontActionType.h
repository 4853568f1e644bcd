/// Why a unit asks the battlefield to work out its side's front line again.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LObjFrontActionType, ONBIRTH = 0, ONDEAD = 1, MOVE = 2, ONCENTER = 3);

}  // namespace Zorlo
