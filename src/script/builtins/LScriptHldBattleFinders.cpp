/*
 * Searches the battlefield or the owner's sought objects for units that match a scope, a side and
 * a set of types. A handler reads the loose arguments, refuses a missing scope or leaves that to
 * the worker, and calls the worker whose name ends in _Real. Searches that loop over many units
 * gather them through Gathered in the holder's spare list, and TableOf copies the result into a
 * table for the script before that list is emptied. The two finders that go by a target row differ
 * just in how they reach the row and share SelectByRow. CheckFindTarget gathers nothing and
 * answers yes or no.
 */
#include <fmt/core.h>

#include <algorithm>
#include <span>

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/targets/LFightArea.h"
#include "battle/units/targets/LFightScope.h"
#include "config/PBData.h"
#include "config/proto/Skills.pb.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/pools/ScriptPool.h"
#include "math/MathX.h"
#include "script/ILScript.h"
#include "script/LScriptUtils.h"
#include "script/builtins/LScriptHldBattle.h"
#include "script/values/XTable.h"

namespace Zorlo::LScriptHldBattle {

using namespace Config;

namespace {

// Stands in for a list that the script leaves out. An army type that is not named here is found
// only when a script lists it.
constexpr int32_t kEveryArmyType[] = {ArmyInfantry, ArmyCavalry, ArmyArcher, ArmyVehicular};
/// For FindUnitList, a side or deploy type of 0 takes any.
constexpr int32_t kAny = 0;

constexpr std::string_view kNoScope = "There is no scope to search.";

/// Null, for the default, unless a table is given there.
ValueTable TypesArg(LRVSpan args, int32_t index, int32_t argsLength) {
    // Undefined, a number or anything else that is no table counts as not given, so the search
    // falls back to the default types and raises no error.
    if (index >= argsLength || args[index].GetDataType() != XDataType::XDTable)
        return nullptr;
    return args[index].GetValue<XTable<IXData>>();
}

// Only a null list brings the default. An empty table is still a list, and its types are taken as
// they are.
int32_t ArmyMask(const ValueTable& armyTypeList) {
    return armyTypeList ? LBattleUtils::GenUnitMask(std::span(armyTypeList->GetAll()))
                        : LBattleUtils::GenUnitMask(kEveryArmyType);
}

// Type n is looked up as the bit of value 2 to the power n. With a mask of 10, which is 2 + 8,
// type 3 is in it because 10 & 8 is 8, and type 2 is not because 10 & 4 is 0.
bool HasBit(int32_t mask, int32_t type) { return (mask & MathX::Fast2Pow(type)) != 0; }

/// A flag is set by 1, or by true.
bool FlagArg(LRVSpan args, int32_t index, int32_t argsLength) {
    // A flag that the call leaves out is false, as the declared defaults have it.
    if (index >= argsLength)
        return false;
    const LRV& flag = args[index];
    // Among numbers only 1 sets the flag: 0 and 2 both read as false. Values that are no numbers
    // go by GetBool.
    return flag.IsNumber() ? flag.value == 1 : flag.GetBool();
}

/// The table that a search hands to its script, with its list, from the scripts' pool. The list is just as
/// long as the units, and takes no storage when there are none.
UnitTable TableOf(LHolder& holder, std::span<const std::shared_ptr<LFightObject>> units) {
    XTable<LFightObject>::List list{XTable<LFightObject>::List::allocator_type(holder.ScriptPool())};
    // The shared pointers are copied, so the table keeps its units alive after the caller's
    // gathering list has been cleared.
    list.assign(units.begin(), units.end());
    return holder.ScriptPool().Make<XTable<LFightObject>>(std::move(list));
}

/// A list to gather units in that borrows the storage of the holder's spare list, and gives it back empty, so
/// that the units are held no longer than the search. A search that starts while another gathers gets a list
/// of its own.
class Gathered {
public:
    // The new list is empty, so the swap takes the spare's storage and leaves the spare without
    // any. A second search that starts now swaps one empty list for another and has to grow its
    // own.
    explicit Gathered(LHolder& holder) : m_spare(holder.SpareUnitList()) { m_units.swap(m_spare); }
    ~Gathered() {
        // Clearing drops the references to the units but keeps the storage, which is what the
        // spare list is there to save.
        m_units.clear();
        // The larger storage survives. If an outer search holds room for 64 and an inner one has
        // left room for 16 in the spare, the 64 go back and the 16 are freed; had the inner one
        // left 128, those would stay.
        if (m_units.capacity() > m_spare.capacity())
            m_units.swap(m_spare);
    }
    // A copy would hold the units a second time and hand storage back to the same spare list once
    // more.
    Gathered(const Gathered&) = delete;
    Gathered& operator=(const Gathered&) = delete;

    // The reference is good only while this object lives, so a result has to be copied out before
    // the end of the scope.
    UnitList& units() { return m_units; }

private:
    UnitList& m_spare;
    UnitList m_units;
};

// The list is walked in place and not copied, so nothing that a search calls on a unit may add
// units to the scene or take them away. Its order is the order of the results where no sort
// follows.
const UnitList& AllSceneUnits(const LFightObject& unit) {
    return unit.holder().BattleServerMgr().GetAllSceneUnits(false);
}

/// Unlike the selection that buffs use, it keeps the dead, filters by sex and searches the given scope.
UnitTable SelectByRow(LFightObject& owner, const LFightScope& scope, const CfgSkillTarget& row) {
    LHolder& holder = owner.holder();
    // A row for the owner alone is answered at once: the scope, the side, the sex, the army types
    // and the greatest number are not looked at.
    if (row.onlyself() == 1) {
        const std::shared_ptr<LFightObject> self = Shared(owner);
        return TableOf(holder, {&self, 1});
    }

    // The row names a side relative to the owner, and this turns it into a side of the battle.
    // FullSide switches the side test below off.
    const LBattleSide side = TargetSideOf(row.targetside(), owner.GetBattleSide());
    Gathered gathered(holder);
    UnitList& found = gathered.units();
    for (const std::shared_ptr<LFightObject>& unit : AllSceneUnits(owner)) {
        if (!unit || !unit->GetArmyObject() ||
            (side != LBattleSide::FullSide && unit->GetBattleSide() != side))
            continue;
        // A sex of 0 in the row takes every unit. With any other value, a unit without a
        // configuration row is left out, as its sex can't be read.
        if (row.sex() != 0 && (!unit->GetCfgUnit() || unit->GetCfgUnit()->sex() != row.sex()))
            continue;
        // The owner is let in only by a containself of 1, and even then has to pass the tests of
        // side, sex, scope and army type like the others.
        if (unit.get() == &owner && row.containself() != 1)
            continue;
        // The army types are compared with the row's own list and not through a mask. A row that
        // lists none finds nobody, unlike a script's missing list, which takes the default.
        if (TouchesScope(scope, *unit) &&
            std::ranges::find(row.armytype(), unit->GetArmyObject()->GetArmyType()) != row.armytype().end())
            found.push_back(unit);
    }
    // Sorting has to come before the cut. With five units found and a maxnum of 2, the first two
    // by the row's sort type remain; cut first, it would be the first two of the scene.
    SortUnitList(found, owner, row.sorttype(), LUnitOrderFirst::NONE);
    KeepFirst(found, row.maxnum());
    return TableOf(holder, found);
}

}  // namespace

void Handle_FindEnemy(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                      int32_t argsLength, LRVSpan args) {
    ScopeRef scope;
    // The answer of TryGetArg is not needed, because the test of the scope below covers both a
    // missing argument and a null one.
    LScriptUtils::TryGetArg<LFightScope>(script.holder(), args, 0, argsLength, scope);
    if (!scope)
        return rc.Error(script, "Scope is null", handleObj, lco, "Handle_FindEnemy Error !");
    Handle_FindEnemy_Real(script, handleObj, lco, rc, scope);
}

void Handle_FindEnemy_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, const ScopeRef& scope) {
    // Repeated from the handler, since a direct call of the worker brings its own scope.
    if (!scope)
        return rc.Error(script, "Scope is null", handleObj, lco, "Handle_FindEnemy_Real Error !");
    LFightObject& owner = OwnerAs<LFightObject>(handleObj, kNoUnitOwner);
    const LBattleSide enemySide = LBattleUtils::GetOpponentSide(owner.GetBattleSide());
    // The first match ends the search, so the order of the sought objects decides which enemy is
    // answered, not its distance.
    for (const std::shared_ptr<LFightObject>& unit : owner.fightArea().GetSeekObjects()) {
        if (unit && unit->GetArmyObject() && unit->GetBattleSide() == enemySide &&
            unit->CanBeAttack(&owner) && unit->CanBeSeen(&owner) && TouchesScope(*scope, *unit))
            return rc.Finish(TableOf(owner.holder(), {&unit, 1}));
    }
    rc.Finish();
}

