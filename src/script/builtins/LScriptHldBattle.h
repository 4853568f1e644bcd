/// The built-ins with which scripts find and order the units around their owner, drive its AI, pursuit and
/// casts, change a hit before it lands, and pick points and show signals. What they find, and the order of
/// their draws, is part of a battle's result. The selection that buffs share is in TargetSelection.h.
#pragma once

#include "battle/flow/LBattleSide.h"
#include "battle/units/skills/LSkillIndex.h"
#include "battle/units/targets/TargetSelection.h"
#include "config/proto/BattleEnums.pb.h"
#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptUnits.h"

namespace Zorlo {
class IXData;
class LFightScope;
class LSkillHurtHpInfo;
template <class T>
class XTable;
}  // namespace Zorlo

namespace Zorlo::LScriptHldBattle {

/// Where the table of built-ins finds this library's.
inline constexpr BuiltinLibrary kLibrary = BuiltinLibrary::Battle;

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

/// The first sought enemy that may be attacked in the scope, alone in a table. Without one nothing is
/// answered, not even an empty table.
ZORLO_BUILTIN_OWN(122, FindEnemy, Object, none, (const ScopeRef& scope));
/// Living enemy heroes in the scope, in the battlefield's order. Without a list, every army type but
/// ArmyPass.
ZORLO_BUILTIN_OWN(126, FindEnemyList, Table, none,
                  (const ScopeRef& scope, const ValueTable& armyTypeList = nullptr));
/// The scope, the side (0 for both), the unit types, the deploy type (0 for any), whether to find the unseen
/// too, whether to leave the owner out, whose sought objects to search instead of the owner's, and whether
/// to leave out those that a bullet will kill. Whether they may be attacked is not asked.
ZORLO_BUILTIN_OWN(127, FindUnitList, Table, none,
                  (const ScopeRef& scope, int32_t targetSide, const ValueTable& unitTypeList,
                   int32_t deployType, bool bIgnoreCanBeSeen = false, bool bExcludeSelf = false,
                   const UnitRef& borrowObj = nullptr, bool bExcludeWillDieTarget = false));
/// By the skill's target row, in the given scope rather than the row's, with the row's filter by sex. The
/// dead are found too.
ZORLO_BUILTIN_OWN(123, FindUnitListBySkillTarget, Table, none, (const ScopeRef& scope, int32_t skillId));
/// The same by the target row itself.
ZORLO_BUILTIN_OWN(124, FindUnitListBySkillTargetId, Table, none, (const ScopeRef& scope, int32_t id));
/// The living leaders of the listed army types on the chosen side, the owner too if it stands there. A most
/// of -1 takes them all.
ZORLO_BUILTIN_OWN(125, FindUnitListByArmyType, Table, none,
                  (const ScopeRef& scope, Config::ECSkillCamp targetSide, Config::ECTargetSortType sortType,
                   int32_t maxTargetNum = -1, const ValueTable& armyTypeList = nullptr));
/// Whether one of the units could be attacked in the scope. A table of anything but units holds none.
ZORLO_BUILTIN_OWN(137, CheckFindTarget, Bool, none, (const ScopeRef& scope, const UnitTable& targetSelector));

// Sorters and combiners: LScriptHldBattleSorters.cpp.

/// Orders the table's own list, and answers the table.
ZORLO_BUILTIN_OWN(128, SortUnitList, Table, none,
                  (const UnitTable& selector, Config::ECTargetSortType orderType,
                   LUnitOrderFirst orderFirst));
/// By the whole part of the attribute's sub-value: ascending for a sort type of 0, else descending.
ZORLO_BUILTIN_OWN(129, SortUnitListByAttr, Table, none,
                  (const UnitTable& selector, int32_t attrId, int32_t subId, int32_t sortType = 0));
/// A new table of the first list's units that stand and are not in the second.
ZORLO_BUILTIN(143, UnitListSub, Table, none, (const UnitTable& leftObjs, const UnitTable& rightObjs));
/// Adds to the second table the first list's units that stand and are not in it yet, and answers it.
ZORLO_BUILTIN(144, UnitListAdd, Table, none, (const UnitTable& leftObjs, const UnitTable& rightObjs));

// AI, pursuit and casts: LScriptHldBattleAI.cpp. The owner is a unit.

/// Has no fixed id; a host that wants it registers it. It does nothing and leaves the state unset, which
/// ends the calling tag as an error does.
ScriptHandler Handle_GetSight;

ZORLO_BUILTIN(119, StartAI, Void, none, ());
ZORLO_BUILTIN(120, StopAI, Void, none, ());
/// Null is allowed.
ZORLO_BUILTIN(121, SetAITarget, Void, none, (const UnitRef& target));
/// A pursuit goes after the list's first unit alone.
ZORLO_BUILTIN_OWN(130, ApplyPursue, Bool, none, (const UnitTable& selector));
ZORLO_BUILTIN(131, ChangePursueTarget, Bool, none, (const UnitTable& selector));
ZORLO_BUILTIN(132, GetNextPursueSkillId, Int, none, ());
ZORLO_BUILTIN(133, IsPursuing, Bool, none, ());
/// At the list's first unit.
ZORLO_BUILTIN_OWN(134, ApplySkill, Bool, none, (int32_t skillId, const UnitTable& target));
ZORLO_BUILTIN_OWN(135, ApplySkillByIndex, Bool, none, (LSkillIndex skillIndex, const UnitTable& target));
/// 0 when the skill casts nothing now.
ZORLO_BUILTIN_OWN(136, GetCurSkillItemKey, Int, none, (int32_t skillId));
/// Whether the owner stands on its army's lane. True for an owner without an army.
ZORLO_BUILTIN(138, CheckTargetPosX, Bool, none, ());

// The hit that a skill-hurt script hears of, before it lands: LScriptHldBattleHurt.cpp.

/// PhaseTypePrepare reads the value before the shields, any other phase the one that will land.
ZORLO_BUILTIN_OWN(77, GetHurtHpVal, Int, none, (const HurtRef& hurtInfo, Config::ECCalcPhaseType hurtType));
ZORLO_BUILTIN_OWN(78, SetHurtHpVal, Void, none,
                  (const HurtRef& hurtInfo, int32_t value, Config::ECCalcPhaseType hurtType));
ZORLO_BUILTIN_OWN(79, GetHurtHpDmgType, Int, none, (const HurtRef& hurtInfo));
/// Any number, a negative one too. Answers the type that it replaces.
ZORLO_BUILTIN_OWN(80, SetHurtHpDmgType, Void, none, (const HurtRef& hurtInfo, int32_t dmgType));
ZORLO_BUILTIN_OWN(81, GetHurtHpCleaveAtk, Bool, none, (const HurtRef& hurtInfo));
ZORLO_BUILTIN_OWN(82, SetHurtHpCleaveAtk, Void, none, (const HurtRef& hurtInfo, bool bCleave));
ZORLO_BUILTIN_OWN(83, GetHurtHpHurtObj, LFightObject, none, (const HurtRef& hurtInfo));
ZORLO_BUILTIN_OWN(85, GetHurtHpAtkObj, LFightObject, none, (const HurtRef& hurtInfo));
/// As GetHurtHpVal, in single precision.
ZORLO_BUILTIN_OWN(84, GetHurtHpHurtValue, Float, none,
                  (const HurtRef& hurtInfo, Config::ECCalcPhaseType valueType = Config::PhaseTypePrepare));

// Points and signals to the view: LScriptHldBattlePoints.cpp.

/// That many metres ahead of the owner, as the heading vector in metres takes it.
ZORLO_BUILTIN(139, GetPointInFrontOfMe, XVector3, none, (int32_t distance));
/// Within a square around the point; x is drawn before z.
ZORLO_BUILTIN(140, GetRandomPointAroundMe, XVector3, none, (const XVector3& inPoint, int32_t range));
/// The mode, the width, the time and the count of the jolt.
ZORLO_BUILTIN_OWN(141, ShakeCamera, Void, none, (int32_t type, int32_t width, int32_t time, int32_t count));
/// The ring of a circle scope around the point of impact, for that long.
ZORLO_BUILTIN(142, ShowCircleEffectiveRange, Void, none,
              (LBattleSide battleSide, const ScopeRef& scope, const XVector3& hitPos, float time));

}  // namespace Zorlo::LScriptHldBattle
