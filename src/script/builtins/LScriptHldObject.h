/// The built-ins with which a script reads and changes the unit that runs it, or the unit named before the
/// call: attributes, skills, control variables, place and heading, life and state, anger and army; and a few
/// questions about other units and the two sides. None of them waits.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptUnits.h"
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

/// Where the table of built-ins finds this library's.
inline constexpr BuiltinLibrary kLibrary = BuiltinLibrary::Object;

using UnitRef = std::shared_ptr<LFightObject>;
/// May hold nulls. A lone unit stands in for a list of one.
using UnitList = std::shared_ptr<XTable<LFightObject>>;
using ValueTable = std::shared_ptr<XTable<IXData>>;

// Attributes, by the ids of LObjectAttr and its sub-values. Scripts see them truncated to whole numbers,
// so the list forms drop the fraction of the value that they change. Dead units are left as they are.

ZORLO_BUILTIN(16, GetAttr, Int, none, (int32_t attrIndex, int32_t subAttrIndex));
/// An owner that is a unit may set the attribute of an enemy only if it could attack that enemy.
ZORLO_BUILTIN(17, SetAttr, Void, none,
              (const UnitList& targetSelector, int32_t attrIndex, int32_t subIndex, int32_t newVal));
ZORLO_BUILTIN(18, AddAttr, Void, none,
              (const UnitList& targetSelector, int32_t attrIndex, int32_t subIndex, int32_t addVal));
ZORLO_BUILTIN(19, SubAttr, Void, none,
              (const UnitList& targetSelector, int32_t attrIndex, int32_t subIndex, int32_t subVal));
/// `percent` is a plain factor: 1.5 adds half. The product is taken in single precision.
ZORLO_BUILTIN(20, MulAttr, Void, none,
              (const UnitList& targetSelector, int32_t attrIndex, int32_t subIndex, float percent));

// The owner's skills, by id: one that it lacks is stood in for by its first. Only a unit without skills
// has none, which these log, and which ends the tag without a message.

ZORLO_BUILTIN_CHECKED(24, GetSkillAttr, Int, none, 3, (int32_t skillId, int32_t Index, int32_t subIndex));
ZORLO_BUILTIN_CHECKED(25, SetSkillAttr, Void, none, 4,
                      (int32_t skillId, int32_t Index, int32_t subIndex, int32_t newValue));
ZORLO_BUILTIN_CHECKED(26, ModifySkillAttr, Void, none, 4,
                      (int32_t skillId, int32_t Index, int32_t subIndex, int32_t offsetValue));
/// Of the row's summon at that place: field 1 is the id, 2 the level, and any other the number.
ZORLO_BUILTIN_CHECKED(27, GetSkillSummon, Int, none, 3,
                      (int32_t skillId, int32_t summonIndex, int32_t attrIndex));
ZORLO_BUILTIN(28, GetSkillLevel, Int, none, (int32_t skillId));

// The variables of the owner's passive-control script.

/// A name that the script lacks is logged by the script, and ends the tag.
ZORLO_BUILTIN_OWN(22, GetCtrlVar, Object, none, (const ScriptText& varName));
/// Does nothing when the owner runs no such script.
ZORLO_BUILTIN_OWN(23, SetCtrlVar, Void, none, (const ScriptText& varName, const LRObj& value));

// Who the owner is.

ZORLO_BUILTIN(35, GetUnitType, Int, deathAvailable, ());
ZORLO_BUILTIN(36, GetUnitId, Int, deathAvailable, ());
ZORLO_BUILTIN(41, GetBattleSide, Int, deathAvailable, ());
ZORLO_BUILTIN(42, GetEnemySide, Int, deathAvailable, ());
ZORLO_BUILTIN(56, GetBeHitPosType, Int, none, ());
ZORLO_BUILTIN(21, SetUnitName, Void, none, (const ScriptText& name));

// Where the owner stands and faces, in centimetres and whole degrees.

