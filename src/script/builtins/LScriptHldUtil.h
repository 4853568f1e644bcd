/// The built-ins of arithmetic, chance, positions and target areas. Their precisions and the order of their
/// draws are part of a battle's result.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptWorker.h"

namespace Zorlo {
class LFightObject;
class LFightScope;
class LRandom;
enum class LBattleSide : int32_t;
}  // namespace Zorlo

namespace Zorlo::LScriptHldUtil {

BuiltinBindings Bindings();

/// A point within a square around the centre, at its height. x is drawn before z, and both draws count.
XVector3 RandomPointAround(LRandom& random, const XVector3& center, int32_t range);

// Numbers.

ScriptHandler Handle_add, Handle_sub, Handle_mul, Handle_div, Handle_max, Handle_min, Handle_sum, Handle_mod,
    Handle_Random, Handle_print, Handle_SaveLog;

ScriptWorker<const LRV&, const LRV&> Handle_add_Real;
ScriptWorker<const LRObj&, const LRObj&> Handle_sub_Real, Handle_mul_Real, Handle_div_Real;
/// All three start from 0, so the `max` of negative numbers is 0, as is the `min` of positive ones.
ScriptWorker<LRVSpan> Handle_max_Real, Handle_min_Real, Handle_sum_Real;
/// The remainder has the sign of the left operand.
ScriptWorker<int32_t, int32_t> Handle_mod_Real;
/// In [min, max - 1].
ScriptWorker<int32_t, int32_t> Handle_Random_Real;
/// Scripts are full of these two, which do nothing.
ScriptWorker<LRVSpan> Handle_print_Real, Handle_SaveLog_Real;

// Positions, in centimetres.

ScriptHandler Handle_CreatePosition, Handle_GetPointAtDir, Handle_GetRandomPoint, Handle_GetXVectorMagnitude,
    Handle_GetVectorField, Handle_SetVectorField;
/// Has no fixed id; a host that wants it registers it.
ScriptHandler Handle_GetDirVector;

ScriptWorker<int32_t, int32_t, int32_t> Handle_CreatePosition_Real;
/// The ground point at that distance from the first position toward the second.
ScriptWorker<const XVector3&, const XVector3&, int32_t> Handle_GetPointAtDir_Real;
/// Within a square around the position; x is drawn before z.
ScriptWorker<const XVector3&, int32_t> Handle_GetRandomPoint_Real;
ScriptWorker<const XVector3&, const XVector3&> Handle_GetXVectorMagnitude_Real, Handle_GetDirVector_Real;
/// Fields 1, 2 and 3 are x, y and z. Any other reads z, and cannot be set.
ScriptWorker<const XVector3&, int32_t> Handle_GetVectorField_Real;
ScriptWorker<XVector3, int32_t, int32_t> Handle_SetVectorField_Real;

// Positions that depend on units or on the map.

ScriptHandler Handle_GetTeamShape, Handle_GetRandomPointInBirthScope, Handle_CreateEquilTriangle,
    Handle_GetObjFaceTo;

/// The count, the SOLDIER_STANCE, the side, the unit's id, its level and the centre: where each soldier
/// stands.
ScriptWorker<int32_t, int32_t, LBattleSide, int32_t, int32_t, const XVector3&> Handle_GetTeamShape_Real;
/// x is drawn before z.
ScriptWorker<LBattleSide> Handle_GetRandomPointInBirthScope_Real;
/// Two corners ahead of the owner, and then its own position. Only the length's whole metres count.
ScriptWorker<int32_t> Handle_CreateEquilTriangle_Real;
/// 1 when the first unit stands in front of the second, else 2.
ScriptWorker<const std::shared_ptr<LFightObject>&, const std::shared_ptr<LFightObject>&>
    Handle_GetObjFaceTo_Real;

// Target areas.

ScriptHandler Handle_CreateScope, Handle_GetScopePos;

/// The ECScopeType, the centre, the width or radius, the height or opening angle, and the heading in degrees.
/// Without a heading it faces as the owner does.
ScriptWorker<int32_t, const XVector3&, int32_t, int32_t, std::optional<int32_t>> Handle_CreateScope_Real;
ScriptWorker<const std::shared_ptr<LFightScope>&> Handle_GetScopePos_Real;

}  // namespace Zorlo::LScriptHldUtil
