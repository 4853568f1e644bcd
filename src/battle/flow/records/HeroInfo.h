/// A hero as it enters a battle, with its skills, equipment and soldiers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zorlo {

struct AUnitInfo {
    int32_t Id = 0;  ///< A row of the unit table.
};

struct SkillInfo {
    int32_t Id = 0;
    int32_t Level = 0;
    int32_t Lock = 0;  ///< Despite the name, 0 is locked and anything else is usable.

    std::string ToString() const;
};

struct EquipInfo {
    int32_t Id = 0;   ///< A row of the goods table.
    int32_t Pos = 0;  ///< The slot.

    std::string ToString() const;
};

struct SoldierInfo : AUnitInfo {
    int32_t SoldierNum = 0;
    int32_t Dmg = 0;
    int32_t Def = 0;
    int32_t Res = 0;
    int32_t Hp = 0;

    std::string ToString() const;
};

struct HeroInfo : AUnitInfo {
    int32_t UserId = 0;  ///< The deployment sets it.
    int32_t Star = 0;
    int32_t Grade = 0;
    int32_t Level = 0;
    int32_t ArmyPos = 0;
    int32_t DmgReduce = 0;
    std::vector<EquipInfo> EquipInfos;
    std::vector<SkillInfo> SkillInfos;
    SoldierInfo Soldier;

    std::string ToString() const;
};

}  // namespace Zorlo
