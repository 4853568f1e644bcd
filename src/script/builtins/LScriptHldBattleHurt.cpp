/*
 * Lets scripts read and change one hurt record: its damage figures per calculation phase, its
 * damage type, its cleave flag and the two objects involved. Every operation is a pair. The outer
 * function checks the argument count and turns the untyped script arguments into typed ones, then
 * the function ending in _Real checks the record and does the work. Both report through rc, and
 * each path ends in exactly one Finish or Error. An argument that is no record travels on as null,
 * so it is the second function that complains about it.
 */
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/objects/LFightObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldBattle.h"

namespace Zorlo::LScriptHldBattle {

using namespace Config;

namespace {

/// The record comes first. Anything else there counts as no record.
HurtRef HurtArg(LRVSpan args) { return ReadOrNull<LSkillHurtHpInfo>(args[0]); }

// The script's integer becomes the enum's number unchanged. The function is not told how many
// arguments there are, so its caller must have made sure that args reaches index.
ECCalcPhaseType PhaseArg(LRVSpan args, int32_t index) {
    return static_cast<ECCalcPhaseType>(args[index].GetInt());
}

}  // namespace

// Takes the record at 0 and the phase at 1. Both are read only after the count check, since the
// readers index args directly. A message with the _Real name can come from here too: "Args is
// Error" means too few arguments, while "Objs is null" comes from the worker and means that the
// first argument was no record.
void Handle_GetHurtHpVal(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t argsLength, LRVSpan args) {
    if (argsLength < 2)
        return rc.Error(script, "", handleObj, lco, "Handle_GetHurtHpVal_Real param error,Args is Error ");
    Handle_GetHurtHpVal_Real(script, handleObj, lco, rc, HurtArg(args), PhaseArg(args, 1));
}

// Needs no argument count, as its parameters are already typed. The null test has to come before
// the record is used, because HurtArg answers null for a first argument of the wrong kind.
void Handle_GetHurtHpVal_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, const HurtRef& hurtInfo, ECCalcPhaseType hurtType) {
    if (!hurtInfo)
        return rc.Error(script, "", handleObj, lco, "Handle_GetHurtHpVal_Real param error,Objs is null ");
    rc.Finish(hurtInfo->GetHpHurtVal(hurtType));
}

// The new value sits between the record and the phase, so the phase is at index 2 here but at 1 in
// the getter. Arguments of (record, 50, 2) store 50 for the phase numbered 2.
void Handle_SetHurtHpVal(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t argsLength, LRVSpan args) {
    if (argsLength < 3)
        return rc.Error(script, "", handleObj, lco, "Handle_SetHurtHpVal param error,Args is Error ");
    Handle_SetHurtHpVal_Real(script, handleObj, lco, rc, HurtArg(args), args[1].GetInt(), PhaseArg(args, 2));
}

void Handle_SetHurtHpVal_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, const HurtRef& hurtInfo, int32_t value,
                              ECCalcPhaseType hurtType) {
    if (!hurtInfo)
        return rc.Error(script, "", handleObj, lco, "Handle_SetHurtHpVal_Real param error,hurtInfo is null ");
    hurtInfo->SetHpHurtVal(value, hurtType);
    // Finishes without a value, so a script that wants the old figure has to read it before
    // setting the new one. Handle_SetHurtHpDmgType_Real differs in this and does answer with the
    // old state.
    rc.Finish();
}

void Handle_GetHurtHpDmgType(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    // Here "hurtInfo is null" means that the script passed no argument at all. An argument of the
    // wrong kind gets past this check and is reported by the worker, under the _Real name.
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_GetHurtHpDmgType param error,hurtInfo is null ");
    Handle_GetHurtHpDmgType_Real(script, handleObj, lco, rc, HurtArg(args));
}

void Handle_GetHurtHpDmgType_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                  LScriptExecResult& rc, const HurtRef& hurtInfo) {
    if (!hurtInfo)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetHurtHpDmgType_Real param error,hurtInfo is null ");
    rc.Finish(hurtInfo->DamageType());
}

// The new damage type stays a plain integer all the way to ForceDamageType; unlike the phases, it
// is not cast to its enum on the way.
void Handle_SetHurtHpDmgType(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 2)
        return rc.Error(script, "", handleObj, lco, "Handle_SetHurtHpDmgType param error,hurtInfo is null ");
    Handle_SetHurtHpDmgType_Real(script, handleObj, lco, rc, HurtArg(args), args[1].GetInt());
}

