/*
 * Plays effects on units, at a point or at the origin of a scope, and removes them again. The
 * field's BattleServerMgr creates each effect with the script's timeout. An effect on a unit has
 * that unit as its source and follows it, while the other two go through EffectAt with the
 * script's owner as the source. The call's result is the effect, which a script can keep and pass
 * to Handle_RemoveEffect before its time is up.
 */
#include <fmt/core.h>

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/IBattleClientMgr.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/targets/LFightScope.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/proto/ProtoEnumName.h"
#include "math/Collision2DTools.h"
#include "script/ILScript.h"
#include "script/LScriptUtils.h"
#include "script/builtins/LScriptHldSkillEffects.h"
#include "script/builtins/ScriptUnits.h"
#include "script/values/XTable.h"

namespace Zorlo::LScriptHldSkill {

namespace {

// What the view of an effect at a point is told besides its yaw.
constexpr float kViewSize = 1;
constexpr int32_t kViewSkillLevel = 1;

// Empty entries of a list are dropped along with the dead, so the loop that uses this filter may
// dereference each unit.
bool IsStanding(const std::shared_ptr<LFightObject>& unit) { return unit && !unit->IsDeath(); }

/// From the owner, on its side, following nobody.
std::shared_ptr<LEffectObject> EffectAt(ILScript& script, LScriptObject* handleObj, int32_t effectId,
                                        const XVector3& point, int32_t timeoutMS) {
    // An LBaseObject is enough here, where a bullet's start asks for an LFightObject.
    const LBaseObject& source = OwnerAs<LBaseObject>(
        handleObj, "An effect at a point comes from its owner, which is no object of the field.");
    return script.holder().BattleServerMgr().CreateEffect(&script, source, effectId, point, timeoutMS,
                                                          source.GetBattleSide(), nullptr);
}

// Serves Handle_PlayEffectOnScope_Real as well, so this text in a log can come from either call.
std::string NoEffect(int32_t effectId) {
    return fmt::format("Handle_PlayEffectOnPos_Real failed for effectId:{}", effectId);
}

/// Only the view turns; the logic's effect keeps no heading.
void ShowTurned(const LHolder& holder, const LEffectObject& effect, int32_t effectId, int32_t skillID,
                int32_t degree) {
    // Null when the battle has no view, and then there is nothing to turn.
    IBattleClientMgr* const views = holder.BattleClientShadow();
    if (!views)
        return;
    // The view's object is found under the same key as the logic's effect, so the effect must have
    // been created first.
    const std::shared_ptr<IUIBaseObject> view = views->GetObjectByKey(effect.GetObjectKey());
    // The cast gives null both for a missing view and for one that is no effect; either way the
    // turn is skipped without a log line.
    if (auto* const effectView = dynamic_cast<IUIEffectObject*>(view.get()))
        effectView->InitOther(effectId, kViewSize, skillID, kViewSkillLevel, degree);
}

}  // namespace

// Plays the effect on each standing unit in turn but returns only the last one made. The first
// failure ends the loop: if the second of three units has no such attach point, the first keeps
// its effect and is the result's source, and the third gets none.
void Handle_PlayEffectOnObj_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                 const std::shared_ptr<XTable<LFightObject>>& targetSelector,
                                 Config::ECAttachId attachIndex, int32_t effectId, int32_t timeoutMS) {
    LHolder& holder = script.holder();
    if (!targetSelector) {
        holder.Logger().LogError("Handle_PlayEffectOnObj_Real failed, targetSelector not exist");
        return rc.Finish();
    }

    std::shared_ptr<LEffectObject> last;
    for (const std::shared_ptr<LFightObject>& unit : targetSelector->Filter(IsStanding)) {
        const XVector3 offset = unit->GetAttachDiffPos(attachIndex);
        // Has to be tested before the offset is turned and added to the position, because the sum
        // would no longer equal UNDEFINE_POS and would pass for a real place.
        if (offset == MathX::UNDEFINE_POS) {
            holder.Logger().LogError("Handle_PlayEffectOnObj_Real failed!attachIndex:" +
                                     ProtoEnumName(attachIndex));
            break;
        }
        // Unlike a bullet's start, the offset turns only in steps of 45 degrees.
        const float yaw = Collision2DTools::EngineDegreeTo2DDirectAngle(unit->GetAngle().engineDegree());
        const XVector3 position = unit->GetPosition() + TurnByYaw(offset, yaw);
        // The unit is passed twice, as the source of the effect and as the one it follows.
        auto effect = holder.BattleServerMgr().CreateEffect(&script, *unit, effectId, position, timeoutMS,
                                                            unit->GetBattleSide(), unit.get());
        if (!effect) {
            holder.Logger().LogError(
                fmt::format("Handle_PlayEffectOnObj_Real failed for effectId:{}", effectId));
            break;
        }
        last = std::move(effect);
    }
    // Effects made before a failure still count, so the call can return one even after an error
    // was logged. With no effect at all, as for an empty list, it finishes without a value.
    if (last)
        return rc.Finish(last);
    rc.Finish();
}

