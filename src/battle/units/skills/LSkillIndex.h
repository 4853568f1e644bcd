/// A skill's slot: the position of its id in the unit's row.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LSkillIndex, INDEX_TYPE_GENERAL = 0, INDEX_TYPE_SKILL1 = 1, INDEX_TYPE_SKILL2 = 2,
           INDEX_TYPE_SKILL3 = 3, INDEX_TYPE_BIG = 4, INDEX_TYPE_DEATH = 8, INDEX_TYPE_INNATE = 9,
           INDEX_TYPE_CHIEF_CARD_SKILL = 10);

}  // namespace Zorlo
