/// Whether a unit walks or flies. As a filter, NONE lets both through.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LDeployType, NONE = 0, GROUND = 1, AIR = 2);

}  // namespace Zorlo
