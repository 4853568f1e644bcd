/// The buttons of the interface's warning box, and what the player answered with. Low enough for every
/// layer that asks for the box.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(WarningType, OnlySure = 0, None = 1, CancelAndSure = 2, CancelSureAndNo = 3);

ZORLO_ENUM(WarningResult, Yes = 0, No = 1, Cancel = 2, Close = 3);

}  // namespace Zorlo
