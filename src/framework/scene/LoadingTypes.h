/// What a loading consists of, and how its window presents itself.
#pragma once

#include "battle/flow/parts/ILoadingMgr.h"
#include "engine/base/Enum.h"

namespace Zorlo {

/// Which steps a loading waits for.
ZORLO_ENUM(LoadingGroupId, Undefined = 0, SceneOnly = 1, LoginAndLoadScene = 2, WorldMap = 3, Battle = 4);

/// The loading window interprets it.
ZORLO_ENUM(LoadingStyle, Background = 1, Cushion = 2);

}  // namespace Zorlo