ZORLO_BUILTIN(30, GetPosition, XVector3, deathAvailable, ());
ZORLO_BUILTIN(29, GetAngle, Int, none, ());
ZORLO_BUILTIN_OWN(31, SetPosition, Void, none, (const XVector3& pos));
/// A speed of 0 turns at once, and -1 at the unit's own pace.
ZORLO_BUILTIN(37, LookAt, Void, none, (const XVector3& targetPos, int32_t speed = 0));
/// A speed of 0 or less turns at once.
ZORLO_BUILTIN(38, LookTo, Void, none, (int32_t degree, int32_t speed));
/// In percent of the model's size.
ZORLO_BUILTIN_CHECKED(39, SetSize, Void, none, 1, (int32_t size));
/// A leap that lasts the milliseconds given.
ZORLO_BUILTIN(51, JumpTo, Void, none, (const XVector3& targetPos, int32_t moveTime));
/// Straight there, at the speed that takes the milliseconds given.
ZORLO_BUILTIN_CHECKED(52, FireTo, Void, none, 2, (const XVector3& targetPos, int32_t moveTime));

// Places on the walk grid.

/// How far the owner would get on a straight walk, before a cell that is empty or on the border.
ZORLO_BUILTIN(32, GetFutherPosition, XVector3, none, (const XVector3& selfPos, const XVector3& targetPos));
/// The first free cell on the rings around the unit, from ring `minGridRing` on.
ZORLO_BUILTIN(33, GetNearPosition, XVector3, none,
              (const XVector3& fromPos, const UnitRef& targetObj, int32_t minGridRing,
               LDirectionType directionType));
/// Sorts the script's own table by the distance on the ground, and answers its first value.
ZORLO_BUILTIN(34, GetNearestPosFromList, XVector3, none, (const ValueTable& tab, const XVector3& srcPoint));

// Life and state.

ZORLO_BUILTIN(44, IsDeath, Bool, deathAvailable | sameFuncName, ());
/// False for an owner that is no unit.
ZORLO_BUILTIN(43, WillDeathByBullet, Bool, deathAvailable | sameFuncName, ());
/// As killed, not as leaving the field.
ZORLO_BUILTIN(45, DoDeath, Void, sameFuncName, ());
ZORLO_BUILTIN_OWN(46, CheckStateCan, Bool, none, (LStateCan canbe));
/// Whether the owner can be hit by that skill of `fromObj`. Scripts count the hurts from 1.
ZORLO_BUILTIN_OWN(47, CanBeAttack, Bool, none,
                  (int32_t skillId, const UnitRef& fromObj, int32_t hurtIndex = 1));
/// Leaves no value, whatever the table of built-ins says.
ZORLO_BUILTIN_OWN(48, SetCanStartAI, Bool, none, (bool isCanStart));

// Other units.

/// Dead units count too. Of two at the same distance the earlier wins; a distance beyond about 463 m wraps
/// around, as stored battles have it.
ZORLO_BUILTIN_OWN(49, GetNearest, LFightObject, none, (const UnitList& selector));
ZORLO_BUILTIN_OWN(50, GetFarthest, LFightObject, none, (const UnitList& selector));
ZORLO_BUILTIN_CHECKED(53, GetPursueTarget, LFightObject, none, 1, (const UnitRef& lFightObj));

// Anger and armies. The list forms skip what is not a hero.

/// Only living heroes get it.
ZORLO_BUILTIN_OWN(40, AddAnger, Void, none, (const UnitList& selector, int32_t angerNum));
ZORLO_BUILTIN(86, CheckAngerIsFull, Bool, none, ());
/// Brings back up to that many of the wounded, to dead heroes' armies too.
ZORLO_BUILTIN_CHECKED(87, CureArmy, Void, none, 2, (const UnitList& selector, int32_t addValue));
/// A display state of the soldiers, for their view alone.
ZORLO_BUILTIN_CHECKED(63, UpdateArmyState, Void, none, 2,
                      (const UnitList& selector, LBaseState newState, int32_t timeOutMS = 0));
ZORLO_BUILTIN_CHECKED(88, GetSoldierNum, Int, none, 1, (const UnitRef& srcObj));
/// 0 for a unit without an army.
ZORLO_BUILTIN_CHECKED(89, GetSoldierInitNum, Int, none, 1, (const UnitRef& srcObj));

// The heroes of the two sides.

/// The unit ids of the side's heroes, in the order in which they joined, for a type of 0 or 1; else none.
ZORLO_BUILTIN_CHECKED(54, GetBattleUnitList, Table, none, 2, (LBattleSide battleSide, int32_t type));
/// Also true for a hero that the side does not have on the field.
ZORLO_BUILTIN_CHECKED(55, IsHeroDead, Bool, none, 2, (LBattleSide battleSide, int32_t heroId));

}  // namespace Zorlo::LScriptHldObject