void Handle_FindEnemyList(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                          int32_t argsLength, LRVSpan args) {
    const ScopeRef scope = ReadOrNull<LFightScope>(args, 0, argsLength);
    // A scope that is missing and one that is null get the same error.
    if (!scope)
        return rc.Error(script, "", handleObj, lco, "Handle_FindEnemy param error:");
    Handle_FindEnemyList_Real(script, handleObj, lco, rc, scope, TypesArg(args, 1, argsLength));
}

void Handle_FindEnemyList_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                               const ScopeRef& scope, const ValueTable& armyTypeList) {
    const LFightScope& area = Present(scope, kNoScope);
    LFightObject& owner = OwnerAs<LFightObject>(handleObj, kNoUnitOwner);
    // Built once before the loop, as the types are the same for all units.
    const int32_t mask = ArmyMask(armyTypeList);
    const LBattleSide enemySide = LBattleUtils::GetOpponentSide(owner.GetBattleSide());
    Gathered gathered(owner.holder());
    UnitList& found = gathered.units();
    for (const std::shared_ptr<LFightObject>& unit : AllSceneUnits(owner)) {
        // These tests have to come first: the ones below read the unit and its army without asking
        // whether they are there.
        if (!unit || unit->IsDeath() || !unit->GetArmyObject() || unit->GetBattleSide() != enemySide)
            continue;
        // The cast keeps heroes only, so other enemy units in the scope are passed over even when
        // their army type is listed.
        if (unit->CanBeAttack(&owner) && unit->CanBeSeen(&owner) && As<LHeroObject>(unit.get()) &&
            TouchesScope(area, *unit) && HasBit(mask, unit->GetArmyObject()->GetArmyType()))
            found.push_back(unit);
    }
    rc.Finish(TableOf(owner.holder(), found));
}

void Handle_FindUnitList(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t argsLength, LRVSpan args) {
    // The first four arguments have no default, so a call has to give them, and they are read
    // without asking argsLength. The later ones may be left out.
    const ScopeRef scope = args[0].GetValue<LFightScope>();
    const int32_t targetSide = args[1].GetInt();
    const ValueTable unitTypeList = args[2].GetValue<XTable<IXData>>();
    const int32_t deployType = args[3].GetInt();
    const bool bIgnoreCanBeSeen = FlagArg(args, 4, argsLength);
    const bool bExcludeSelf = FlagArg(args, 5, argsLength);
    // Null, for a missing seventh argument, means that the owner itself is the one who searches.
    const UnitRef borrowObj = argsLength > 6 ? args[6].GetValue<LFightObject>() : nullptr;
    const bool bExcludeWillDieTarget = FlagArg(args, 7, argsLength);
    Handle_FindUnitList_Real(script, handleObj, lco, rc, scope, targetSide, unitTypeList, deployType,
                             bIgnoreCanBeSeen, bExcludeSelf, borrowObj, bExcludeWillDieTarget);
}

