/// The built-ins of the tutorial's trigger scripts. Two have fixed ids; the others are not in the fixed
/// table, and a host that offers them registers them after it, by name (RegisterHot). They reach the guide
/// display, the windows and the scene through GuideHooks.
#pragma once

#include <string_view>

#include "script/builtins/BuiltinBinding.h"

namespace Zorlo::LScriptHldGuide {

/// Where the table of built-ins finds this library's.
inline constexpr BuiltinLibrary kLibrary = BuiltinLibrary::Guide;

/// Registers the built-in of that name under the next id. False, with the fault logged, for a name that is
/// none of HotBuiltinBindings or that the registry has already.
bool RegisterHot(std::string_view name);

/// The battle has no screen to map to: any position gives (0, 0, 0).
ZORLO_BUILTIN(203, WorldToScreenPoint, Void, none, (const XVector3& pos));
/// The object's path in the scene.
ZORLO_BUILTIN(204, IsSceneObjectActive, Void, none, (const ScriptText& path));

// The display. A flag in brackets in a script's call is optional: a mask defaults to shown, a typewriter to
// on, a dialog's closing mask to inactive. Positions are in centimetres.

ZORLO_BUILTIN_OWN(hot, GuideShowHand, Void, none, (const ScriptText& path, bool showMask = true));
ZORLO_BUILTIN(hot, GuideShowHandReset, Void, none, ());
/// Any value: a script object is passed on, anything else as none.
ZORLO_BUILTIN_OWN(hot, GuideShowHandWithObj, Void, none, (const LRV& obj, bool showMask = true));
ZORLO_BUILTIN_OWN(hot, GuideShowHandInPos, Void, none, (const XVector3& position, bool showMask = true));
ZORLO_BUILTIN(hot, GuideCloseHand, Void, none, ());
ZORLO_BUILTIN_OWN(hot, GuideShowCircle, Void, none,
                  (const ScriptText& path, bool showMask, const XVector3& offset));
ZORLO_BUILTIN(hot, GuideCloseCircle, Void, none, ());
/// Puts the argument, or the player's name for "name", in place of {0}, and pauses the game until a script
/// or the interface resumes it.
ZORLO_BUILTIN(hot, GuideShowDialog, Void, none,
              (const ScriptText& headIcon, const ScriptText& name, const ScriptText& format,
               const ScriptText& argument, bool typewriter = true));
ZORLO_BUILTIN(hot, GuideSetUIVisible, Void, none, (const ScriptText& path, bool visible));
ZORLO_BUILTIN(hot, GuideCloseMask, Void, none, ());
ZORLO_BUILTIN(hot, GuideCloseBg, Void, none, ());
ZORLO_BUILTIN(hot, GuideCloseDialog, Void, none, (bool maskActive = false));
ZORLO_BUILTIN(hot, GuideMoveHandTo, Void, none, (const XVector3& position));
ZORLO_BUILTIN(hot, GuideShowFirstGetCard, Void, none, (LRVSpan args));
ZORLO_BUILTIN(hot, ShowOperationImage, Void, none, (const ScriptText& imgName));
ZORLO_BUILTIN(hot, CloseOperationImage, Void, none, (LRVSpan args));

// Windows and their waits. A wait needs a trigger object, which scripts pass as `self`: the windows'
// events reach only the listeners of tutorial triggers.

ZORLO_BUILTIN(hot, OpenWindow, Void, none, (int32_t winId));
ZORLO_BUILTIN(hot, CloseWindow, Void, none, (int32_t winId));
ZORLO_BUILTIN(hot, IsWindowOpen, Void, none, (int32_t winId));
ZORLO_BUILTIN(hot, GuideClosePanel, Void, none, ());
/// Ends the calling tag and starts `openTag` at the script's next pass once the window opens (or closes);
/// at the time-out it starts `timeoutTag` instead, if there is one. A time-out of 0 or less never comes.
ZORLO_BUILTIN_OWN(hot, wait_open_window, IEnumerator, taskWait,
                  (int32_t timeoutMS, int32_t winId, const std::shared_ptr<LScriptObject>& triggerObj,
                   const ScriptText& openTag, const ScriptText& timeoutTag));
ZORLO_BUILTIN_OWN(hot, wait_close_window, IEnumerator, taskWait,
                  (int32_t timeoutMS, int32_t winId, const std::shared_ptr<LScriptObject>& triggerObj,
                   const ScriptText& openTag, const ScriptText& timeoutTag));

// The battle and the scene.

/// In centimetres.
ZORLO_BUILTIN(hot, FindSceneObjectPos, Void, none, (const ScriptText& name));
ZORLO_BUILTIN(hot, BuildClickByType, Void, none, (LRVSpan args));
ZORLO_BUILTIN(hot, IsHaveBuild, Void, none, (int32_t buildingType));
/// Pauses or resumes the game engine, and with it every battle and script.
ZORLO_BUILTIN(hot, SetPauseBattle, Void, none, (bool pause));
/// Answer nothing, which ends the calling tag.
ZORLO_BUILTIN(hot, GetUnitLevel, Void, none, (int32_t unitId));
ZORLO_BUILTIN(hot, GetUnitStarLv, Void, none, (LRVSpan args));
/// The centre of side A's birth area on the ground, or (0, 0, 0) when the map has none.
ZORLO_BUILTIN(hot, GetBirthPlaceCenter, Void, none, ());
ZORLO_BUILTIN(hot, PlaySound, Void, none, (int32_t soundId, int32_t delayMS, int32_t volume));

}  // namespace Zorlo::LScriptHldGuide
