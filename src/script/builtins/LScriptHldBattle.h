/// The built-ins with which scripts find and order the units around their owner, drive its AI, pursuit and
/// casts, change a hit before it lands, and pick points and show signals. What they find, and the order of
/// their draws, is part of a battle's result. The selection that buffs share is in TargetSelection.h.
#pragma once

#include "battle/flow/LBattleSide.h"
#include "battle/units/skills/LSkillIndex.h"
#include "battle/units/targets/TargetSelection.h"
#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptUnits.h"
#include "script/builtins/ScriptWorker.h"

namespace Zorlo {
class IXData;
class LFightScope;
class LSkillHurtHpInfo;
template <class T>
class XTable;
namespace Config {
enum ECCalcPhaseType : int;
}
}  // namespace Zorlo

namespace Zorlo::LScriptHldBattle {

BuiltinBindings Bindings();

using ScopeRef = std::shared_ptr<LFightScope>;
using UnitRef = std::shared_ptr<LFightObject>;
/// A list of units, as the finders answer it and the sorters order it in place.
using UnitTable = std::shared_ptr<XTable<LFightObject>>;
/// Numbers: army or unit types.
using ValueTable = std::shared_ptr<XTable<IXData>>;
using HurtRef = std::shared_ptr<LSkillHurtHpInfo>;

/// What the built-ins that need the owner to be a unit say of another, when they have no words of their own.
inline constexpr OwnerComplaint kNoUnitOwner = "The owner is no unit: {}";

// Finders: LScriptHldBattleFinders.cpp. Each answers a new table. Those that walk the owner's sought objects
// see only what the proximity sweep found near it.

ScriptHandler Handle_FindEnemy, Handle_FindEnemyList, Handle_FindUnitList, Handle_FindUnitListBySkillTarget,
    Handle_FindUnitListBySkillTargetId, Handle_FindUnitListByArmyType, Handle_CheckFindTarget;

/// The first sought enemy that may be attacked in the scope, alone in a table. Without one nothing is
/// answered, not even an empty table.
ScriptWorker<const ScopeRef&> Handle_FindEnemy_Real;
/// Living enemy heroes in the scope, in the battlefield's order. Without a list, every army type but
/// ArmyPass.
ScriptWorker<const ScopeRef&, const ValueTable&> Handle_FindEnemyList_Real;
/// The scope, the side (0 for both), the unit types, the deploy type (0 for any), whether to find the unseen
/// too, whether to leave the owner out, whose sought objects to search instead of the owner's, and whether
/// to leave out those that a bullet will kill. Whether they may be attacked is not asked.
ScriptWorker<const ScopeRef&, int32_t, const ValueTable&, int32_t, bool, bool, const UnitRef&, bool>
    Handle_FindUnitList_Real;
/// By the skill's target row, in the given scope rather than the row's, with the row's filter by sex. The
/// dead are found too.
ScriptWorker<const ScopeRef&, int32_t> Handle_FindUnitListBySkillTarget_Real;
/// The same by the target row itself.
ScriptWorker<const ScopeRef&, int32_t> Handle_FindUnitListBySkillTargetId_Real;
/// The living leaders of the listed army types on the chosen side, the owner too if it stands there. A most
/// of -1 takes them all.
ScriptWorker<const ScopeRef&, Config::ECSkillCamp, Config::ECTargetSortType, int32_t, const ValueTable&>
    Handle_FindUnitListByArmyType_Real;
/// Whether one of the units could be attacked in the scope. A table of anything but units holds none.
ScriptWorker<const ScopeRef&, const UnitTable&> Handle_CheckFindTarget_Real;

// Sorters and combiners: LScriptHldBattleSorters.cpp.

ScriptHandler Handle_SortUnitList, Handle_SortUnitListByAttr, Handle_UnitListSub, Handle_UnitListAdd;

/// Orders the table's own list, and answers the table.
ScriptWorker<const UnitTable&, Config::ECTargetSortType, LUnitOrderFirst> Handle_SortUnitList_Real;
/// By the whole part of the attribute's sub-value: ascending for a sort type of 0, else descending.
ScriptWorker<const UnitTable&, int32_t, int32_t, int32_t> Handle_SortUnitListByAttr_Real;
/// A new table of the first list's units that stand and are not in the second.
ScriptWorker<const UnitTable&, const UnitTable&> Handle_UnitListSub_Real;
/// Adds to the second table the first list's units that stand and are not in it yet, and answers it.
ScriptWorker<const UnitTable&, const UnitTable&> Handle_UnitListAdd_Real;

// AI, pursuit and casts: LScriptHldBattleAI.cpp. The owner is a unit.

ScriptHandler Handle_StartAI, Handle_StopAI, Handle_SetAITarget, Handle_ApplyPursue,
    Handle_ChangePursueTarget, Handle_GetNextPursueSkillId, Handle_IsPursuing, Handle_ApplySkill,
    Handle_ApplySkillByIndex, Handle_GetCurSkillItemKey, Handle_CheckTargetPosX;
/// Has no fixed id; a host that wants it registers it. It does nothing and leaves the state unset, which
/// ends the calling tag as an error does.
ScriptHandler Handle_GetSight;

ScriptWorker<> Handle_StartAI_Real, Handle_StopAI_Real;
/// Null is allowed.
ScriptWorker<const UnitRef&> Handle_SetAITarget_Real;
/// A pursuit goes after the list's first unit alone.
ScriptWorker<const UnitTable&> Handle_ApplyPursue_Real, Handle_ChangePursueTarget_Real;
ScriptWorker<> Handle_GetNextPursueSkillId_Real, Handle_IsPursuing_Real;
/// At the list's first unit.
ScriptWorker<int32_t, const UnitTable&> Handle_ApplySkill_Real;
ScriptWorker<LSkillIndex, const UnitTable&> Handle_ApplySkillByIndex_Real;
/// 0 when the skill casts nothing now.
ScriptWorker<int32_t> Handle_GetCurSkillItemKey_Real;
/// Whether the owner stands on its army's lane. True for an owner without an army.
ScriptWorker<> Handle_CheckTargetPosX_Real;

// The hit that a skill-hurt script hears of, before it lands: LScriptHldBattleHurt.cpp.

ScriptHandler Handle_GetHurtHpVal, Handle_SetHurtHpVal, Handle_GetHurtHpDmgType, Handle_SetHurtHpDmgType,
    Handle_GetHurtHpCleaveAtk, Handle_SetHurtHpCleaveAtk, Handle_GetHurtHpHurtObj, Handle_GetHurtHpHurtValue,
    Handle_GetHurtHpAtkObj;

/// PhaseTypePrepare reads the value before the shields, any other phase the one that will land.
ScriptWorker<const HurtRef&, Config::ECCalcPhaseType> Handle_GetHurtHpVal_Real;
ScriptWorker<const HurtRef&, int32_t, Config::ECCalcPhaseType> Handle_SetHurtHpVal_Real;
ScriptWorker<const HurtRef&> Handle_GetHurtHpDmgType_Real;
/// Any number, a negative one too. Answers the type that it replaces.
ScriptWorker<const HurtRef&, int32_t> Handle_SetHurtHpDmgType_Real;
ScriptWorker<const HurtRef&> Handle_GetHurtHpCleaveAtk_Real;
ScriptWorker<const HurtRef&, bool> Handle_SetHurtHpCleaveAtk_Real;
ScriptWorker<const HurtRef&> Handle_GetHurtHpHurtObj_Real, Handle_GetHurtHpAtkObj_Real;
/// As GetHurtHpVal, in single precision.
ScriptWorker<const HurtRef&, Config::ECCalcPhaseType> Handle_GetHurtHpHurtValue_Real;

// Points and signals to the view: LScriptHldBattlePoints.cpp.

ScriptHandler Handle_GetPointInFrontOfMe, Handle_GetRandomPointAroundMe, Handle_ShakeCamera,
    Handle_ShowCircleEffectiveRange;

/// That many metres ahead of the owner, as the heading vector in metres takes it.
ScriptWorker<int32_t> Handle_GetPointInFrontOfMe_Real;
/// Within a square around the point; x is drawn before z.
ScriptWorker<const XVector3&, int32_t> Handle_GetRandomPointAroundMe_Real;
/// The mode, the width, the time and the count of the jolt.
ScriptWorker<int32_t, int32_t, int32_t, int32_t> Handle_ShakeCamera_Real;
/// The ring of a circle scope around the point of impact, for that long.
ScriptWorker<LBattleSide, const ScopeRef&, const XVector3&, float> Handle_ShowCircleEffectiveRange_Real;

}  // namespace Zorlo::LScriptHldBattle
