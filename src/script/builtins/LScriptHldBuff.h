/// The built-ins with which skill, buff and AI scripts put a skill's buffs on units, end and clean them, ask
/// about them, and fill in the values of a sub-state, attribute or shield buff. The caster is the call's
/// owner. An enemy may resist a buff by its level, at the cost of a draw, so the order in which units and
/// buffs are visited is part of a battle's result.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptUnits.h"
#include "script/values/XTable.h"

namespace Zorlo {
class LBuff;
class LFightObject;
}  // namespace Zorlo

namespace Zorlo::LScriptHldBuff {

/// Where the table of built-ins finds this library's.
inline constexpr BuiltinLibrary kLibrary = BuiltinLibrary::Buff;

using Units = std::shared_ptr<XTable<LFightObject>>;
using BuffRef = std::shared_ptr<LBuff>;

/// What the built-ins that need the caster say of an owner of another kind.
inline constexpr OwnerComplaint kNoCaster = "The owner of a buff built-in is no unit.";

/// A copy of the table's units, since the scripts that a buff starts or ends may change the table. Throws
/// NullError for a table that holds a null, which only AddAllBuffTo passes over.
UnitTableList UnitsIn(const XTable<LFightObject>& targets);

// Adding. Each unit gets a copy of the buff's start arguments.

/// The units, the owner's skill and one of its buffs, at the level of the owner's skill. Answers, unit by
/// unit, the new buff or null; nothing at all for no units.
ZORLO_BUILTIN(155, AddBuffTo, Table, none, (const Units& targetSelector, int32_t skillId, int32_t buffId));
/// As AddBuffTo. The level that it is given counts for nothing.
ZORLO_BUILTIN_OWN(156, AddBuffByBuffId, Table, none,
                  (const Units& targetSelector, int32_t skillId, int32_t skillLevel, int32_t buffId));
/// Every buff of the skill's row but the one excluded, in the row's order, each on the living units.
ZORLO_BUILTIN_OWN(167, AddAllBuffTo, Void, none,
                  (const Units& targetSelector, int32_t skillId, int32_t excludeBuffId = 0));
/// The buffs that the rules of the owner's skill hand out when it is passive.
ZORLO_BUILTIN_OWN(168, AddPassiveSkillBuff, Void, none, (int32_t skillId));

// Ending and cleaning.

/// Ends the buff; the units count for nothing.
ZORLO_BUILTIN(157, RemoveBuff, Void, none, (const Units& targetSelector, const BuffRef& buff));
/// Ends every unit's buffs of that id.
ZORLO_BUILTIN(158, RemoveBuffId, Void, none, (const Units& targetSelector, int32_t buffId));
/// The living units lose the buffs of that kind that may be cleaned.
ZORLO_BUILTIN(159, CleanDebuff, Void, none, (const Units& targetSelector));
ZORLO_BUILTIN_OWN(160, CleanBuff, Void, none, (const Units& targetSelector));

// Questions, about the owner or a buff.

ZORLO_BUILTIN_CHECKED(161, CheckHaveBuff, Bool, none, 1, (int32_t buffId));
/// The remove count that the owner's skill gives its buff: milliseconds or hits, as the buff's rule has it.
ZORLO_BUILTIN_CHECKED(162, GetSkillBuffTime, Int, none, 1, (int32_t skillId, int32_t buffId));
/// The unit that gave the buff; may be null.
ZORLO_BUILTIN_OWN(163, GetBuffTrigger, LFightObject, none, (const BuffRef& buff));

// Filling in a buff's values. The units, and the time-outs, count for nothing: the buff keeps its own. A
// buff whose values are set again gives up what the earlier values did to its carrier.

/// The units, the sub-state, the time-out, the buff, the skill's level, and the state's strength and its
/// rise per level.
ZORLO_BUILTIN_CHECKED(164, AddSubState, Void, none, 4,
                      (const Units& targetSelector, int32_t subStateId, int32_t timeout, const BuffRef& buff,
                       int32_t skillLevel, float buffAttr, float attrLvUp));
/// The units, the attribute, which of its values, how it changes (a Config::ECAttrChangeType), the change and
/// its rise per level, the level, the time-out and the buff. The attribute is the buff's own.
ZORLO_BUILTIN(165, AddBuffAttr, Void, none,
              (const Units& targetSelector, int32_t attrId, int32_t subType, int32_t valType, float addVal,
               float valLvUp, int32_t level, int32_t timeout, const BuffRef& buff));
/// The units, the shield, the time-out, the buff, the skill's level, and the value and its rise per level.
/// The shield is the buff's own, and a buff of another kind is left as it is.
ZORLO_BUILTIN_CHECKED(166, AddShield, Void, none, 5,
                      (const Units& targetSelector, int32_t shieldId, int32_t timeout, const BuffRef& buff,
                       int32_t skillLv, float val, float valLvUp));

}  // namespace Zorlo::LScriptHldBuff
