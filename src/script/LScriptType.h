/// What a script is for. An object runs one script of a type at a time, except for the multi-instance types.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LScriptType, SCRIPT_TYPE_MIN = 0, SCRIPT_TYPE_NONE = 1, SCRIPT_TYPE_COMMAND = 2,
           SCRIPT_TYPE_SCENE_PREPARE = 3, SCRIPT_TYPE_SCENE_CTRL = 4, SCRIPT_TYPE_OBJECT_PASSIVE_CTRL = 5,
           SCRIPT_TYPE_AI = 6, SCRIPT_TYPE_SKILL_HURT = 7, SCRIPT_TYPE_AI_PURSUE = 8, SCRIPT_TYPE_BUFF = 9,
           SCRIPT_TYPE_BULLET = 10, SCRIPT_TYPE_AI_COMPUTER = 11, SCRIPT_TYPE_TRIGGER = 12,
           SCRIPT_TYPE_SKILL_DEATH = 13, SCRIPT_TYPE_INNATE = 14, SCRIPT_TYPE_MAX = 15);

}  // namespace Zorlo
