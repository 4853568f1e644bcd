/*
 * Builds a hero's text from that of its skills, equipment and soldiers.
 */
#include "battle/flow/records/HeroInfo.h"

#include <fmt/core.h>

namespace Zorlo {

std::string SkillInfo::ToString() const {
    return fmt::format(" SkillId:{} Level:{} Lock:{}", Id, Level, Lock);
}

std::string EquipInfo::ToString() const { return fmt::format(" EquipId:{}", Id); }

// The soldier's id is left out here because the hero's heading line already gives it.
std::string SoldierInfo::ToString() const {
    return fmt::format("Num:{} Dmg:{} Def:{} Res:{} Hp:{}", SoldierNum, Dmg, Def, Res, Hp);
}

std::string HeroInfo::ToString() const {
    std::string text =
        fmt::format("HeroID:{} Lv:{} Star:{} Grade:{} SoldierId:{} \n", Id, Level, Star, Grade, Soldier.Id);
    // Skills share one line, parted by their leading space, while each piece of equipment ends its
    // line. Without equipment the soldiers' text follows the last skill directly.
    for (const SkillInfo& skill : SkillInfos)
        text += skill.ToString();
    for (const EquipInfo& equip : EquipInfos)
        text += equip.ToString() + "\n";
    return text + Soldier.ToString();
}

}  // namespace Zorlo
