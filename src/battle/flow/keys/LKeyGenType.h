/// The kinds of keys that a battle hands out. Each has its own counter on each time axis.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LKeyGenType, GEN_KEY_TYPE_LOCAL = 1, GEN_KEY_TYPE_SCRIPT, GEN_KEY_TYPE_SCRIPT_LCO,
           GEN_KEY_TYPE_SCRIPT_HANDLE, GEN_KEY_TYPE_EVENT, GEN_KEY_TYPE_BUFF, GEN_KEY_TYPE_SKILL_ITEM,
           GEN_KEY_TYPE_BULLET, GEN_KEY_TYPE_EFFECT, GEN_KEY_TYPE_SUMMONER, GEN_KEY_TYPE_HERO,
           GEN_KEY_TYPE_HERO_MIRROR, GEN_KEY_TYPE_MONSTER, GEN_KEY_TYPE_TOWER, GEN_KEY_TYPE_SPEC_SOLDIER,
           GEN_KEY_TYPE_ARMY, GEN_KEY_MAX_TYPE);

}  // namespace Zorlo
