/// The built-ins of the tutorial's trigger scripts. Two have fixed ids; the others are not in the fixed
/// table, and a host that offers them registers them after it, by name (RegisterHot). They reach the guide
/// display, the windows and the scene through GuideHooks.
#pragma once

#include <string_view>

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptWorker.h"

namespace Zorlo::LScriptHldGuide {

BuiltinBindings Bindings();
/// Those without a fixed id, in the order in which the sample registers them.
const BuiltinBindings& HotBindings();
/// Registers the built-in of that name under the next id. False, with the fault logged, for a name that is
/// none of HotBindings or that the registry has already.
bool RegisterHot(std::string_view name);

ScriptHandler Handle_WorldToScreenPoint, Handle_IsSceneObjectActive;

/// The battle has no screen to map to: any position gives (0, 0, 0).
ScriptWorker<const XVector3&> Handle_WorldToScreenPoint_Real;
/// The object's path in the scene.
ScriptWorker<const ScriptText&> Handle_IsSceneObjectActive_Real;

// The display. A flag in brackets in a script's call is optional: a mask defaults to shown, a typewriter to
// on, a dialog's closing mask to inactive. Positions are in centimetres.

ScriptHandler Handle_GuideShowHand, Handle_GuideShowHandReset, Handle_GuideShowHandWithObj,
    Handle_GuideShowHandInPos, Handle_GuideCloseHand, Handle_GuideShowCircle, Handle_GuideCloseCircle,
    Handle_GuideShowDialog, Handle_GuideSetUIVisible, Handle_GuideCloseMask, Handle_GuideCloseBg,
    Handle_GuideCloseDialog, Handle_GuideMoveHandTo, Handle_GuideShowFirstGetCard, Handle_ShowOperationImage,
    Handle_CloseOperationImage;

ScriptWorker<const ScriptText& /*path*/, bool /*showMask*/> Handle_GuideShowHand_Real;
ScriptWorker<> Handle_GuideShowHandReset_Real;
/// Any value: a script object is passed on, anything else as none.
ScriptWorker<const LRV& /*obj*/, bool /*showMask*/> Handle_GuideShowHandWithObj_Real;
ScriptWorker<const XVector3& /*position*/, bool /*showMask*/> Handle_GuideShowHandInPos_Real;
ScriptWorker<> Handle_GuideCloseHand_Real;
ScriptWorker<const ScriptText& /*path*/, bool /*showMask*/, const XVector3& /*offset*/>
    Handle_GuideShowCircle_Real;
ScriptWorker<> Handle_GuideCloseCircle_Real;
/// Puts the argument, or the player's name for "name", in place of {0}, and pauses the game until a script
/// or the interface resumes it.
ScriptWorker<const ScriptText& /*headIcon*/, const ScriptText& /*name*/, const ScriptText& /*format*/,
             const ScriptText& /*argument*/, bool /*typewriter*/>
    Handle_GuideShowDialog_Real;
ScriptWorker<const ScriptText& /*path*/, bool /*visible*/> Handle_GuideSetUIVisible_Real;
ScriptWorker<> Handle_GuideCloseMask_Real, Handle_GuideCloseBg_Real;
ScriptWorker<bool /*maskActive*/> Handle_GuideCloseDialog_Real;
ScriptWorker<const XVector3& /*position*/> Handle_GuideMoveHandTo_Real;
ScriptWorker<LRVSpan> Handle_GuideShowFirstGetCard_Real;
ScriptWorker<const ScriptText& /*imgName*/> Handle_ShowOperationImage_Real;
ScriptWorker<LRVSpan> Handle_CloseOperationImage_Real;

// Windows and their waits. A wait needs a trigger object, which scripts pass as `self`: the windows'
// events reach only the listeners of tutorial triggers.

ScriptHandler Handle_OpenWindow, Handle_CloseWindow, Handle_IsWindowOpen, Handle_GuideClosePanel,
    Handle_wait_open_window, Handle_wait_close_window;

ScriptWorker<int32_t /*winId*/> Handle_OpenWindow_Real, Handle_CloseWindow_Real, Handle_IsWindowOpen_Real;
ScriptWorker<> Handle_GuideClosePanel_Real;
/// Ends the calling tag and starts `openTag` at the script's next pass once the window opens (or closes);
/// at the time-out it starts `timeoutTag` instead, if there is one. A time-out of 0 or less never comes.
ScriptWorker<int32_t /*timeoutMS*/, int32_t /*winId*/, const std::shared_ptr<LScriptObject>& /*triggerObj*/,
             const ScriptText& /*openTag*/, const ScriptText& /*timeoutTag*/>
    Handle_wait_open_window_Real, Handle_wait_close_window_Real;

// The battle and the scene.

ScriptHandler Handle_FindSceneObjectPos, Handle_BuildClickByType, Handle_IsHaveBuild, Handle_SetPauseBattle,
    Handle_GetUnitLevel, Handle_GetUnitStarLv, Handle_GetBirthPlaceCenter, Handle_PlaySound;

/// In centimetres.
ScriptWorker<const ScriptText& /*name*/> Handle_FindSceneObjectPos_Real;
ScriptWorker<LRVSpan> Handle_BuildClickByType_Real;
ScriptWorker<int32_t /*buildingType*/> Handle_IsHaveBuild_Real;
/// Pauses or resumes the game engine, and with it every battle and script.
ScriptWorker<bool /*pause*/> Handle_SetPauseBattle_Real;
/// Answer nothing, which ends the calling tag.
ScriptWorker<int32_t /*unitId*/> Handle_GetUnitLevel_Real;
ScriptWorker<LRVSpan> Handle_GetUnitStarLv_Real;
/// The centre of side A's birth area on the ground, or (0, 0, 0) when the map has none.
ScriptWorker<> Handle_GetBirthPlaceCenter_Real;
ScriptWorker<int32_t /*soundId*/, int32_t /*delayMS*/, int32_t /*volume*/> Handle_PlaySound_Real;

}  // namespace Zorlo::LScriptHldGuide
