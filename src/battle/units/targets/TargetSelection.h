/// How a skill-target row picks its units, and how lists of units are ordered. Buffs and the battle's
/// built-ins share it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Enum.h"
#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

class LBaseObject;
class LFightObject;
class LFightScope;
class LHolder;
enum class LBattleSide : int32_t;
namespace Config {
enum ECSkillCamp : int;
enum ECTargetSortType : int;
}  // namespace Config

/// ATACK_SELF puts the source's last attacker first among equals.
ZORLO_ENUM(LUnitOrderFirst, NONE = 0, ATACK_SELF = 1);

namespace LScriptHldBattle {

using UnitList = std::vector<std::shared_ptr<LFightObject>>;
/// What a target row finds: a list made for each search, in the battle's pool.
using FoundUnits =
    std::vector<std::shared_ptr<LFightObject>, ScriptPool::Allocator<std::shared_ptr<LFightObject>>>;
/// Units in any list: a search's, or a script table's.
using UnitSpan = std::span<std::shared_ptr<LFightObject>>;

/// The side that a target row's camp picks: FullSide for both.
LBattleSide TargetSideOf(Config::ECSkillCamp camp, LBattleSide ownSide);
/// A unit counts as the circle of its current radius around its position.
int32_t UnitRadius(const LFightObject& unit);
bool TouchesScope(const LFightScope& scope, const LFightObject& unit);

/// The living army leaders that touch the scope. `unitMask` has a bit for each army type; a `maxNum` of -1
/// sets no limit.
FoundUnits FindUnitListBySkillTarget(LFightObject& srcFightObj, const LFightScope& scope,
                                     Config::ECTargetSortType sortType, Config::ECSkillCamp skillCamp,
                                     int32_t unitMask, bool onlySelf, bool ContainSelf, int32_t maxNum);
/// The same by a row, around the source. A missing row is logged and finds nobody.
FoundUnits FindUnitListBySkillTargetId(LFightObject& srcFightObj, int32_t id);
/// An empty list for a search of that holder.
FoundUnits NoUnitsFound(LHolder& holder);
/// A missing row is logged and gives null.
std::shared_ptr<LFightScope> CreateScope(int32_t skillTargetId, const LFightObject& srcObj);

/// Throws NullError for a list that holds a null, which no sort that compares can place.
void RequireNoGap(std::span<const std::shared_ptr<LFightObject>> units);
/// SortRandom draws once for each unit of a list of two or more.
void SortUnitList(UnitSpan targetList, const LFightObject& srcObj, Config::ECTargetSortType sortType,
                  LUnitOrderFirst orderFirst);
/// Keeps the first `maxNum`: all of them for -1 or a number beyond the list, none for any other below 0.
template <class List>
void KeepFirst(List& units, int32_t maxNum) {
    constexpr int32_t kNoLimit = -1;
    if (maxNum != kNoLimit && maxNum < std::ssize(units))
        units.resize(static_cast<size_t>(maxNum < 0 ? 0 : maxNum));
}
/// The tie-break: below 0 when `unitA` comes first.
int Compare(const LFightObject& srcObj, const LFightObject& unitA, const LFightObject& unitB,
            LUnitOrderFirst orderFirst);

/// Whether one of the units that still stand could be attacked by the source inside the scope. The source
/// may be null, since no unit asks who attacks it.
bool CheckFindTarget(LHolder& holder, const LBaseObject* srcObj, const LFightScope& scope,
                     std::span<const std::shared_ptr<LFightObject>> targetSelector);

}  // namespace LScriptHldBattle

}  // namespace Zorlo
