/*
 * Writes a battle result as text, one line for each hero, with side A's heroes before side B's.
 */
#include "battle/flow/records/CBattleResultProto.h"

#include <fmt/core.h>

namespace Zorlo {

std::string CWarHero::ToString() const {
    return fmt::format(" ID:{} Level:{} 杀敌数:{} 普攻杀敌数:{} 技能杀敌数:{} 战前兵力:{} 战后兵力{} 伤兵:{}",
                       Id, Level, KillSoldierNum, NormalAtkKillNum, SkillAtkKillNum, PreSoldierNum,
                       LeftSoldierNum, HurtSoldierNum);
}

std::string CBattleResultProto::ToString() const {
    std::string text;
    // The list holds pointers because a braced list of the vectors themselves would copy every
    // hero.
    for (const std::vector<CWarHero>* heroes : {&AHeroList, &BHeroList}) {
        for (const CWarHero& hero : *heroes)
            text += hero.ToString() + "\n";
    }
    return text;
}

}  // namespace Zorlo
