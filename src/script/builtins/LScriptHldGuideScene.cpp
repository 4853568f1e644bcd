// The battle, the scene and sounds, as the tutorial reaches them.
#include "battle/flow/LBattleSide.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/layout/MapData.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldGuide.h"
#include "script/builtins/LScriptHldGuideHooks.h"

namespace Zorlo::LScriptHldGuide {

namespace {

// Script delays come in whole milliseconds, while the sound hook takes seconds as a float, so 1500
// becomes about 1.5.
constexpr float kSecondsPerMS = 0.001F;

}  // namespace

// An absent name is looked up as the empty text, and the error message shows it the same way.
void Handle_FindSceneObjectPos_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                    LScriptExecResult& rc, const ScriptText& name) {
    const std::optional<Float3> position = GuideHooks::Current().FindSceneObjectPos(name.value_or(""));
    // A name without a position ends in Error and returns, so that the empty optional is never
    // dereferenced below.
    if (!position)
        return rc.Error(script, "", handleObj, lco,
                        "FindSceneObjectPos null:" + std::string(name.value_or("")));
    rc.Finish(XVector3::CreateXVector3(*position));
}

void Handle_BuildClickByType_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, LRVSpan) {
    rc.Finish();
}

void Handle_IsHaveBuild_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                             int32_t /*buildingType*/) {
    rc.Finish();
}

void Handle_SetPauseBattle_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, bool pause) {
    XInterface::GameEngine().SetPause(pause);
    rc.Finish();
}

void Handle_GetUnitLevel_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult&,
                              int32_t /*unitId*/) {}

void Handle_GetUnitStarLv_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult&, LRVSpan) {}

void Handle_GetBirthPlaceCenter_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    // The scope comes from the current map of this script's own battle, and the side is fixed to
    // ASide, whichever side the owner is on.
    const MapScopeData* const scope = script.holder().MapDataMgr().GetCurMapData().GetMapScopeData(
        MapScopeData::TYPE_BIRTH, LBattleSide::ASide, MapData::kAnyIndex);
    // A missing scope, or a rectangle with fewer than two entries, answers the zero vector and
    // raises no error. A caller can't tell that from a real place at the origin.
    if (!scope || scope->m_rect.size() < 2)
        return rc.Finish(XVector3::zero);
    // The first two entries are taken as x and z on the ground, with a height of 0: a rectangle
    // that starts 1200, 800 gives (1200, 0, 800).
    rc.Finish(XVector3(scope->m_rect[0], 0, scope->m_rect[1]));
}

void Handle_PlaySound_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, int32_t soundId,
                           int32_t delayMS, int32_t /*volume*/) {
    // A delay of 250 reaches the hook as about 0.25 seconds.
    GuideHooks::Current().PlaySound(soundId, static_cast<float>(delayMS) * kSecondsPerMS);
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldGuide
