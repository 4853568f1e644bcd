/// The built-ins with which a script reads and changes the unit that runs it, or the unit named before the
/// call: attributes, skills, control variables, place and heading, life and state, anger and army; and a few
/// questions about other units and the two sides. None of them waits.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptWorker.h"
#include "script/values/IXData.h"
#include "script/values/XTable.h"

namespace Zorlo {
class LFightObject;
enum class LBaseState : int32_t;
enum class LBattleSide : int32_t;
enum class LDirectionType : int32_t;
enum class LStateCan : int32_t;
}  // namespace Zorlo

namespace Zorlo::LScriptHldObject {

BuiltinBindings Bindings();

using UnitRef = std::shared_ptr<LFightObject>;
/// May hold nulls. A lone unit stands in for a list of one.
using UnitList = std::shared_ptr<XTable<LFightObject>>;
using ValueTable = std::shared_ptr<XTable<IXData>>;

[[noreturn]] void ThrowWrongOwner(const LScriptObject* handleObj);

/// The owner as a T, for the built-ins that have no words of their own for a wrong one. Throws NullError.
template <Referent T>
T& OwnerAs(LScriptObject* handleObj) {
    if (T* const owner = As<T>(handleObj))
        return *owner;
    ThrowWrongOwner(handleObj);
}

/// An element of a unit list that is used without a test. Throws NullError for a null one.
LFightObject& Present(const UnitRef& unit);

// Attributes, by the ids of LObjectAttr and its sub-values. Scripts see them truncated to whole numbers,
// so the list forms drop the fraction of the value that they change. Dead units are left as they are.

ScriptHandler Handle_GetAttr, Handle_SetAttr, Handle_AddAttr, Handle_SubAttr, Handle_MulAttr;

ScriptWorker<int32_t, int32_t> Handle_GetAttr_Real;
/// An owner that is a unit may set the attribute of an enemy only if it could attack that enemy.
ScriptWorker<const UnitList&, int32_t, int32_t, int32_t> Handle_SetAttr_Real;
ScriptWorker<const UnitList&, int32_t, int32_t, int32_t> Handle_AddAttr_Real, Handle_SubAttr_Real;
/// `percent` is a plain factor: 1.5 adds half. The product is taken in single precision.
ScriptWorker<const UnitList&, int32_t, int32_t, float> Handle_MulAttr_Real;

// The owner's skills, by id: one that it lacks is stood in for by its first. Only a unit without skills
// has none, which these log, and which ends the tag without a message.

ScriptHandler Handle_GetSkillAttr, Handle_SetSkillAttr, Handle_ModifySkillAttr, Handle_GetSkillSummon,
    Handle_GetSkillLevel;

ScriptWorker<int32_t, int32_t, int32_t> Handle_GetSkillAttr_Real;
ScriptWorker<int32_t, int32_t, int32_t, int32_t> Handle_SetSkillAttr_Real, Handle_ModifySkillAttr_Real;
/// Of the row's summon at that place: field 1 is the id, 2 the level, and any other the number.
ScriptWorker<int32_t, int32_t, int32_t> Handle_GetSkillSummon_Real;
ScriptWorker<int32_t> Handle_GetSkillLevel_Real;

// The variables of the owner's passive-control script.

ScriptHandler Handle_GetCtrlVar, Handle_SetCtrlVar;

/// A name that the script lacks is logged by the script, and ends the tag.
ScriptWorker<const ScriptText&> Handle_GetCtrlVar_Real;
/// Does nothing when the owner runs no such script.
ScriptWorker<const ScriptText&, const LRObj&> Handle_SetCtrlVar_Real;

// Who the owner is.

ScriptHandler Handle_GetUnitType, Handle_GetUnitId, Handle_GetBattleSide, Handle_GetEnemySide,
    Handle_GetBeHitPosType, Handle_SetUnitName;

ScriptWorker<> Handle_GetUnitType_Real, Handle_GetUnitId_Real, Handle_GetBattleSide_Real,
    Handle_GetEnemySide_Real, Handle_GetBeHitPosType_Real;
ScriptWorker<const ScriptText&> Handle_SetUnitName_Real;

// Where the owner stands and faces, in centimetres and whole degrees.

ScriptHandler Handle_GetPosition, Handle_SetPosition, Handle_GetAngle, Handle_LookAt, Handle_LookTo,
    Handle_SetSize, Handle_JumpTo, Handle_FireTo;

ScriptWorker<> Handle_GetPosition_Real, Handle_GetAngle_Real;
ScriptWorker<const XVector3&> Handle_SetPosition_Real;
/// A speed of 0 turns at once, and -1 at the unit's own pace.
ScriptWorker<const XVector3&, int32_t> Handle_LookAt_Real;
/// A speed of 0 or less turns at once.
ScriptWorker<int32_t, int32_t> Handle_LookTo_Real;
/// In percent of the model's size.
ScriptWorker<int32_t> Handle_SetSize_Real;
/// A leap that lasts the milliseconds given.
ScriptWorker<const XVector3&, int32_t> Handle_JumpTo_Real;
/// Straight there, at the speed that takes the milliseconds given.
ScriptWorker<const XVector3&, int32_t> Handle_FireTo_Real;

// Places on the walk grid.

ScriptHandler Handle_GetFutherPosition, Handle_GetNearPosition, Handle_GetNearestPosFromList;

/// How far the owner would get on a straight walk, before a cell that is empty or on the border.
ScriptWorker<const XVector3&, const XVector3&> Handle_GetFutherPosition_Real;
/// The first free cell on the rings around the unit, from ring `minGridRing` on.
ScriptWorker<const XVector3&, const UnitRef&, int32_t, LDirectionType> Handle_GetNearPosition_Real;
/// Sorts the script's own table by the distance on the ground, and answers its first value.
ScriptWorker<const ValueTable&, const XVector3&> Handle_GetNearestPosFromList_Real;

// Life and state.

ScriptHandler Handle_IsDeath, Handle_WillDeathByBullet, Handle_DoDeath, Handle_CheckStateCan,
    Handle_CanBeAttack, Handle_SetCanStartAI;

ScriptWorker<> Handle_IsDeath_Real;
/// False for an owner that is no unit.
ScriptWorker<> Handle_WillDeathByBullet_Real;
/// As killed, not as leaving the field.
ScriptWorker<> Handle_DoDeath_Real;
ScriptWorker<LStateCan> Handle_CheckStateCan_Real;
/// Whether the owner can be hit by that skill of `fromObj`. Scripts count the hurts from 1.
ScriptWorker<int32_t, const UnitRef&, int32_t> Handle_CanBeAttack_Real;
/// Leaves no value, whatever the table of built-ins says.
ScriptWorker<bool> Handle_SetCanStartAI_Real;

// Other units.

ScriptHandler Handle_GetNearest, Handle_GetFarthest, Handle_GetPursueTarget;

/// Dead units count too. Of two at the same distance the earlier wins; a distance beyond about 463 m wraps
/// around, as stored battles have it.
ScriptWorker<const UnitList&> Handle_GetNearest_Real, Handle_GetFarthest_Real;
ScriptWorker<const UnitRef&> Handle_GetPursueTarget_Real;

// Anger and armies. The list forms skip what is not a hero.

ScriptHandler Handle_AddAnger, Handle_CheckAngerIsFull, Handle_CureArmy, Handle_UpdateArmyState,
    Handle_GetSoldierNum, Handle_GetSoldierInitNum;

/// Only living heroes get it.
ScriptWorker<const UnitList&, int32_t> Handle_AddAnger_Real;
ScriptWorker<> Handle_CheckAngerIsFull_Real;
/// Brings back up to that many of the wounded, to dead heroes' armies too.
ScriptWorker<const UnitList&, int32_t> Handle_CureArmy_Real;
/// A display state of the soldiers, for their view alone.
ScriptWorker<const UnitList&, LBaseState, int32_t> Handle_UpdateArmyState_Real;
ScriptWorker<const UnitRef&> Handle_GetSoldierNum_Real;
/// 0 for a unit without an army.
ScriptWorker<const UnitRef&> Handle_GetSoldierInitNum_Real;

// The heroes of the two sides.

ScriptHandler Handle_GetBattleUnitList, Handle_IsHeroDead;

/// The unit ids of the side's heroes, in the order in which they joined, for a type of 0 or 1; else none.
ScriptWorker<LBattleSide, int32_t> Handle_GetBattleUnitList_Real;
/// Also true for a hero that the side does not have on the field.
ScriptWorker<LBattleSide, int32_t> Handle_IsHeroDead_Real;

}  // namespace Zorlo::LScriptHldObject
