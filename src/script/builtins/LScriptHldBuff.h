/// The built-ins with which skill, buff and AI scripts put a skill's buffs on units, end and clean them, ask
/// about them, and fill in the values of a sub-state, attribute or shield buff. The caster is the call's
/// owner. An enemy may resist a buff by its level, at the cost of a draw, so the order in which units and
/// buffs are visited is part of a battle's result.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptWorker.h"
#include "script/values/XTable.h"

namespace Zorlo {
class LBuff;
class LFightObject;
}  // namespace Zorlo

namespace Zorlo::LScriptHldBuff {

BuiltinBindings Bindings();

using Units = std::shared_ptr<XTable<LFightObject>>;
using BuffRef = std::shared_ptr<LBuff>;

// Adding. Each unit gets a copy of the buff's start arguments.

ScriptHandler Handle_AddBuffTo, Handle_AddBuffByBuffId, Handle_AddAllBuffTo, Handle_AddPassiveSkillBuff;

/// The units, the owner's skill and one of its buffs, at the level of the owner's skill. Answers, unit by
/// unit, the new buff or null; nothing at all for no units.
ScriptWorker<const Units&, int32_t, int32_t> Handle_AddBuffTo_Real;
/// As AddBuffTo. The level that it is given counts for nothing.
ScriptWorker<const Units&, int32_t, int32_t, int32_t> Handle_AddBuffByBuffId_Real;
/// Every buff of the skill's row but the one excluded, in the row's order, each on the living units.
ScriptWorker<const Units&, int32_t, int32_t> Handle_AddAllBuffTo_Real;
/// The buffs that the rules of the owner's skill hand out when it is passive.
ScriptWorker<int32_t> Handle_AddPassiveSkillBuff_Real;

// Ending and cleaning.

ScriptHandler Handle_RemoveBuff, Handle_RemoveBuffId, Handle_CleanDebuff, Handle_CleanBuff;

/// Ends the buff; the units count for nothing.
ScriptWorker<const Units&, const BuffRef&> Handle_RemoveBuff_Real;
/// Ends every unit's buffs of that id.
ScriptWorker<const Units&, int32_t> Handle_RemoveBuffId_Real;
/// The living units lose the buffs of that kind that may be cleaned.
ScriptWorker<const Units&> Handle_CleanDebuff_Real, Handle_CleanBuff_Real;

// Questions, about the owner or a buff.

ScriptHandler Handle_CheckHaveBuff, Handle_GetSkillBuffTime, Handle_GetBuffTrigger;

ScriptWorker<int32_t> Handle_CheckHaveBuff_Real;
/// The remove count that the owner's skill gives its buff: milliseconds or hits, as the buff's rule has it.
ScriptWorker<int32_t, int32_t> Handle_GetSkillBuffTime_Real;
/// The unit that gave the buff; may be null.
ScriptWorker<const BuffRef&> Handle_GetBuffTrigger_Real;

// Filling in a buff's values. The units, and the time-outs, count for nothing: the buff keeps its own. A
// buff whose values are set again gives up what the earlier values did to its carrier.

ScriptHandler Handle_AddSubState, Handle_AddBuffAttr, Handle_AddShield;

/// The units, the sub-state, the time-out, the buff, the skill's level, and the state's strength and its
/// rise per level.
ScriptWorker<const Units&, int32_t, int32_t, const BuffRef&, int32_t, float, float> Handle_AddSubState_Real;
/// The units, the attribute, which of its values, how it changes (a Config::ECAttrChangeType), the change and
/// its rise per level, the level, the time-out and the buff. The attribute is the buff's own.
ScriptWorker<const Units&, int32_t, int32_t, int32_t, float, float, int32_t, int32_t, const BuffRef&>
    Handle_AddBuffAttr_Real;
/// The units, the shield, the time-out, the buff, the skill's level, and the value and its rise per level.
/// The shield is the buff's own, and a buff of another kind is left as it is.
ScriptWorker<const Units&, int32_t, int32_t, const BuffRef&, int32_t, float, float> Handle_AddShield_Real;

}  // namespace Zorlo::LScriptHldBuff
