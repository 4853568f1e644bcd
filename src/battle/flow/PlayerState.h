/// Where a battle stands. The order matters: states are compared.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

// clang-format off
ZORLO_ENUM(PlayerState,
    Undefined = 0,
    TownHall = 1,
    WorldMap = 2,
    PrepareBattle = 3,     // Started; no logic frame has been granted yet.
    InBattle = 4,          // Logic frames run while the armies line up.
    Battling = 5,
    BattleSendReport = 6,  // Decided; waits for the end message.
    BattleRecReport = 7,
    BattleExit = 8);       // The holder is being ended.
// clang-format on

}  // namespace Zorlo
