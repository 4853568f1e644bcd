/// The built-ins with which AI and stage scripts move the unit that owns the call: whether it moves, the key
/// of a way to a point, a walk along such a way toward a unit, a flight while the script waits, and a stop.
/// The unit's movement hub does the work. An owner that is not a fight object counts as none.
#pragma once

#include "script/builtins/BuiltinBinding.h"

namespace Zorlo {
class LFightObject;
}

namespace Zorlo::LScriptHldPathFinding {

/// Where the table of built-ins finds this library's.
inline constexpr BuiltinLibrary kLibrary = BuiltinLibrary::PathFinding;

ZORLO_BUILTIN(57, IsMoving, Bool, none, ());
/// The target, the flight's time in ms and the distance in cm at which it may stop. The calling tag waits
/// that long, however the flight goes, and the flight starts in the same call.
ZORLO_BUILTIN_CHECKED(58, FlyTo, Void, none, 2,
                      (const XVector3& targetPos, int32_t moveTime, int32_t minDistance));
/// The target and a search limit (unused). The key is 0 when the unit stands on the target already, else
/// its path mover's.
ZORLO_BUILTIN_CHECKED(59, GetPathTo, Int, none, 1, (const XVector3& targetPos, int32_t maxSearchCount = 0));
/// The path's key, the unit to walk toward and the distance in cm at which it may stop. True when the walk
/// started: the first refuses one that is near enough already, and the second does not.
ZORLO_BUILTIN_OWN(60, MoveWithPath, Bool, none,
                  (int32_t pathKey, const std::shared_ptr<LFightObject>& targetObj, int32_t minDistance));
ZORLO_BUILTIN_OWN(61, MoveWithPathTargetPos, Bool, none,
                  (int32_t pathKey, const std::shared_ptr<LFightObject>& targetObj, int32_t minDistance));
/// Then it idles, if it may.
ZORLO_BUILTIN(62, StopActiveMove, Void, sameFuncName, ());

}  // namespace Zorlo::LScriptHldPathFinding