void Handle_FindUnitList_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, const ScopeRef& scope, int32_t targetSide,
                              const ValueTable& unitTypeList, int32_t deployType, bool bIgnoreCanBeSeen,
                              bool bExcludeSelf, const UnitRef& borrowObj, bool bExcludeWillDieTarget) {
    LFightObject* const owner = As<LFightObject>(handleObj);
    // A missing owner is reported as a script error, while a missing scope or type list below ends
    // the call through Present or an exception.
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "Handle_FindUnitList param error,handleObj is null ");
    const LFightScope& area = Present(scope, kNoScope);
    if (!unitTypeList)
        throw NullError("FindUnitList has no unit types.");
    // The mask holds unit types here, not army types, and there is no default list for them.
    const int32_t mask = LBattleUtils::GenUnitMask(std::span(unitTypeList->GetAll()));

    // Where the owner or the borrowed unit may have lost sight of them, all units are searched.
    const LFightObject& searcher = borrowObj ? *borrowObj : *owner;
    // The side of the borrowed unit counts when there is one, because the sought objects searched
    // would be that unit's.
    const bool ownSide = targetSide == static_cast<int32_t>(searcher.GetBattleSide());
    // For a living owner on side 1 that no bullet will kill, side 2 searches the sought objects,
    // unless the owner is a bullet or the scope is the full screen; side 0 searches the whole
    // scene. With a living borrowed unit that no bullet will kill, side 0 stays with that unit's
    // sought objects.
    const bool searchAll = searcher.IsDeath() || searcher.WillDeathByBullet() || ownSide ||
                           (!borrowObj && (targetSide == kAny || owner->GetUnitType() == UtBullet ||
                                           area.GetScopeType() == ScopeFullScreen));
    // Both lists become spans, so that one loop serves either of them without a copy.
    const std::span<const std::shared_ptr<LFightObject>> units =
        searchAll ? std::span(AllSceneUnits(*owner)) : std::span(searcher.fightArea().GetSeekObjects());

    Gathered gathered(owner->holder());
    UnitList& found = gathered.units();
    for (const std::shared_ptr<LFightObject>& unit : units) {
        // An empty entry is logged and passed over, and the search goes on with the next one.
        if (!unit) {
            script.holder().Logger().LogError("it should not null");
            continue;
        }
        // What is left out here is the owner, not the borrowed unit, even when the borrowed unit's
        // sought objects are searched.
        if (unit->IsDeath() || !unit->GetArmyObject() || (bExcludeSelf && unit.get() == owner) ||
            (bExcludeWillDieTarget && unit->WillDeathByBullet()))
            continue;
        // The side is a fixed one and not relative to the owner: 0 takes both, and any other
        // number has to equal the unit's own side.
        const bool onSide = targetSide == kAny || targetSide == static_cast<int32_t>(unit->GetBattleSide());
        const bool deployed = deployType == kAny || deployType == static_cast<int32_t>(unit->GetDeployType());
        // Sight is judged from the owner, also when another unit's sought objects are searched.
        // The flag skips that test alone; side, type, deploy type and scope still count.
        if (onSide && HasBit(mask, unit->GetUnitType()) && deployed &&
            (bIgnoreCanBeSeen || unit->CanBeSeen(owner)) && TouchesScope(area, *unit))
            found.push_back(unit);
    }
    rc.Finish(TableOf(owner->holder(), found));
}

void Handle_FindUnitListBySkillTarget(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                      LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    // The second argument is read by its index further down, so a shorter call has to end here.
    if (argsLength < 2)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_FindUnitListBySkillTarget failed, args not exist");
    const ScopeRef scope = ReadOrNull<LFightScope>(args, 0, argsLength);
    if (!scope) {
        return rc.Error(script, "", handleObj, lco,
                        "Handle_FindUnitListBySkillTarget param error ! FightScope is Error");
    }
    Handle_FindUnitListBySkillTarget_Real(script, handleObj, lco, rc, scope, args[1].GetInt());
}

void Handle_FindUnitListBySkillTarget_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                           LScriptExecResult& rc, const ScopeRef& scope, int32_t skillId) {
    // The skill serves only to name its target row; the two lookups fail with messages of their
    // own, so that a log tells an unknown skill from a skill whose row is missing.
    const RowPtr<CfgSkill> skill = PBData::SkillDic().TryGetValue(skillId);
    if (!skill) {
        return rc.Error(
            script, "", handleObj, lco,
            fmt::format("Handle_FindUnitListBySkillTarget_Real failed, skillId is not exist! Id:{}",
                        skillId));
    }
    const RowPtr<CfgSkillTarget> row = PBData::SkillTargetDic().TryGetValue(skill->skilltargetid());
    if (!row) {
        return rc.Error(
            script, "", handleObj, lco,
            fmt::format("Handle_FindUnitListBySkillTarget_Real failed, cfgSkillTarget Id is not exist! Id:{}",
                        skill->skilltargetid()));
    }
    // From here on the search is the same as by the row's own id.
    rc.Finish(SelectByRow(OwnerAs<LFightObject>(handleObj, kNoUnitOwner), Present(scope, kNoScope), *row));
}

