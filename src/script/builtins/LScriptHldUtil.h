/// The built-ins of arithmetic, chance, positions and target areas. Their precisions and the order of their
/// draws are part of a battle's result.
#pragma once

#include "script/builtins/BuiltinBinding.h"

namespace Zorlo {
class LFightObject;
class LFightScope;
class LRandom;
enum class LBattleSide : int32_t;
}  // namespace Zorlo

namespace Zorlo::LScriptHldUtil {

/// Where the table of built-ins finds this library's.
inline constexpr BuiltinLibrary kLibrary = BuiltinLibrary::Util;

/// A point within a square around the centre, at its height. x is drawn before z, and both draws count.
XVector3 RandomPointAround(LRandom& random, const XVector3& center, int32_t range);

// Numbers.

ZORLO_BUILTIN_CHECKED(175, add, Double, baseFunc, 2, (const LRV& left, const LRV& right));
ZORLO_BUILTIN(176, sub, Double, baseFunc, (const LRObj& left, const LRObj& right));
ZORLO_BUILTIN(177, mul, Double, baseFunc, (const LRObj& left, const LRObj& right));
ZORLO_BUILTIN(178, div, Double, baseFunc, (const LRObj& left, const LRObj& right));
/// All three start from 0, so the `max` of negative numbers is 0, as is the `min` of positive ones.
ZORLO_BUILTIN(179, max, Double, baseFunc, (LRVSpan args));
ZORLO_BUILTIN(180, min, Double, baseFunc, (LRVSpan args));
ZORLO_BUILTIN(181, sum, Double, baseFunc, (LRVSpan args));
/// The remainder has the sign of the left operand.
ZORLO_BUILTIN(182, mod, Double, baseFunc, (int32_t left, int32_t right));
/// In [min, max - 1].
ZORLO_BUILTIN_OWN(185, Random, Int, none, (int32_t min, int32_t max));
/// Scripts are full of these two, which do nothing.
ZORLO_BUILTIN(183, print, Void, baseFunc, (LRVSpan args));
ZORLO_BUILTIN(184, SaveLog, Void, baseFunc, (LRVSpan args));

// Positions, in centimetres.

ZORLO_BUILTIN(169, CreatePosition, XVector3, none, (int32_t x, int32_t y, int32_t z));
/// The ground point at that distance from the first position toward the second.
ZORLO_BUILTIN(187, GetPointAtDir, XVector3, none,
              (const XVector3& fromPos, const XVector3& targetPos, int32_t distance));
/// Within a square around the position; x is drawn before z.
ZORLO_BUILTIN_CHECKED(188, GetRandomPoint, XVector3, none, 2, (const XVector3& fromPos, int32_t range));
ZORLO_BUILTIN_CHECKED(190, GetXVectorMagnitude, Int, none, 2,
                      (const XVector3& fromPos, const XVector3& targetPos));
/// Has no fixed id; a host that wants it registers it.
ScriptHandler Handle_GetDirVector;
void Handle_GetDirVector_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, const XVector3& fromPos, const XVector3& targetPos);
/// Fields 1, 2 and 3 are x, y and z. Any other reads z, and cannot be set.
ZORLO_BUILTIN(192, GetVectorField, Int, none, (const XVector3& vector, int32_t field));
ZORLO_BUILTIN(193, SetVectorField, XVector3, none, (XVector3 vector, int32_t field, int32_t value));

// Positions that depend on units or on the map.

/// The count, the SOLDIER_STANCE, the side, the unit's id, its level and the centre: where each soldier
/// stands.
ZORLO_BUILTIN_OWN(174, GetTeamShape, Table, none,
                  (int32_t soldierNum, int32_t soldierStance, LBattleSide battleSide, int32_t unitId,
                   int32_t level, const XVector3& center));
/// x is drawn before z.
ZORLO_BUILTIN(189, GetRandomPointInBirthScope, XVector3, none, (LBattleSide battleSide));
/// Two corners ahead of the owner, and then its own position. Only the length's whole metres count.
ZORLO_BUILTIN(186, CreateEquilTriangle, Table, none, (int32_t length));
/// 1 when the first unit stands in front of the second, else 2.
ZORLO_BUILTIN_CHECKED(191, GetObjFaceTo, Int, none, 2,
                      (const std::shared_ptr<LFightObject>& fromObj,
                       const std::shared_ptr<LFightObject>& targetObj));

// Target areas.

/// The ECScopeType, the centre, the width or radius, the height or opening angle, and the heading in degrees.
/// Without a heading it faces as the owner does.
ZORLO_BUILTIN(170, CreateScope, LFightScope, none,
              (int32_t scopeType, const XVector3& center, int32_t size = 0, int32_t spread = 0,
               std::optional<int32_t> degrees = std::nullopt));
ZORLO_BUILTIN_OWN(171, GetScopePos, XVector3, none, (const std::shared_ptr<LFightScope>& scope));

}  // namespace Zorlo::LScriptHldUtil
