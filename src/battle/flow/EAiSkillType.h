/// Who casts a side's big skills.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

// clang-format off
ZORLO_ENUM(EAiSkillType,
    World = 0,          // The hero's AI, as soon as its anger is full.
    SectionAuto = 1,    // The AI, by sending an input that is recorded.
    SectionManual = 2,  // The player.
    ReceiveMsg = 3);    // Inputs that were received or recorded.
// clang-format on

}  // namespace Zorlo
