/// The game's scenes, numbered as the rows of the scene table.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(SceneType, SCENE_NONE = 0, SCENE_LOGIN = 1, SCENE_BATTLE = 3, SCENE_WORLD_MAP = 4,
           SCENE_SUMMON = 8);

}  // namespace Zorlo
