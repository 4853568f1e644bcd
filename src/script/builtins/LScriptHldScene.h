/// The library with which scripts put units on the field.
#pragma once

#include <memory>

#include "battle/flow/LBattleSide.h"
#include "math/XVector3.h"

namespace Zorlo {
class LHeroObject;
class LHolder;
}  // namespace Zorlo

namespace Zorlo::LScriptHldScene {

/// A hero without soldiers, for scripts and for the stage. The layout's unit of that key, if there is one,
/// may replace the id and the level. A failure is logged and gives null; a side without a player throws
/// NullError.
std::shared_ptr<LHeroObject> CreateHeroComm(LHolder& holder, LBattleSide battleSide, int32_t heroId,
                                            int32_t level, const XVector3& pos, int32_t mapunitKey);

}  // namespace Zorlo::LScriptHldScene
