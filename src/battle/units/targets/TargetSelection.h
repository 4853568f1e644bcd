/// How a skill-target row picks its units, and how lists of units are ordered. Buffs and the battle's
/// built-ins share it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Enum.h"

namespace Zorlo {

class LFightObject;
class LFightScope;
namespace Config {
enum ECSkillCamp : int;
enum ECTargetSortType : int;
}  // namespace Config

/// ATACK_SELF puts the source's last attacker first among equals.
ZORLO_ENUM(LUnitOrderFirst, NONE = 0, ATACK_SELF = 1);

namespace LScriptHldBattle {

using UnitList = std::vector<std::shared_ptr<LFightObject>>;

/// The living army leaders that touch the scope. `unitMask` has a bit for each army type; a `maxNum` of -1
/// sets no limit.
UnitList FindUnitListBySkillTarget(LFightObject& srcFightObj, const LFightScope& scope,
                                   Config::ECTargetSortType sortType, Config::ECSkillCamp skillCamp,
                                   int32_t unitMask, bool onlySelf, bool ContainSelf, int32_t maxNum);
/// The same by a row, around the source. A missing row is logged and finds nobody.
UnitList FindUnitListBySkillTargetId(LFightObject& srcFightObj, int32_t id);
/// A missing row is logged and gives null.
std::shared_ptr<LFightScope> CreateScope(int32_t skillTargetId, const LFightObject& srcObj);

/// SortRandom draws once for each unit of a list of two or more.
void SortUnitList(UnitList& targetList, const LFightObject& srcObj, Config::ECTargetSortType sortType,
                  LUnitOrderFirst orderFirst);
/// The tie-break: below 0 when `unitA` comes first.
int Compare(const LFightObject& srcObj, const LFightObject& unitA, const LFightObject& unitB,
            LUnitOrderFirst orderFirst);

}  // namespace LScriptHldBattle

}  // namespace Zorlo
