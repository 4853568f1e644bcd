/*
 * Finds the units that a skill-target row describes, and orders lists of units. A search by row id
 * reads the row, builds a scope around the source and hands both to the general search, which
 * filters the scene's units, sorts those that pass and then cuts the list, so the order decides
 * who survives the cut. Sorting either shuffles with the battle's random generator or runs a
 * stable comparison, whose ties mostly go on to Compare. CheckFindTarget uses the same scope test
 * on a given list, but asks only whether it holds a target.
 */
#include "battle/units/targets/TargetSelection.h"

#include <algorithm>
#include <stdexcept>

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/random/LRandom.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/targets/LFightScope.h"
#include "config/PBData.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/MathX.h"

namespace Zorlo::LScriptHldBattle {

using namespace Config;

namespace {

// Three-way comparison: -1, 0 or 1. Swapping the arguments gives the descending order, as the Far
// and High sorts do.
template <class T>
int Ascending(T left, T right) {
    return left < right ? -1 : left > right ? 1 : 0;
}

/// The order of two units under one of the sorts that compare. A unit without an army equals any other under
/// those that go by armies.
int Order(const LFightObject& source, const LFightObject& a, const LFightObject& b, ECTargetSortType sortType,
          LUnitOrderFirst orderFirst) {
    const auto distance = [&](const LFightObject& unit) {
        return MathX::FlatSquareDistance(unit.GetPosition(), source.GetPosition());
    };
    const auto depth = [&](const LFightObject& unit) {
        return MathX::Abs(unit.GetPosition().z - source.GetPosition().z);
    };
    // Compare is asked only when the sort's own key is equal: depths of 400 and 500 settle it
    // here, 500 and 500 do not.
    const auto orTie = [&](int order) { return order != 0 ? order : Compare(source, a, b, orderFirst); };
    // The sorts by position return from this switch, so they also place units without an army. The
    // others need both armies and go on below.
    switch (sortType) {
        case SortDistanceNear: return orTie(Ascending(distance(a), distance(b)));
        case SortDistanceFar: return orTie(Ascending(distance(b), distance(a)));
        case SortZaxisNear: return orTie(Ascending(depth(a), depth(b)));
        case SortZaxisFar: return orTie(Ascending(depth(b), depth(a)));
        default: break;
    }

    const LArmyObject* armyA = a.GetArmyObject().get();
    const LArmyObject* armyB = b.GetArmyObject().get();
    if (!armyA || !armyB)
        return 0;
    constexpr int32_t kFirstLateArmyType = 3;
    // Pairs compare their first member first, and false sorts before true. Army types below 3 thus
    // precede the rest at any distance: type 1 far away comes before type 4 close by, and distance
    // decides only within each group.
    const auto rank = [&](const LFightObject& unit, const LArmyObject& army) {
        return std::pair(army.GetArmyType() >= kFirstLateArmyType, distance(unit));
    };
    // The two sorts by soldier number give 0 on a tie without asking Compare, and so does any sort
    // not listed. The stable sort then leaves such units in the order they came in.
    switch (sortType) {
        case SortBloodLow: return Ascending(armyA->GetSoldierNum(), armyB->GetSoldierNum());
        case SortBloodHigh: return Ascending(armyB->GetSoldierNum(), armyA->GetSoldierNum());
        case SortDistanceArmyType: return orTie(Ascending(rank(a, *armyA), rank(b, *armyB)));
        default: return 0;
    }
}

// Swaps each place in turn with one drawn from the whole list, so n units take n draws. The
// generator is shared with its other users, so a change to the number of draws here shifts what
// they get afterwards.
void Shuffle(UnitSpan units, LRandom& random) {
    const auto count = static_cast<int32_t>(units.size());
    for (std::shared_ptr<LFightObject>& unit : units) {
        const int32_t other = random.Range(0, count);
        // The span does not check its index, so the draw is checked before use. Swaps already made
        // stay in the list when this throws.
        if (other < 0 || other >= count)
            throw std::out_of_range("A shuffle drew a place outside its list.");
        unit.swap(units[static_cast<size_t>(other)]);
    }
}

}  // namespace

LBattleSide TargetSideOf(ECSkillCamp camp, LBattleSide ownSide) {
    switch (camp) {
        case CampEnemy: return LBattleUtils::GetOpponentSide(ownSide);
        case CampAll: return LBattleSide::FullSide;
        // Any camp not named above counts as the source's own side.
        default: return ownSide;
    }
}

int32_t UnitRadius(const LFightObject& unit) { return unit.GetCurrAttr(LObjectAttr::ATTR_RADIUS).ToInt(); }

bool TouchesScope(const LFightScope& scope, const LFightObject& unit) {
    return scope.CrossPosRadius(unit.GetPosition(), UnitRadius(unit));
}

FoundUnits NoUnitsFound(LHolder& holder) {
    return FoundUnits(FoundUnits::allocator_type(holder.ScriptPool()));
}

FoundUnits FindUnitListBySkillTarget(LFightObject& srcFightObj, const LFightScope& scope,
                                     ECTargetSortType sortType, ECSkillCamp skillCamp, int32_t unitMask,
                                     bool onlySelf, bool ContainSelf, int32_t maxNum) {
    FoundUnits found = NoUnitsFound(srcFightObj.holder());
    // This skips every filter, the sort and the limit: the source is found even if it is dead, has
    // no army or stands outside the scope, and even for a `maxNum` of 0.
    if (onlySelf) {
        found.push_back(Shared(srcFightObj));
        return found;
    }

    const LBattleSide side = TargetSideOf(skillCamp, srcFightObj.GetBattleSide());
    for (const std::shared_ptr<LFightObject>& unit :
         srcFightObj.holder().BattleServerMgr().GetAllSceneUnits(false)) {
        // Has to come before the mask test, which dereferences the army. With ContainSelf the
        // source is let through here, but must still pass the side, scope and mask tests like any
        // other unit.
        if (!unit || unit->IsDeath() || !unit->GetArmyObject() ||
            (unit.get() == &srcFightObj && !ContainSelf))
            continue;
        if (side != LBattleSide::FullSide && unit->GetBattleSide() != side)
            continue;
        // The army type becomes its bit in the mask: type 2 is the bit of value 4, so a mask of 6
        // admits types 1 and 2.
        if (TouchesScope(scope, *unit) &&
            (unitMask & MathX::Fast2Pow(unit->GetArmyObject()->GetArmyType())) != 0)
            found.push_back(unit);
    }

    // The limit must follow the sort: with SortDistanceNear and a limit of 3, the three nearest
    // stay. A random sort draws for all the units found, not just for those kept.
    SortUnitList(found, srcFightObj, sortType, LUnitOrderFirst::NONE);
    KeepFirst(found, maxNum);
    return found;
}

FoundUnits FindUnitListBySkillTargetId(LFightObject& srcFightObj, int32_t id) {
    const RowPtr<CfgSkillTarget> row = PBData::SkillTargetDic().TryGetValue(id);
    if (!row) {
        XLog::LogError("FindUnitListBySkillTargetId Error ! Can't Find SkillTargetId :" + std::to_string(id));
        return NoUnitsFound(srcFightObj.holder());
    }
    const int32_t mask = LBattleUtils::GenUnitMask(std::span(row->armytype().data(), row->armytype().size()));
    // CreateScope gives null only for an id without a row, which the check above has ruled out. In
    // `onlyself` and `containself` any value but 1 means no.
    return FindUnitListBySkillTarget(srcFightObj, *CreateScope(id, srcFightObj), row->sorttype(),
                                     row->targetside(), mask, row->onlyself() == 1, row->containself() == 1,
                                     row->maxnum());
}

std::shared_ptr<LFightScope> CreateScope(int32_t skillTargetId, const LFightObject& srcObj) {
    const RowPtr<CfgSkillTarget>& row = PBData::SkillTargetDic().TryGetValue(skillTargetId);
    if (!row) {
        XLog::LogError("CreateScope Error ! SkillTargetId is not exist! id:" + std::to_string(skillTargetId));
        return nullptr;
    }

    auto scope = srcObj.holder().ScriptPool().Make<LFightScope>();
    const XVector3 centre = srcObj.GetPosition();
    // Only the rectangle and the sector turn with the source's angle. The full screen takes no
    // centre either.
    switch (row->incidencetype()) {
        case ScopeRect: scope->InitRectangle(centre, row->wide(), row->length(), srcObj.GetAngle()); break;
        case ScopeSector:
            scope->InitSector(centre, row->length(), static_cast<float>(row->point()), srcObj.GetAngle());
            break;
        case ScopeCircle: scope->InitCircle(centre, row->radius()); break;
        case ScopeStraight: scope->InitStraight(centre, row->radius()); break;
        case ScopeFullScreen: scope->InitFullScreen(); break;
        default: break;
    }
    return scope;
}

void RequireNoGap(std::span<const std::shared_ptr<LFightObject>> units) {
    if (std::ranges::find(units, nullptr) != units.end())
        throw NullError("A list of units that is to be sorted has a gap.");
}

void SortUnitList(UnitSpan targetList, const LFightObject& srcObj, ECTargetSortType sortType,
                  LUnitOrderFirst orderFirst) {
    // Leaves before the null check and before any draw, so a list of one or SortNone neither
    // throws for a gap nor moves the random generator on.
    if (targetList.size() < 2 || sortType == SortNone)
        return;
    // The shuffle swaps pointers without looking at the units, so it accepts a list with gaps.
    if (sortType == SortRandom)
        return Shuffle(targetList, srcObj.holder().Core().Random());
    RequireNoGap(targetList);
    StableSort(targetList,
               [&](const auto& a, const auto& b) { return Order(srcObj, *a, *b, sortType, orderFirst) < 0; });
}

int Compare(const LFightObject& srcObj, const LFightObject& unitA, const LFightObject& unitB,
            LUnitOrderFirst orderFirst) {
    if (orderFirst == LUnitOrderFirst::ATACK_SELF) {
        const std::shared_ptr<LFightObject> attacker = srcObj.GetLastAttackSelfObj();
        // Without an attacker the pointer is null and matches neither unit, so the armies decide.
        if (attacker.get() == &unitA || attacker.get() == &unitB)
            return attacker.get() == &unitA ? -1 : 1;
    }
    const auto& armyA = unitA.GetArmyObject();
    const auto& armyB = unitB.GetArmyObject();
    // B's weight is passed first, which puts the heavier unit in front: 30 for A against 10 for B
    // gives -1. A unit without an army ties with any other.
    return armyA && armyB ? Ascending(armyB->PosWeight(), armyA->PosWeight()) : 0;
}

bool CheckFindTarget(LHolder& holder, const LBaseObject* srcObj, const LFightScope& scope,
                     std::span<const std::shared_ptr<LFightObject>> targetSelector) {
    bool found = false;
    for (const std::shared_ptr<LFightObject>& unit : targetSelector) {
        if (!unit || unit->IsDestroyed() || !unit->CanBeAttack(srcObj))
            continue;
        // Such a unit is a point, which the scope may still hold.
        if (UnitRadius(*unit) <= 0)
            holder.Logger().LogError("CheckFindTarget_Real failed,targetObj unitRadius is 0");
        // The loop goes on after a hit, so that later units with no radius are still logged.
        if (TouchesScope(scope, *unit))
            found = true;
    }
    return found;
}

}  // namespace Zorlo::LScriptHldBattle
