/// Names the battle views' components that templates may carry, for the client and the packer alike.
#pragma once

namespace Zorlo {

/// The spring bones and the floating text's popup. Safe to call more than once.
void RegisterBattleViewTypes();

}  // namespace Zorlo
