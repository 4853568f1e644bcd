/// The library with which scripts put units on the field and ask about the battle's setting: monsters,
/// heroes with their armies, base states, distances on the ground, the local player's side and whether the
/// stage is still being laid out.
#pragma once

#include <memory>

#include "battle/flow/LBattleSide.h"
#include "math/XVector3.h"
#include "script/builtins/BuiltinBinding.h"

namespace Zorlo {
class LFightObject;
class LHeroObject;
class LHolder;
enum class LBaseState : int32_t;
}  // namespace Zorlo

namespace Zorlo::LScriptHldScene {

/// Where the table of built-ins finds this library's.
inline constexpr BuiltinLibrary kLibrary = BuiltinLibrary::Scene;

/// A hero without soldiers, for scripts and for the stage. The layout's unit of that key, if there is one,
/// may replace the id and the level. A failure is logged and gives null; a side without a player throws
/// NullError.
std::shared_ptr<LHeroObject> CreateHeroComm(LHolder& holder, LBattleSide battleSide, int32_t heroId,
                                            int32_t level, const XVector3& pos, int32_t mapunitKey);

// Monsters. Each belongs to the player of its side, and a side without one throws NullError.

/// The position, the heading in degrees, the hit points in percent (unused), the search range, the level,
/// the unit's id and the side.
ZORLO_BUILTIN_OWN(145, CreateUnit, Void, none,
                  (const XVector3& pos, int32_t degree, int32_t hpPercent, int32_t searchRange, int32_t level,
                   int32_t unitId, LBattleSide battleSide));
/// x, y, z, the unit's id, the side, the level, a range, whether it waits to deploy, whether its AI heads for
/// its summoner, a layout unit's key (unused) and the cloth. The range only draws: the monster stands at
/// (x, y, z) all the same. While the stage is laid out a monster that waits deploys for its row's time.
ZORLO_BUILTIN_OWN(146, CreateMonster, LFightObject, none,
                  (int32_t x, int32_t y, int32_t z, int32_t unitId, LBattleSide battleSide, int32_t level,
                   std::optional<int32_t> range = std::nullopt, bool bWaitDeploy = false,
                   bool bUseSummonerPos = false, int32_t mapUnitKey = 0, int32_t clothId = 0));
/// x, y, z, the unit's id, the side, the level, the range within which it lands, whether it stands ready
/// before the logic runs, whether its AI heads for its summoner, a layout unit's key (unused), its name, the
/// hit points in percent (unused), the search range (0 keeps the row's), the model's scale in percent, the
/// heading in degrees, whether its AI may start, and the attack in percent (unused).
ZORLO_BUILTIN_OWN(147, CreateMapMonster, Void, none,
                  (int32_t x, int32_t y, int32_t z, int32_t unitId, LBattleSide battleSide, int32_t level,
                   int32_t range, bool bWaitReady, bool bUseSummonerPos, int32_t mapUnitKey,
                   const ScriptText& unitName, int32_t hpPercent, int32_t searchRange, int32_t modelScale,
                   int32_t degree, bool bStartAI, int32_t atkAddPercent = 100));

// Heroes.

/// At level 1, where the stage's camera starts for that side.
ZORLO_BUILTIN(148, CreateHero, LFightObject, none, (int32_t heroId, LBattleSide battleSide));
/// The position, the hero's id, the side, the level, whether a view is bound (unused) and a layout unit's
/// key.
ZORLO_BUILTIN(149, CreateHero2, LFightObject, none,
              (const XVector3& pos, int32_t heroId, LBattleSide battleSide, int32_t level,
               bool bBindView = false, int32_t mapUnitKey = 0));

// The battle's setting.

ZORLO_BUILTIN(150, SetObjBaseState, Void, none,
              (const std::shared_ptr<LFightObject>& fightObj, LBaseState baseState));
/// On the ground plane, and -1 for two positions that coincide.
ZORLO_BUILTIN(151, FlatDistance, Int, none, (const XVector3& fromPos, const XVector3& targetPos));
ZORLO_BUILTIN(152, GetSelfBattleSide, Int, none, ());
/// 1 while the stage is laid out, else 2, though its row says Void, as it always has.
ZORLO_BUILTIN(153, IsInEmBattle, Void, none, ());
/// The unit's id, the level (unused), the side and the position, which every birth position keeps. An
/// unknown unit leaves the call without a state.
ZORLO_BUILTIN_OWN(154, ReviseBirthPosition, Void, none,
                  (int32_t unitId, int32_t level, LBattleSide battleSide, const XVector3& pos));

}  // namespace Zorlo::LScriptHldScene
