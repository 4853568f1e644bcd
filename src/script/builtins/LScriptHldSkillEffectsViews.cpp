// Only the view ever hears of these, so a battle that nobody watches passes them by: the same script must
// fight the same battle whether or not it is shown.
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/IBattleClientMgr.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LBaseMotion.h"
#include "math/NumberText.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldSkillEffects.h"

namespace Zorlo::LScriptHldSkill {

namespace {

// The two values that the calls below compare a script's flag with. What another number does
// depends on the call.
constexpr int32_t kFlagOff = 0;
constexpr int32_t kFlagOn = 1;

// Finds the view's object under the key of the logic's object. An empty object throws, while an
// object without a view gives null, which the callers test and report.
std::shared_ptr<IUIBaseObject> ViewOf(IBattleClientMgr& views, const LScriptObject* object) {
    if (!object)
        throw NullError("A signal to the view names no object.");
    return views.GetObjectByKey(object->GetObjectKey());
}

}  // namespace

// Draws or clears the attack line from the source to the target. The source's view is needed for
// any flag; a flag other than 0 or 1, such as 2, changes nothing and the call just finishes.
void Handle_IsActiveTowerAtkLine_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                      LScriptExecResult& rc, int32_t flag,
                                      const std::shared_ptr<LFightObject>& srcObj,
                                      const std::shared_ptr<LFightObject>& targetObj) {
    // Tested before any argument is looked at, so in an unwatched battle even an empty source unit
    // passes without a throw.
    IBattleClientMgr* const views = script.holder().BattleClientShadow();
    if (!views)
        return rc.Finish();
    const std::shared_ptr<IUIBaseObject> source = ViewOf(*views, srcObj.get());
    if (!source)
        return rc.Error(script, "", handleObj, lco, " failed, srcuiObj not exist");

    if (flag == kFlagOff) {
        source->CloseTowerAtkLine();
    } else if (flag == kFlagOn) {
        // Looked up only when the line is switched on, so a script may leave the target empty when
        // it switches the line off.
        const std::shared_ptr<IUIBaseObject> target = ViewOf(*views, targetObj.get());
        if (!target)
            return rc.Error(script, "", handleObj, lco, " failed, targetuiObj not exist");
        source->SetTowerAtkLine(*source, *target);
    }
    rc.Finish();
}

void Handle_IsActiveModelPart(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle failed, args not exist");
    CallWorker(Handle_IsActiveModelPart_Real, script, handleObj, lco, rc, args);
}

// Shows or hides one named part of the unit's model. The unit is the srcObj argument; the handle
// is used only in the error report.
void Handle_IsActiveModelPart_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                   LScriptExecResult& rc, int32_t flag, const ScriptText& partName,
                                   const std::shared_ptr<LFightObject>& srcObj) {
    IBattleClientMgr* const views = script.holder().BattleClientShadow();
    if (!views)
        return rc.Finish();
    const std::shared_ptr<IUIBaseObject> view = ViewOf(*views, srcObj.get());
    if (!view)
        return rc.Error(script, "", handleObj, lco, " failed, uiObj not exist");
    // Only 1 switches the part on. Every other number counts as off, so 2 hides the part, where
    // the attack line would ignore it. A missing name is passed as empty text.
    view->SetModelPart(flag == kFlagOn, *view, partName.value_or(""));
    rc.Finish();
}

// Plays an animation on the handle itself, unlike the two calls above, which take their unit as an
// argument.
void Handle_PlayMotion_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, const ScriptText& statename, float speed, float fade) {
    const LHolder& holder = script.holder();
    IBattleClientMgr* const views = holder.BattleClientShadow();
    // Needs both the holder's wish to display and a view; if either is missing, the call finishes
    // before the handle is looked at.
    if (!holder.NeedUIDisplay() || !views)
        return rc.Finish();
    const std::string_view name = statename.value_or("");
    const std::shared_ptr<IUIBaseObject> view = ViewOf(*views, handleObj);
    if (!view) {
        // The description of the arguments is put together only for the error, so a normal call
        // does not pay for it.
        const std::string argsDesc = ArgsDesc(name, NumberText::General(speed), NumberText::General(fade));
        return rc.Error(script, argsDesc, handleObj, lco, "Handle_PlayMotion_Real failed, uiObj not exist");
    }
    // The view takes the hash of the name and not the text, and wants the speed in front of it,
    // unlike the script's order of name, speed, fade.
    view->PlayAnimation(speed, LBaseMotion::GetHashByAnimationName(name), fade);
    rc.Finish();
}

void Handle_FlashToUiPos(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_FlashToUiPos failed, args is null !");
    CallWorker(Handle_FlashToUiPos_Real, script, handleObj, lco, rc, args);
}

// Asks for no view, so an undefined position is reported in an unwatched battle too.
void Handle_FlashToUiPos_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, const XVector3& pos) {
    if (pos == XVector3::undefined)
        return rc.Error(script, "", handleObj, lco, "Handle_FlashToUiPos_Real failed, pos is undefined !");
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldSkill
