/// What the buff built-ins share: the caster, and the units of a table.
#pragma once

#include "battle/units/objects/LFightObject.h"
#include "script/builtins/LScriptHldBuff.h"

namespace Zorlo::LScriptHldBuff {

/// The owner as the unit that casts. Throws NullError for an owner of another kind.
inline LFightObject& CasterOf(LScriptObject* handleObj) {
    LFightObject* const caster = As<LFightObject>(handleObj);
    if (!caster)
        throw NullError("The owner of a buff built-in is no unit.");
    return *caster;
}

/// A copy of the table's units, since the scripts that a buff starts or ends may change the table. Throws
/// NullError for a table that holds a null, which only AddAllBuffTo passes over.
inline XTable<LFightObject>::List UnitsIn(const XTable<LFightObject>& targets) {
    XTable<LFightObject>::List units = targets.GetAll();
    for (const std::shared_ptr<LFightObject>& unit : units) {
        if (!unit)
            throw NullError("A table of units holds a null.");
    }
    return units;
}

}  // namespace Zorlo::LScriptHldBuff
