/*
 * Tells a script what the unit that runs it is, and lets it rename that unit. Each handler casts
 * the owner to a unit and, if that gives null, logs through rc.Error and returns before the
 * pointer is used. Otherwise it finishes with a value read from the unit, or with none after the
 * renaming.
 */
#include "battle/flow/LBattleUtils.h"
#include "battle/units/objects/LFightObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "script/builtins/LScriptHldObject.h"

namespace Zorlo::LScriptHldObject {

namespace {

// Shared by GetUnitType and GetUnitId, so a change to the wording alters the logs of both.
constexpr std::string_view kNoUnitForType = "Handle_GetUnitType failed, handleObj not exist";

}  // namespace

void Handle_GetUnitType_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "baseObj", handleObj, lco, kNoUnitForType);
    rc.Finish(owner->GetUnitType());
}

// Stored logs have it in the words of GetUnitType.
void Handle_GetUnitId_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "baseObj", handleObj, lco, kNoUnitForType);
    rc.Finish(owner->GetUnitId());
}

void Handle_GetBattleSide_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner) {
        return rc.Error(script, "fightObj", handleObj, lco,
                        "Handle_GetBattleSide_Real failed, handleObj null == exist");
    }
    rc.Finish(owner->GetBattleSide());
}

void Handle_GetEnemySide_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "fightObj", handleObj, lco,
                        "Handle_GetEnemySide_Real failed, handleObj not exist");
    // Worked out from the owner's own side and not from the units on the field, so it doesn't
    // depend on an enemy being there.
    rc.Finish(LBattleUtils::GetOpponentSide(owner->GetBattleSide()));
}

void Handle_GetBeHitPosType_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                 LScriptExecResult& rc) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetBeHitPosType_Real failed, handleObj not exist");
    rc.Finish(owner->GetBeHitPosType());
}

void Handle_SetUnitName_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const ScriptText& name) {
    // The one cast here to a unit that can be changed, since the name is written to it.
    LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, name.value_or(""), handleObj, lco,
                        "Handle_SetUnitName failed, handleObj not exist");
    // An absent name sets an empty one and is no error. The text is copied into a string, so the
    // name passed on doesn't point into the script's argument.
    owner->SetUnitName(std::string(name.value_or("")));
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldObject
