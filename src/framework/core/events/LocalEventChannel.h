/// The process's one dispatcher of local events. ColdEvent and CmdFace are its two fronts.
#pragma once

#include "framework/core/events/CmdDispatcher.h"

namespace Zorlo {

/// Reached through ProcessWide.
struct LocalEventChannel : CmdDispatcher {};

}  // namespace Zorlo
