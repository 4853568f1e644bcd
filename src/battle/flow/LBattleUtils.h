/// Operations that the whole battle shares.
#pragma once

#include "battle/flow/BattleMode.h"
#include "framework/core/events/TimeAxis.h"

namespace Zorlo::LBattleUtils {

/// Every axis contains RootAxis.
constexpr bool ContainsAxis(TimeAxis srcAxis, TimeAxis targetAxis) { return HasFlags(srcAxis, targetAxis); }

/// Changes nothing unless `srcAxis` has all the bits of `removeAxis`.
constexpr TimeAxis RemoveAxis(TimeAxis srcAxis, TimeAxis removeAxis) {
    return ContainsAxis(srcAxis, removeAxis) ? WithoutFlags(srcAxis, removeAxis) : srcAxis;
}

/// Every mode contains Undefined.
constexpr bool ContainsMode(BattleMode srcMode, BattleMode targetMode) {
    return HasFlags(srcMode, targetMode);
}
constexpr BattleMode AddMode(BattleMode srcMode, BattleMode targetMode) { return srcMode | targetMode; }
constexpr BattleMode RemoveMode(BattleMode srcMode, BattleMode targetMode) {
    return WithoutFlags(srcMode, targetMode);
}

}  // namespace Zorlo::LBattleUtils
