/// The class of a battle object. The number is part of the digest.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LObjectType, TYPE_MONSTER = 1, TYPE_HERO = 2, TYPE_BULLET = 3, TYPE_EFFECT = 4, TYPE_ARMY = 5,
           TYPE_CHIEF = 6, TYPE_SPEC_SOLDIER = 7, TYPE_SPEC_BULLET = 8);

}  // namespace Zorlo
