/// The looks of the numbers and words that fly up from a unit.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(FlyTextType, NorASide = 0, NorBSide = 1, Skill = 2, Crit = 3, Cure = 4, Dodge = 5, Block = 6);

/// For a buff's text.
ZORLO_ENUM(FlyTextEffect, None = 0, Helpful = 1, Unhelpful = 2, SubState = 3);

}  // namespace Zorlo
