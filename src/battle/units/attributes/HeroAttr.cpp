/*
 * Joins a hero's statistics into one line of text, label before value, in the order of the table.
 */
#include "battle/units/attributes/HeroAttr.h"

#include <utility>

namespace Zorlo {

std::string HeroAttr::ToString() const {
    // DmgReduce has no entry. The space that leads each label parts it from the value before, so
    // the text begins with one.
    const std::pair<const char*, Fix64> fields[] = {
        {" 领导力:", LeaderShip},
        {" 力量:", Strength},
        {" 魔法:", Magic},
        {" 耐力:", Stamina},
        {" 敏捷:", Agile},
        {" 攻城值:", Siege},
        {" 兵力恢复:", TroopsReply},
        {" 怒气恢复:", AngerReply},
        {" 物理暴击:", PhyCrit},
        {" 魔法暴击:", MagicCrit},
        {" 护甲穿透:", IgnorePhydef},
        {" 魔抗穿透:", IgnoreMagdef},
        {" 吸血值:", DrainLife},
        {" 治疗值:", TreatEffect},
        {" 闪避值:", Dodge},
        {" 命中率:", Accuracy},
        {" 士兵伤害:", SoldierDmg},
        {" 士兵防御:", SoldierDef},
        {" 士兵抗性:", SoldierRes},
        {" 士兵生命:", SoldierHp},
    };
    std::string text;
    for (const auto& [label, value] : fields)
        text += label + value.ToString();
    return text;
}

}  // namespace Zorlo
