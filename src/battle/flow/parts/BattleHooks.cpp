/*
 * Hands out the hook set that ProcessWide keeps for BattleHooks.
 */
#include "battle/flow/parts/BattleHooks.h"

#include "engine/base/ProcessWide.h"

namespace Zorlo {

BattleHooks& BattleHooks::Current() { return ProcessWide<BattleHooks>(); }

}  // namespace Zorlo
