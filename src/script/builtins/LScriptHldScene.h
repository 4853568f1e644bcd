/// The library with which scripts put units on the field and ask about the battle's setting: monsters,
/// heroes with their armies, base states, distances on the ground, the local player's side and whether the
/// stage is still being laid out.
#pragma once

#include <memory>

#include "battle/flow/LBattleSide.h"
#include "math/XVector3.h"
#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptWorker.h"

namespace Zorlo {
class LFightObject;
class LHeroObject;
class LHolder;
enum class LBaseState : int32_t;
}  // namespace Zorlo

namespace Zorlo::LScriptHldScene {

BuiltinBindings Bindings();

/// A hero without soldiers, for scripts and for the stage. The layout's unit of that key, if there is one,
/// may replace the id and the level. A failure is logged and gives null; a side without a player throws
/// NullError.
std::shared_ptr<LHeroObject> CreateHeroComm(LHolder& holder, LBattleSide battleSide, int32_t heroId,
                                            int32_t level, const XVector3& pos, int32_t mapunitKey);

// Monsters. Each belongs to the player of its side, and a side without one throws NullError.

ScriptHandler Handle_CreateUnit, Handle_CreateMonster, Handle_CreateMapMonster;

/// The position, the heading in degrees, the hit points in percent (unused), the search range, the level,
/// the unit's id and the side.
ScriptWorker<const XVector3&, int32_t, int32_t, int32_t, int32_t, int32_t, LBattleSide>
    Handle_CreateUnit_Real;
/// x, y, z, the unit's id, the side, the level, a range, whether it waits to deploy, whether its AI heads for
/// its summoner, a layout unit's key (unused) and the cloth. The range only draws: the monster stands at
/// (x, y, z) all the same. While the stage is laid out a monster that waits deploys for its row's time.
ScriptWorker<int32_t, int32_t, int32_t, int32_t, LBattleSide, int32_t, std::optional<int32_t>, bool, bool,
             int32_t, int32_t>
    Handle_CreateMonster_Real;
/// x, y, z, the unit's id, the side, the level, the range within which it lands, whether it stands ready
/// before the logic runs, whether its AI heads for its summoner, a layout unit's key (unused), its name, the
/// hit points in percent (unused), the search range (0 keeps the row's), the model's scale in percent, the
/// heading in degrees, whether its AI may start, and the attack in percent (unused).
ScriptWorker<int32_t, int32_t, int32_t, int32_t, LBattleSide, int32_t, int32_t, bool, bool, int32_t,
             const ScriptText&, int32_t, int32_t, int32_t, int32_t, bool, int32_t>
    Handle_CreateMapMonster_Real;

// Heroes.

ScriptHandler Handle_CreateHero, Handle_CreateHero2;

/// At level 1, where the stage's camera starts for that side.
ScriptWorker<int32_t, LBattleSide> Handle_CreateHero_Real;
/// The position, the hero's id, the side, the level, whether a view is bound (unused) and a layout unit's
/// key.
ScriptWorker<const XVector3&, int32_t, LBattleSide, int32_t, bool, int32_t> Handle_CreateHero2_Real;

// The battle's setting.

ScriptHandler Handle_SetObjBaseState, Handle_FlatDistance, Handle_GetSelfBattleSide, Handle_IsInEmBattle,
    Handle_ReviseBirthPosition;

ScriptWorker<const std::shared_ptr<LFightObject>&, LBaseState> Handle_SetObjBaseState_Real;
/// On the ground plane, and -1 for two positions that coincide.
ScriptWorker<const XVector3&, const XVector3&> Handle_FlatDistance_Real;
ScriptWorker<> Handle_GetSelfBattleSide_Real;
/// 1 while the stage is laid out, else 2.
ScriptWorker<> Handle_IsInEmBattle_Real;
/// The unit's id, the level (unused), the side and the position, which every birth position keeps. An
/// unknown unit leaves the call without a state.
ScriptWorker<int32_t, int32_t, LBattleSide, const XVector3&> Handle_ReviseBirthPosition_Real;

}  // namespace Zorlo::LScriptHldScene
