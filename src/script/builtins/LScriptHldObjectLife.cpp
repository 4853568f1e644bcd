/*
 * Answers script calls about a unit's death, what its states permit and whether it can be hit, and
 * lets a script end its life or switch its AI start. Each handler casts the handle to the type it
 * needs and ends a good call with rc.Finish; a failed cast goes to rc.Error, except in the bullet
 * check. Handlers that take the raw argument span hand over to a typed worker, which casts the
 * handle again and so can also be called directly.
 */
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LStateCan.h"
#include "battle/units/skills/LFightSkill.h"
#include "script/builtins/LScriptHldObject.h"

namespace Zorlo::LScriptHldObject {

namespace {

/// What CanBeAttack passes as the hurt index when the script names none. Scripts count from 1.
constexpr int32_t kFirstHurt = 1;

}  // namespace

// Needs only an LBaseObject, where the rest of these handlers ask for an LFightObject.
void Handle_IsDeath_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                         LScriptExecResult& rc) {
    const LBaseObject* const owner = As<LBaseObject>(handleObj);
    if (!owner)
        return rc.Error(script, "null", handleObj, lco, "Handle_IsDeath_Real failed, handleObj not exist");
    rc.Finish(owner->IsDeath());
}

// A handle that is no fight object answers false instead of an error; the && keeps the null owner
// from being used.
void Handle_WillDeathByBullet_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    rc.Finish(owner && owner->WillDeathByBullet());
}

void Handle_DoDeath_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                         LScriptExecResult& rc) {
    LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "null", handleObj, lco, "Handle_DoDeath failed, handleObj null == exist");
    owner->DoDeath(true);
    rc.Finish();
}

void Handle_CheckStateCan(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                          int32_t argsLength, LRVSpan args) {
    // CallWorker is reached only with at least one argument to unpack.
    if (argsLength < 1)
        return rc.Error(script, "null", handleObj, lco, "Handle_CheckStateCan failed, args not exist");
    CallWorker(Handle_CheckStateCan_Real, script, handleObj, lco, rc, args);
}

void Handle_CheckStateCan_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, LStateCan canbe) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner) {
        return rc.Error(script, EnumName(canbe), handleObj, lco,
                        "Handle_CheckStateCan_Real failed, handleObj not exist");
    }
    rc.Finish(owner->StateCan(canbe));
}

// Stored logs have the unpacker's complaint in the words of CheckStateCan.
void Handle_CanBeAttack(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        int32_t argsLength, LRVSpan args) {
    // Tested before any argument is read, so a bad owner is reported ahead of a bad attacker or
    // skill.
    if (!As<LFightObject>(handleObj))
        return rc.Error(script, "", handleObj, lco, "Handle_CheckStateCan failed, handleObj not exist");
    // The attacker first: without one the skill is not read, nor logged when it is no number.
    const UnitRef fromObj = args[1].GetValue<LFightObject>();
    const int32_t skillId = args[0].GetInt();
    // Only the third argument is optional. With two arguments the hurt index is 1, the same as a
    // script that writes 1 itself.
    const int32_t hurtIndex = argsLength > 2 ? args[2].GetInt() : kFirstHurt;
    Handle_CanBeAttack_Real(script, handleObj, lco, rc, skillId, fromObj, hurtIndex);
}

void Handle_CanBeAttack_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, int32_t skillId, const UnitRef& fromObj,
                             int32_t hurtIndex) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "Handle_CanBeAttack_Real failed, handleObj not exist");
    LFightObject& attacker = Present(fromObj, "CanBeAttack has no attacker.");
    // The skill is looked up on the attacker, not on the owner that would be hit. The local
    // shared_ptr holds it while CanBeAttack works with the raw pointer.
    const std::shared_ptr<LFightSkill> skill = attacker.GetFightSkillById(skillId);
    // From the scripts' count to a count from 0: hurt 1, or none given, is passed as 0, and hurt 3
    // as 2.
    rc.Finish(owner->CanBeAttack(&attacker, skill.get(), hurtIndex - kFirstHurt));
}

// The argument count is not looked at here; the span goes to CallWorker as it came.
void Handle_SetCanStartAI(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                          int32_t, LRVSpan args) {
    if (!As<LFightObject>(handleObj))
        return rc.Error(script, "", handleObj, lco, "Handle_SetCanStartAI failed, handleObj not exist");
    CallWorker(Handle_SetCanStartAI_Real, script, handleObj, lco, rc, args);
}

void Handle_SetCanStartAI_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, bool isCanStart) {
    LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "Handle_SetCanStartAI failed, handleObj not exist");
    owner->SetCanStartAI(isCanStart);
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldObject
