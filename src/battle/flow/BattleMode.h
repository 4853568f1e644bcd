/// How a battle runs: the flags of a start record's SyncMode.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

// clang-format off
ZORLO_ENUM(BattleMode,
    Undefined = 0,
    AttackLand = 1,      // Logic only, on a holder of its own, run to its end at once.
    ClientReplay = 2,    // Displayed; its frames come from a replay of the start record.
    ClientBattle = 4,    // With ClientReplay: a campaign battle, whose skills the player casts.
    BattleReplay = 8,    // With ClientReplay: side A's skills come from the recorded inputs.
    PVPServer = 16,      // Through the battle server.
    Refight = 32,        // Goes on from a recorded battle.
    ServerBattle = 64,   // With AttackLand: computed from the recorded inputs.
    GuideBattle = 128);  // Part of the tutorial.
// clang-format on

}  // namespace Zorlo
