/// One hero's running statistics, all counted in soldiers.
#pragma once

#include <cstdint>

namespace Zorlo {

struct HeroKDA {
    int32_t HeroId = 0;
    int32_t KillSNum = 0;
    int32_t PreSNum = 0;
    int32_t LeftSNum = 0;
    int32_t HurtSNum = 0;
    int32_t PosWeight = 0;  ///< From the unit table; it orders the result's lines.
    int32_t NormalAtkKillNum = 0;
    int32_t SkillAtkKillNum = 0;
    int32_t CureNum = 0;
};

}  // namespace Zorlo
