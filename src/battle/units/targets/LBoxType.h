/// What a unit's box in the proximity sweep stands for: its body, its sight, or the range of its big skill.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LBoxType, BODY = 0, SEARCH = 1, SKILL_BIG = 2);

}  // namespace Zorlo
