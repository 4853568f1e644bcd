/// What a stage's trigger does.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

// clang-format off
ZORLO_ENUM(LActionType,
    CREATE_BIRTH_SCOPE = 1,   // Opens the named scope.
    DESTROY_BIRTH_SCOPE = 2,  // Unused.
    START_UNIT_AI = 3,
    CREATE_UNIT = 4,          // Creates the layout's units of that name.
    REMOVE_UNIT = 5,          // The unit that set the trigger off dies.
    SHOW_WAVE = 6,
    PLAY_ANIMATION = 7);      // The view's affair.
// clang-format on

}  // namespace Zorlo
