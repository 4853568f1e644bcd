/// The jolt that a skill gives the camera of the displayed battle.
#pragma once

#include "config/Rows.h"

namespace Zorlo {

class LHolder;
namespace Config {
enum ECShakePoint : int;
}

/// Does nothing unless the skill's row asks for a shake at that point of the cast.
void ShakeCameraForSkill(LHolder& holder, const Config::CfgSkill& cfgSkill, Config::ECShakePoint point);

}  // namespace Zorlo