void Handle_PlayEffectOnPos(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    // These are counts of arguments, not indexes: the timeout is args[2] and needs three
    // arguments.
    constexpr int32_t kWithTimeout = 3;
    constexpr int32_t kWithView = 5;
    const XVector3 effectPos = args[0].GetVector3();
    const int32_t effectId = args[1].GetInt();
    const int32_t timeoutMS = argsLength >= kWithTimeout ? args[2].GetInt() : 0;
    // The skill and the yaw come as a pair, or not at all.
    const int32_t skillID = argsLength >= kWithView ? args[3].GetInt() : 0;
    // With four arguments the fourth is ignored: 4 is below kWithView, so both skill and yaw stay
    // 0.
    const int32_t degree = argsLength >= kWithView ? args[4].GetInt() : 0;
    Handle_PlayEffectOnPos_Real(script, handleObj, lco, rc, effectPos, effectId, timeoutMS, skillID, degree);
}

void Handle_PlayEffectOnPos_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                 LScriptExecResult& rc, const XVector3& effectPos, int32_t effectId,
                                 int32_t timeoutMS, int32_t skillID, int32_t degree) {
    // Refused before anything is created, so no effect is left in the field at a place that does
    // not exist.
    if (effectPos == MathX::UNDEFINE_POS) {
        return rc.Error(
            script, "", handleObj, lco,
            "Handle_PlayEffectOnPos_Real failed, effectPos not exist,effectPos:" + effectPos.ToString());
    }
    const std::shared_ptr<LEffectObject> effect = EffectAt(script, handleObj, effectId, effectPos, timeoutMS);
    if (!effect)
        return rc.Error(script, "", handleObj, lco, NoEffect(effectId));
    // Comes after the null check because it reads the effect's key. Whatever the view does with
    // it, the result of the call is the same.
    ShowTurned(script.holder(), *effect, effectId, skillID, degree);
    rc.Finish(effect);
}

// The timeout is required here, whereas Handle_PlayEffectOnPos falls back to 0 without it.
void Handle_PlayEffectOnScope(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 3)
        return rc.Error(script, "", handleObj, lco, "Handle_FindUnitListByArmyType failed, args not exist");
    std::shared_ptr<LFightScope> scope;
    // Reading can succeed and still yield an empty scope, so both are tested.
    if (!LScriptUtils::TryGetArg<LFightScope>(script.holder(), args, 0, argsLength, scope) || !scope)
        return rc.Error(script, "", handleObj, lco, "Handle_FindEnemy param error:" + args[0].ToString());
    Handle_PlayEffectOnScope_Real(script, handleObj, lco, rc, scope, args[1].GetInt(), args[2].GetInt());
}

void Handle_PlayEffectOnScope_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                   LScriptExecResult& rc, const std::shared_ptr<LFightScope>& scope,
                                   int32_t effectId, int32_t timeoutMS) {
    if (!scope)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_PlayEffectOnScopeCenter_Real failed, scope is null !");
    // The point is read once and the effect follows nobody, so it does not move along if the scope
    // changes later. ShowTurned is not called, as a scope's effect has no yaw from the script.
    const auto effect = EffectAt(script, handleObj, effectId, scope->GetOriginalPoint(), timeoutMS);
    if (!effect)
        return rc.Error(script, "", handleObj, lco, NoEffect(effectId));
    rc.Finish(effect);
}

void Handle_RemoveEffect(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_RemoveEffect failed, args is null");
    Handle_RemoveEffect_Real(script, handleObj, lco, rc, ReadOrNull<LEffectObject>(args[0]));
}

// Removes the effect by its key among the objects of type UtEffect, and finishes the call whether
// or not there was one to remove.
void Handle_RemoveEffect_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, const std::shared_ptr<LEffectObject>& effect) {
    // A script's shared pointer keeps the object in memory after the field has destroyed it, so a
    // test for null alone would miss an effect whose time has run out.
    if (!effect || effect->IsDestroyed()) {
        // Scripts remove their effects without asking whether the time is up, so this leaves only the text.
        rc.Error(script, "", handleObj, lco, "Handle_RemoveEffect_Real failed, effect not exist");
        return rc.Finish();
    }
    script.holder().BattleServerMgr().RemoveObject(Config::UtEffect, effect->GetObjectKey());
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldSkill
