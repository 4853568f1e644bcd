/*
 * Changes and reads the anger of heroes and the soldiers of their armies. Each handler first
 * checks its list, unit or owner and ends in rc.Error if that is missing; otherwise it acts and
 * ends in rc.Finish. The two that change armies share EachArmy, which differs from the anger loop
 * in that it takes dead heroes too and throws when a hero has no army.
 */
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LBaseState.h"
#include "battle/units/objects/LHeroObject.h"
#include "script/builtins/LScriptHldObject.h"

namespace Zorlo::LScriptHldObject {

namespace {

/// The army of each hero of the list, in its order, dead heroes' too. A hero without an army throws
/// NullError.
void EachArmy(const XTable<LFightObject>& selector, auto&& action) {
    selector.EachAction([&](const UnitRef& unit) {
        // Nulls and units that are no heroes are passed over silently, so a mixed selection is
        // fine.
        if (!unit || !unit->IsHero())
            return;
        // The throw stops the walk midway. For a hero with an army, a plain unit and a hero
        // without an army, the first is acted on, the second skipped and the third throws, so the
        // handler's Finish is not reached.
        if (!unit->GetArmyObject())
            throw NullError(unit->ToString() + " leads no army.");
        action(*unit->GetArmyObject());
    });
}

}  // namespace

void Handle_AddAnger(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                     int32_t argsLength, LRVSpan args) {
    // The count is checked before CallWorker turns the arguments into the worker's typed
    // parameters, which need two.
    if (argsLength < 2)
        return rc.Error(script, "args", handleObj, lco, "Handle_AddAnger failed, args is null");
    CallWorker(Handle_AddAnger_Real, script, handleObj, lco, rc, args);
}

void Handle_AddAnger_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                          const UnitList& selector, int32_t angerNum) {
    if (!selector)
        return rc.Error(script, "heroObj", handleObj, lco,
                        "Handle_AddAnger_Real failed, handleObj not exist");
    selector->EachAction([&](const UnitRef& unit) {
        // The null test has to come first, as the other two call into the unit.
        if (unit && !unit->IsDeath() && unit->IsHero())
            unit->AddAnger(Fix64(angerNum), true);
    });
    rc.Finish();
}

void Handle_CheckAngerIsFull_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                  LScriptExecResult& rc) {
    const LHeroObject* const owner = As<LHeroObject>(handleObj);
    // Covers an owner that is a unit but no hero, as well as none at all.
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "Handle_CheckAngerIsFull failed, handleObj not exist");
    // Reaching the maximum counts as full: if it were 1000, then 999 would answer false and 1000
    // true.
    rc.Finish(owner->GetHeroCurAnger() >= LFightObject::MaxAnger());
}

void Handle_CureArmy_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                          const UnitList& selector, int32_t addValue) {
    if (!selector)
        return rc.Error(script, "", handleObj, lco, "Handle_CureArmy_Real failed, selector is null");
    EachArmy(*selector, [&](LArmyObject& army) { army.Cure(addValue); });
    rc.Finish();
}

void Handle_UpdateArmyState_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                 LScriptExecResult& rc, const UnitList& selector, LBaseState newState,
                                 int32_t timeOutMS) {
    if (!selector)
        return rc.Error(script, "", handleObj, lco, "Handle_UpdateArmyState_Real failed, selector is null");
    EachArmy(*selector, [&](LArmyObject& army) { army.UpdateBaseState(newState, timeOutMS); });
    rc.Finish();
}

void Handle_GetSoldierNum_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, const UnitRef& srcObj) {
    // A unit without an army is an error here, whereas GetSoldierInitNum answers 0 for it.
    if (!srcObj || !srcObj->GetArmyObject())
        return rc.Error(script, "", handleObj, lco, "Handle_GetSoldierNum_Real failed, srcObj is null");
    rc.Finish(srcObj->GetArmyObject()->soldierNum());
}

void Handle_GetSoldierInitNum_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                   LScriptExecResult& rc, const UnitRef& srcObj) {
    if (!srcObj)
        return rc.Error(script, "", handleObj, lco, "Handle_GetSoldierInitNum_Real failed, srcObj is null");
    const std::shared_ptr<LArmyObject>& army = srcObj->GetArmyObject();
    rc.Finish(army ? army->soldierInitNum() : 0);
}

}  // namespace Zorlo::LScriptHldObject
