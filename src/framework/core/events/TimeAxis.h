/// Flags that tell which clock, which key direction and which loop a battle object or a script runs on.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

// clang-format off
ZORLO_ENUM(TimeAxis,
    RootAxis = 0,    // Counts the logic frames run, solos included. Every set of flags contains it.
    StrictAxis = 1,  // The deterministic battle logic.
    SoloStrict = 2,  // The logic of a running solo performance.
    LazyAxis = 4,    // The presentation and the tutorial.
    SoloLazy = 8);   // The view of a running solo performance.
// clang-format on

}  // namespace Zorlo