void Handle_FindUnitListBySkillTargetId(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                        LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 2) {
        return rc.Error(script, "", handleObj, lco,
                        "Handle_FindUnitListBySkillTTargetId failed, args not exist");
    }
    // The scope is looked at before the id, so a call with both wrong hears of the scope.
    const ScopeRef scope = ReadOrNull<LFightScope>(args, 0, argsLength);
    if (!scope) {
        return rc.Error(script, "", handleObj, lco,
                        "Handle_FindUnitListBySkillTTargetId param error ! FightScope is Error");
    }
    Handle_FindUnitListBySkillTargetId_Real(script, handleObj, lco, rc, scope, args[1].GetInt());
}

void Handle_FindUnitListBySkillTargetId_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                             LScriptExecResult& rc, const ScopeRef& scope, int32_t id) {
    // The id is the row's own, so no skill is needed and there is one lookup that can fail.
    const RowPtr<CfgSkillTarget> row = PBData::SkillTargetDic().TryGetValue(id);
    if (!row) {
        return rc.Error(
            script, "", handleObj, lco,
            fmt::format(
                "Handle_FindUnitListBySkillTTargetId_Real failed, cfgSkillTarget Id is not exist! Id:{}",
                id));
    }
    rc.Finish(SelectByRow(OwnerAs<LFightObject>(handleObj, kNoUnitOwner), Present(scope, kNoScope), *row));
}

void Handle_FindUnitListByArmyType(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                   LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    constexpr int32_t kNoLimit = -1;
    // Scope, side and sort type have no defaults; the number and the army types may be left out.
    if (argsLength < 3)
        return rc.Error(script, "", handleObj, lco, "Handle_FindUnitListByArmyType failed, args not exist");
    const ScopeRef scope = ReadOrNull<LFightScope>(args, 0, argsLength);
    if (!scope)
        return rc.Error(script, "", handleObj, lco, "Handle_FindEnemy param error:");
    const auto targetSide = static_cast<ECSkillCamp>(args[1].GetInt());
    const auto sortType = static_cast<ECTargetSortType>(args[2].GetInt());
    // Has to stay equal to the default in the declaration, or a call through the handler and one
    // of the worker would differ.
    const int32_t maxTargetNum = argsLength > 3 ? args[3].GetInt() : kNoLimit;
    Handle_FindUnitListByArmyType_Real(script, handleObj, lco, rc, scope, targetSide, sortType, maxTargetNum,
                                       TypesArg(args, 4, argsLength));
}

void Handle_FindUnitListByArmyType_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*,
                                        LScriptExecResult& rc, const ScopeRef& scope, ECSkillCamp targetSide,
                                        ECTargetSortType sortType, int32_t maxTargetNum,
                                        const ValueTable& armyTypeList) {
    // The choice is made by FindUnitListBySkillTarget and not by SelectByRow, so there is no
    // filter by sex here. Its list is copied into the script's table within this one statement.
    rc.Finish(TableOf(
        script.holder(),
        FindUnitListBySkillTarget(OwnerAs<LFightObject>(handleObj, kNoUnitOwner), Present(scope, kNoScope),
                                  sortType, targetSide, ArmyMask(armyTypeList), false, true, maxTargetNum)));
}

void Handle_CheckFindTarget(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    const ScopeRef scope = ReadOrNull<LFightScope>(args, 0, argsLength);
    if (!scope)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_CheckFindEnemy failed, scope is null or undefined ");
    // A missing or undefined table is an error, whereas a null one is let through and answers
    // false in the worker.
    if (argsLength < 2 || args[1].IsUndefined())
        return rc.Error(script, "", handleObj, lco,
                        "Handle_CheckFindEnemy failed, targetSelector is undefined ");
    // Whatever can't be read as a table of units arrives in the worker as null.
    Handle_CheckFindTarget_Real(script, handleObj, lco, rc, scope, ReadOrNull<XTable<LFightObject>>(args[1]));
}

void Handle_CheckFindTarget_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*,
                                 LScriptExecResult& rc, const ScopeRef& scope,
                                 const UnitTable& targetSelector) {
    const LFightScope& area = Present(scope, kNoScope);
    // Without a table the answer is false and CheckFindTarget is not called. The owner goes in as
    // As gives it, with no complaint when it is no object of that kind.
    rc.Finish(targetSelector &&
              CheckFindTarget(script.holder(), As<LBaseObject>(handleObj), area, targetSelector->GetAll()));
}

}  // namespace Zorlo::LScriptHldBattle