void Handle_SetHurtHpDmgType_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                  LScriptExecResult& rc, const HurtRef& hurtInfo, int32_t dmgType) {
    if (!hurtInfo)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_SetHurtHpDmgType_Real param error,hurtInfo is null ");
    // Must be read before the type is forced, because the script is answered with the type that
    // held until now. If the record has type 1 and the script sets 3, the answer is 1, which the
    // script can keep and set again later. Read afterwards, the old type would be lost.
    const ECDamageType previous = hurtInfo->DamageType();
    hurtInfo->ForceDamageType(dmgType);
    rc.Finish(previous);
}

void Handle_GetHurtHpCleaveAtk(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetHurtHpCleaveAtk param error,hurtInfo is null ");
    Handle_GetHurtHpCleaveAtk_Real(script, handleObj, lco, rc, HurtArg(args));
}

void Handle_GetHurtHpCleaveAtk_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                    LScriptExecResult& rc, const HurtRef& hurtInfo) {
    if (!hurtInfo) {
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetHurtHpCleaveAtk_Real param error,hurtInfo is null ");
    }
    // The script receives the flag itself as its result, so a false here is a proper answer and
    // not a sign of failure; failures go through rc.Error above.
    rc.Finish(hurtInfo->IsCleaveDmg());
}

// Its complaints are those of GetHurtHpCleaveAtk.
void Handle_SetHurtHpCleaveAtk(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 2)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetHurtHpCleaveAtk param error,hurtInfo is null ");
    // The flag is read with GetBool and not as a number, and only once the count check has shown
    // that args[1] exists.
    Handle_SetHurtHpCleaveAtk_Real(script, handleObj, lco, rc, HurtArg(args), args[1].GetBool());
}

void Handle_SetHurtHpCleaveAtk_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                    LScriptExecResult& rc, const HurtRef& hurtInfo, bool bCleave) {
    if (!hurtInfo) {
        // This text carries the getter's name as well, so a report of a null record under that
        // name may come from either reading or setting the flag.
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetHurtHpCleaveAtk_Real param error,hurtInfo is null ");
    }
    hurtInfo->SetIsCleaveDmg(bCleave);
    rc.Finish();
}

void Handle_GetHurtHpHurtObj(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_GetHurtHpHurtObj param error,hurtInfo is null ");
    Handle_GetHurtHpHurtObj_Real(script, handleObj, lco, rc, HurtArg(args));
}

void Handle_GetHurtHpHurtObj_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                  LScriptExecResult& rc, const HurtRef& hurtInfo) {
    if (!hurtInfo)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetHurtHpHurtObj_Real param error,hurtInfo is null ");
    // Only the record is tested for null. Whatever object it gives is handed to the script as it
    // is.
    rc.Finish(hurtInfo->GetHurtObj());
}

// Its complaints are those of GetHurtHpHurtObj.
void Handle_GetHurtHpHurtValue(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_GetHurtHpHurtObj param error,hurtInfo is null ");
    // The phase may be left out here, whereas Handle_GetHurtHpVal insists on it. With the record
    // alone the figure is that of PhaseTypePrepare; with (record, 2) it is that of the phase
    // numbered 2. The count is tested first because args[1] does not exist in the short form.
    const ECCalcPhaseType valueType = argsLength > 1 ? PhaseArg(args, 1) : PhaseTypePrepare;
    Handle_GetHurtHpHurtValue_Real(script, handleObj, lco, rc, HurtArg(args), valueType);
}

void Handle_GetHurtHpHurtValue_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                    LScriptExecResult& rc, const HurtRef& hurtInfo,
                                    ECCalcPhaseType valueType) {
    if (!hurtInfo)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetHurtHpHurtObj_Real param error,hurtInfo is null ");
    // Reads the same figure as Handle_GetHurtHpVal_Real but hands it over as a float, so the two
    // are not interchangeable for a script that cares about the number's type. A float holds every
    // whole number exactly only up to 16777216; beyond that the result may be rounded, as 16777217
    // becomes 16777216.
    rc.Finish(static_cast<float>(hurtInfo->GetHpHurtVal(valueType)));
}

void Handle_GetHurtHpAtkObj(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_GetHurtHpAtkObj param error,hurtInfo is null ");
    Handle_GetHurtHpAtkObj_Real(script, handleObj, lco, rc, HurtArg(args));
}

void Handle_GetHurtHpAtkObj_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                 LScriptExecResult& rc, const HurtRef& hurtInfo) {
    if (!hurtInfo)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetHurtHpAtkObj_Real param error,hurtInfo is null ");
    // Counterpart of Handle_GetHurtHpHurtObj_Real for the attacking side, with the same rule: a
    // missing record is an error, while the object found in it is passed on without a test.
    rc.Finish(hurtInfo->GetAtkObj());
}

}  // namespace Zorlo::LScriptHldBattle
