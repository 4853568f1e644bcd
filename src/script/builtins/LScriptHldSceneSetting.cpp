// What scripts ask about the battle's setting, and the base states that they give units.
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/LFightObject.h"
#include "config/PBData.h"
#include "pathfinding/PathNodeState.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldScene.h"

namespace Zorlo::LScriptHldScene {

namespace {

// The answers of IsInEmBattle.
constexpr int32_t kLayingOut = 1;
// Stands for every location other than PrepareBattle, not just for a battle that is running.
constexpr int32_t kNotLayingOut = 2;

}  // namespace

void Handle_SetObjBaseState_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                 LScriptExecResult& rc, const std::shared_ptr<LFightObject>& fightObj,
                                 LBaseState baseState) {
    if (!fightObj) {
        // There is no unit to describe, so its place in the arguments stays empty and only the
        // state's name is given.
        return rc.Error(script, ArgsDesc("", EnumName(baseState)), handleObj, lco,
                        "Handle_SetObjBaseState_Real, fightObj not found for fightObj:");
    }
    // Set without a look at the unit's current state or whether it is alive, unlike in Deploy,
    // which skips the dead.
    fightObj->UpdateBaseState(baseState);
    rc.Finish();
}

void Handle_FlatDistance_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                              const XVector3& fromPos, const XVector3& targetPos) {
    rc.Finish(MathX::FlatDistance(fromPos, targetPos));
}

void Handle_GetSelfBattleSide_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    rc.Finish(script.holder().StageInfo().GetRoleSide());
}

void Handle_IsInEmBattle_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    // Tests for this one location, whereas the deploy check in CreateMonster takes every location
    // ordered before InBattle.
    const bool layingOut = script.holder().Root().location() == PlayerState::PrepareBattle;
    rc.Finish(layingOut ? kLayingOut : kNotLayingOut);
}

void Handle_ReviseBirthPosition(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    constexpr int32_t kArgCount = 4;
    // The count must match exactly: 3 and 5 arguments both end as an error.
    if (argsLength != kArgCount)
        return rc.Error(script, "", handleObj, lco, "ReviseBirthPosition args length error");
    // CallWorker is handed the arguments without argsLength, so the count has to be settled before
    // this.
    CallWorker(Handle_ReviseBirthPosition_Real, script, handleObj, lco, rc, args);
}

void Handle_ReviseBirthPosition_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                     int32_t unitId, int32_t /*level*/, LBattleSide battleSide,
                                     const XVector3& pos) {
    const auto& cfgUnit = Config::PBData::UnitDic().TryGetValue(unitId);
    if (!cfgUnit)
        return;
    // The revision writes its result into the vector it is given, and pos is const, so it works on
    // a copy, which then becomes the answer.
    XVector3 revised = pos;
    LBattleUtils::ReviseBirthPosition(cfgUnit.get(), battleSide, revised, PathNodeState::UNDEFINED);
    rc.Finish(revised);
}

}  // namespace Zorlo::LScriptHldScene
