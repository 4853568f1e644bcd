/*
 * Passes a script's orders about AI, pursuit and casts to the unit that owns the script, and
 * finishes the call with the unit's answer. The handlers that read loose arguments check them and
 * then call the worker of the same name ending in _Real, which tests its target again because it
 * can also be called directly. A refused argument ends in rc.Error and a return, before any order
 * reaches the unit. The owner is found through As where the worker writes its own message, and
 * through OwnerAs where the shared complaint will do.
 */
#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LFightSkillItem.h"
#include "battle/units/targets/LSelector.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/LScriptUtils.h"
#include "script/builtins/LScriptHldBattle.h"

namespace Zorlo::LScriptHldBattle {

namespace {

/// A pursuit follows one unit: a longer list gives way to one of its first unit alone. Null for none.
std::shared_ptr<LSelector> FirstOnly(const UnitTable& selector) {
    // This test comes first because the lines below take the first unit without looking for one.
    if (!HasUnits(selector))
        return nullptr;
    // A table of one unit is passed on as it is. From a table of three, the first unit goes into a
    // new table, so the script's own list keeps all three.
    if (selector->GetSize() == 1)
        return std::make_shared<LSelector>(selector);
    return std::make_shared<LSelector>(std::make_shared<XTable<LFightObject>>(selector->GetFirst()));
}

// A null table gives a null unit, so the callers need one test for both a missing table and a
// missing unit.
UnitRef FirstOf(const UnitTable& target) { return target ? target->GetFirst() : nullptr; }

}  // namespace

void Handle_StartAI_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                         LScriptExecResult& rc) {
    LFightObject* const owner = As<LFightObject>(handleObj);
    // As gives null for an owner that is no unit, and the script then gets an error instead of a
    // started AI.
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "Handle_StartAI_Real failed, handleObj not exist ");
    owner->StartAI();
    rc.Finish();
}

void Handle_StopAI_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc) {
    LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "Handle_StartAI failed, handleObj not exist ");
    owner->StopAI();
    rc.Finish();
}

void Handle_SetAITarget_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const UnitRef& target) {
    LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "Handle_StartAI failed, handleObj not exist ");
    // A null target is no error here: it goes on to the unit as a null pointer.
    owner->SetAITarget(target.get());
    rc.Finish();
}

void Handle_ApplyPursue(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        int32_t, LRVSpan args) {
    const UnitTable selector = args[0].GetValue<XTable<LFightObject>>();
    // The worker would refuse an empty table too; testing here as well lets the message name the
    // handler that was called.
    if (!HasUnits(selector))
        return rc.Error(script, "", handleObj, lco, "Handle_ApplyPursue,targetSelector not found");
    Handle_ApplyPursue_Real(script, handleObj, lco, rc, selector);
}

void Handle_ApplyPursue_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const UnitTable& selector) {
    const std::shared_ptr<LSelector> target = FirstOnly(selector);
    // The target is tested before the owner, so a call that lacks both complains of the target.
    if (!target)
        return rc.Error(script, "", handleObj, lco, "Handle_ApplyPursue_Real,targetSelector not found");
    // ApplyPursue gets a bare pointer, and the local shared pointer keeps the selector alive until
    // it has returned. Its answer becomes the result of the script's call.
    rc.Finish(OwnerAs<LFightObject>(handleObj, kNoUnitOwner).ApplyPursue(target.get()));
}

void Handle_ChangePursueTarget_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                    LScriptExecResult& rc, const UnitTable& selector) {
    // Narrowed just as for ApplyPursue, so a changed pursuit follows one unit too.
    const std::shared_ptr<LSelector> target = FirstOnly(selector);
    if (!target)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_ChangePursueTarget_Real,targetSelector not found");
    rc.Finish(OwnerAs<LFightObject>(handleObj, kNoUnitOwner).ChangePursueTarget(target.get()));
}

void Handle_GetNextPursueSkillId_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                      LScriptExecResult& rc) {
    LFightObject* const owner = As<LFightObject>(handleObj);
    // The complaint carries the owner's text and goes to the battle's log as well as into the
    // script's error.
    if (!owner) {
        const std::string complaint = "GetNextPursueSkillId error:" + TextOf(handleObj);
        script.holder().Logger().LogError(complaint);
        return rc.Error(script, "", handleObj, lco, complaint);
    }
    rc.Finish(owner->GetNextPursueSkillId());
}

void Handle_IsPursuing_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc) {
    rc.Finish(OwnerAs<LFightObject>(handleObj, kNoUnitOwner).IsPursuing());
}

void Handle_ApplySkill(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                       int32_t argsLength, LRVSpan args) {
    int32_t skillId = 0;
    // Negative ids are refused here but 0 passes, and ApplySkill on the unit decides about it.
    // GetCurSkillItemKey is stricter and refuses 0 too.
    if (!LScriptUtils::TryGetArg_Int(script.holder(), args, 0, argsLength, skillId) || skillId < 0)
        return rc.Error(script, "", handleObj, lco, fmt::format("skillId not found:{}", skillId));
    UnitTable target;
    if (!LScriptUtils::TryGetArg<XTable<LFightObject>>(script.holder(), args, 1, argsLength, target))
        return rc.Error(script, "", handleObj, lco, "targetSelector not found");
    Handle_ApplySkill_Real(script, handleObj, lco, rc, skillId, target);
}

void Handle_ApplySkill_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, int32_t skillId, const UnitTable& target) {
    const UnitRef unit = FirstOf(target);
    if (!unit)
        return rc.Error(script, "", handleObj, lco, "Handle_ApplySkill_Real not found");
    // The unit pointer stays good during the cast because the local reference holds the unit. The
    // script goes along as the cast's third argument.
    rc.Finish(OwnerAs<LFightObject>(handleObj, kNoUnitOwner).ApplySkill(skillId, unit.get(), &script));
}

void Handle_ApplySkillByIndex(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    int32_t skillIndex = 0;
    if (!LScriptUtils::TryGetArg_Int(script.holder(), args, 0, argsLength, skillIndex))
        return rc.Error(script, "", handleObj, lco, "skillIndex not found");
    UnitTable target;
    if (!LScriptUtils::TryGetArg<XTable<LFightObject>>(script.holder(), args, 1, argsLength, target))
        return rc.Error(script, "", handleObj, lco, "targetSelector not found");
    // The number becomes an enumerator without a look at its range; the worker refuses an index
    // for which the unit gives no positive skill id.
    Handle_ApplySkillByIndex_Real(script, handleObj, lco, rc, static_cast<LSkillIndex>(skillIndex), target);
}

void Handle_ApplySkillByIndex_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                   LScriptExecResult& rc, LSkillIndex skillIndex, const UnitTable& target) {
    const UnitRef unit = FirstOf(target);
    // Asked before the owner is resolved, so without a target the skill index is never looked up.
    if (!unit)
        return rc.Error(script, "", handleObj, lco, "Handle_ApplySkillByIndex_Real selector is null!");
    LFightObject& owner = OwnerAs<LFightObject>(handleObj, kNoUnitOwner);
    const int32_t skillId = owner.GetSkillIdByIndex(skillIndex);
    // An id of 0 or below counts as no skill at this index. The message names the index, since the
    // id would tell the reader nothing.
    if (skillId <= 0) {
        return rc.Error(script, "", handleObj, lco,
                        "Handle_ApplySkillByIndex_Real skill not found by index:" + EnumName(skillIndex));
    }
    rc.Finish(owner.ApplySkill(skillId, unit.get(), &script));
}

void Handle_GetCurSkillItemKey(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    // A missing id reads as 0, and is refused with the rest.
    int32_t skillId = 0;
    LScriptUtils::TryGetArg_Int(script.holder(), args, 0, argsLength, skillId);
    if (skillId <= 0)
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_GetCurSkillItemKey skillId not found{}", skillId));
    Handle_GetCurSkillItemKey_Real(script, handleObj, lco, rc, skillId);
}

// An unknown id stands for the first skill, as it does wherever a unit looks its skills up.
void Handle_GetCurSkillItemKey_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                                    int32_t skillId) {
    // The shared pointer holds the skill while its current item is read.
    const std::shared_ptr<LFightSkill> skill =
        OwnerAs<LFightObject>(handleObj, kNoUnitOwner).GetSkillById(skillId);
    // A missing skill and a skill without a current item both end as key 0, so the script can't
    // tell them apart. A key of 7 goes out as 7.0.
    const std::shared_ptr<LFightSkillItem> item = skill ? skill->GetCurrSkillItem() : nullptr;
    // Stored scripts got the key as a float.
    rc.Finish(static_cast<float>(item ? item->GetSkillItemKey() : 0));
}

void Handle_CheckTargetPosX_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    // An owner that is no unit is treated like one without an army: the case is logged and the
    // script goes on with true, not with an error.
    if (!owner || !owner->GetArmyObject()) {
        XLog::LogError("Handle_CheckTargetPosX_Real");
        return rc.Finish(true);
    }
    // The comparison is exact, with no tolerance: a lane at 2 and a unit at 2.5 give false. Only x
    // counts, and the other coordinates are not read.
    rc.Finish(owner->GetArmyObject()->GetTargetPosX() == owner->GetPosition().x);
}

void Handle_GetSight(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult&, int32_t, LRVSpan) {}

}  // namespace Zorlo::LScriptHldBattle
