/// The built-ins with which AI and stage scripts move the unit that owns the call: whether it moves, the key
/// of a way to a point, a walk along such a way toward a unit, a flight while the script waits, and a stop.
/// The unit's movement hub does the work. An owner that is not a fight object counts as none.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptWorker.h"

namespace Zorlo {
class LFightObject;
}

namespace Zorlo::LScriptHldPathFinding {

BuiltinBindings Bindings();

ScriptHandler Handle_IsMoving, Handle_FlyTo, Handle_GetPathTo, Handle_MoveWithPath,
    Handle_MoveWithPathTargetPos, Handle_StopActiveMove;

ScriptWorker<> Handle_IsMoving_Real;
/// The target, the flight's time in ms and the distance in cm at which it may stop. The calling tag waits
/// that long, however the flight goes, and the flight starts in the same call.
ScriptWorker<const XVector3&, int32_t, int32_t> Handle_FlyTo_Real;
/// The target and a search limit (unused). The key is 0 when the unit stands on the target already, else
/// its path mover's.
ScriptWorker<const XVector3&, int32_t> Handle_GetPathTo_Real;
/// The path's key, the unit to walk toward and the distance in cm at which it may stop. True when the walk
/// started: the first refuses one that is near enough already, and the second does not.
ScriptWorker<int32_t, const std::shared_ptr<LFightObject>&, int32_t> Handle_MoveWithPath_Real,
    Handle_MoveWithPathTargetPos_Real;
/// Then it idles, if it may.
ScriptWorker<> Handle_StopActiveMove_Real;

}  // namespace Zorlo::LScriptHldPathFinding
