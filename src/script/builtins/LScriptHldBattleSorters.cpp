/*
 * Sorts, subtracts and joins tables of units for scripts. The two sorts reorder the list inside
 * the table they are given and finish with that same table, so whoever else holds it sees the new
 * order. Subtraction leaves both inputs alone and makes a new table, while addition extends the
 * second one. Both skip units of the first table that are null or destroyed, and they compare
 * units by identity, not by value.
 */
#include <fmt/core.h>

#include <algorithm>

#include "battle/units/objects/LFightObject.h"
#include "framework/core/containers/StableSort.h"
#include "script/ILScript.h"
#include "script/LScriptUtils.h"
#include "script/builtins/LScriptHldBattle.h"
#include "script/values/XTable.h"

namespace Zorlo::LScriptHldBattle {

namespace {

/// As SortUnitListByAttr takes it.
constexpr int32_t kAscending = 0;

/// The owner, or null once the error is reported.
LFightObject* SortingOwner(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, const UnitTable& selector) {
    // Null also results when the handle object is of another kind than LFightObject. The owner is
    // tested before the table, so if both are missing only the owner is reported. On null the
    // caller must simply return, as rc already holds the error.
    LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner) {
        rc.Error(script, "", handleObj, lco, "Handle_SortUnitList param error,handleObj is null ");
        return nullptr;
    }
    if (!selector) {
        rc.Error(script, "", handleObj, lco,
                 "Handle_SortUnitList param error:selector" + TextOf(selector.get()));
        return nullptr;
    }
    return owner;
}

// Compares the raw pointers inside the shared ones, so only the very same object counts as a
// match. It scans the whole list, so testing every unit of one table against another costs the
// product of their sizes.
bool Contains(std::span<const UnitRef> units, const LFightObject* unit) {
    return std::ranges::find(units, unit, &std::shared_ptr<LFightObject>::get) != units.end();
}

bool Stands(const UnitRef& unit) { return unit && !unit->IsDestroyed(); }

}  // namespace

void Handle_SortUnitList(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t argsLength, LRVSpan args) {
    int32_t orderType = 0;
    // The order type at index 1 must be present, or the sort is refused. The order-first value at
    // index 2 is optional, so the result of its read is not checked.
    if (!LScriptUtils::TryGetArg_Int(script.holder(), args, 1, argsLength, orderType)) {
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_SortUnitList param error:orderType{}", orderType));
    }
    // Left out, it is NONE.
    int32_t orderFirst = 0;
    LScriptUtils::TryGetArg_Int(script.holder(), args, 2, argsLength, orderFirst);
    Handle_SortUnitList_Real(
        script, handleObj, lco, rc, ReadOrNull<XTable<LFightObject>>(args, 0, argsLength),
        static_cast<Config::ECTargetSortType>(orderType), static_cast<LUnitOrderFirst>(orderFirst));
}

void Handle_SortUnitList_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, const UnitTable& selector,
                              Config::ECTargetSortType orderType, LUnitOrderFirst orderFirst) {
    const LFightObject* const owner = SortingOwner(script, handleObj, lco, rc, selector);
    if (!owner)
        return;
    // The owner is passed along as well, so the resulting order can depend on who is sorting and
    // not just on the units.
    SortUnitList(selector->GetAll(), *owner, orderType, orderFirst);
    rc.Finish(selector);
}

void Handle_SortUnitListByAttr(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    const int32_t attrId = args[1].GetInt();
    const int32_t subId = args[2].GetInt();
    const int32_t sortType = argsLength > 3 ? args[3].GetInt() : kAscending;
    Handle_SortUnitListByAttr_Real(script, handleObj, lco, rc,
                                   ReadOrNull<XTable<LFightObject>>(args, 0, argsLength), attrId, subId,
                                   sortType);
}

void Handle_SortUnitListByAttr_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                    LScriptExecResult& rc, const UnitTable& selector, int32_t attrId,
                                    int32_t subId, int32_t sortType) {
    // The owner takes no part in this comparison; it is required here only so that both sorts
    // refuse the same calls.
    if (!SortingOwner(script, handleObj, lco, rc, selector))
        return;
    XTable<LFightObject>::List& units = selector->GetAll();
    // Has to run before the sort, because the comparison below dereferences every unit it is
    // given.
    RequireNoGap(units);
    const auto value = [&](const UnitRef& unit) { return unit->GetAttr(attrId, subId).ToInt(); };
    StableSort(units, [&](const UnitRef& a, const UnitRef& b) {
        // Any sort type other than 0 means descending. The operands are swapped instead of the
        // result being negated, so equal units are never "less" in either direction and the stable
        // sort keeps their order. With A=5, B=9 and C=5, ascending gives A, C, B and descending
        // gives B, A, C.
        return sortType == kAscending ? value(a) < value(b) : value(b) < value(a);
    });
    rc.Finish(selector);
}

void Handle_UnitListSub_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const UnitTable& leftObjs, const UnitTable& rightObjs) {
    if (!leftObjs || !rightObjs) {
        return rc.Error(script, ArgsDesc(TextOf(leftObjs.get()), TextOf(rightObjs.get())), handleObj, lco,
                        "Handle_UnitListSub_Real param error,Objs is null ");
    }
    // Keeps the left units that still stand and are not on the right: [a, b, null, c] without [b]
    // leaves a and c.
    rc.Finish(ScriptPool::MakeInCurrent<XTable<LFightObject>>(leftObjs->Filter(
        [&](const UnitRef& unit) { return Stands(unit) && !Contains(rightObjs->GetAll(), unit.get()); })));
}

// Scripts are given the second table itself, since what they are given shares its list.
void Handle_UnitListAdd_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const UnitTable& leftObjs, const UnitTable& rightObjs) {
    if (!leftObjs || !rightObjs) {
        return rc.Error(script, ArgsDesc(TextOf(leftObjs.get()), TextOf(rightObjs.get())), handleObj, lco,
                        "Handle_UnitListAdd param error,Objs is null ");
    }
    // The right table grows during the loop and each test sees what was just added, so a unit
    // listed twice on the left is added once: [a, a, b] into [b] gives [b, a]. If both arguments
    // are the same table, each standing unit is found already and nothing is added.
    leftObjs->EachAction([&](const UnitRef& unit) {
        if (Stands(unit) && !Contains(rightObjs->GetAll(), unit.get()))
            rightObjs->AddValue(unit);
    });
    rc.Finish(rightObjs);
}

}  // namespace Zorlo::LScriptHldBattle
