/*
 * Works out points on the field for scripts and sends display events for a camera shake and a
 * range circle. The point functions finish with the computed position. The display functions fill
 * an event and send it through the script's holder, but only if that holder wants a UI. Without
 * one they still finish normally, so a script carries on the same way in a battle nobody watches.
 */
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/random/LRandom.h"
#include "battle/units/objects/LBaseObject.h"
#include "battle/units/targets/LFightScope.h"
#include "engine/base/Errors.h"
#include "math/XDefine.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldBattle.h"
#include "script/builtins/LScriptHldUtil.h"

namespace Zorlo::LScriptHldBattle {

namespace {

constexpr int32_t kShakeArgs = 4;

}  // namespace

void Handle_GetPointInFrontOfMe_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                                     int32_t distance) {
    const LBaseObject& owner = OwnerAs<LBaseObject>(handleObj, "Only an object on the field has a front: {}");
    // Normalising keeps the heading's own length out of the result, so distance alone decides how
    // far away the point lies. A negative distance gives a point behind the owner.
    rc.Finish(owner.GetPosition() + owner.HeadingVector().normalized() * distance);
}

void Handle_GetRandomPointAroundMe_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                        const XVector3& inPoint, int32_t range) {
    // Draws from the generator held by the battle core and not from one made here, so each call
    // takes its turn in that generator's sequence.
    rc.Finish(LScriptHldUtil::RandomPointAround(script.holder().Core().Random(), inPoint, range));
}

void Handle_ShakeCamera(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        int32_t argsLength, LRVSpan args) {
    if (argsLength != kShakeArgs)
        return rc.Error(script, "", handleObj, lco, "Handle_ShakeCamera param error,param must 2 ");
    // CallWorker is not given the count, which is why it is checked beforehand. The script's
    // arguments are type, width, time and count, in the order of the worker's parameters.
    CallWorker(Handle_ShakeCamera_Real, script, handleObj, lco, rc, args);
}

void Handle_ShakeCamera_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                             int32_t type, int32_t width, int32_t time, int32_t count) {
    if (!script.holder().NeedUIDisplay())
        return rc.Finish();
    const auto shake = std::make_shared<GameEventArgs>(ColdEventId::ShakeCamera, type);
    shake->SetParam1(width);
    shake->SetParam2(time);
    shake->SetParam3(count);
    script.holder().SendEvent(shake);
    rc.Finish();
}

void Handle_ShowCircleEffectiveRange_Real(ILScript& script, LScriptObject*, ILScriptLco*,
                                          LScriptExecResult& rc, LBattleSide battleSide,
                                          const ScopeRef& scope, const XVector3& hitPos, float time) {
    // Checked in every battle, so that a script ends here whether it is shown or not.
    const LFightScope& area = Present(scope, "There is no scope to show.");
    if (!script.holder().NeedUIDisplay())
        return rc.Finish();
    const auto range = std::make_shared<BattleEventArgs_ShowCircleEffectiveRange>();
    range->m_battleSide = battleSide;
    // Turns a radius in centimetres into a diameter in metres. If a metre has 100 units, a radius
    // of 250 gives 2.5 * 2 = 5. Both sides are made float before dividing, as whole-number
    // division would cut 2.5 down to 2.
    range->m_scale =
        static_cast<float>(area.GetRadius()) / static_cast<float>(XDefine::UNIT_CM_PER_METRE) * 2;
    range->m_hitPos = hitPos;
    range->m_time = time;
    script.holder().SendEvent(range);
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldBattle
