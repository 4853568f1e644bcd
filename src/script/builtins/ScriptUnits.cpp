/*
 * Holds the parts of the shared unit and owner helpers that need the complete LFightObject or need
 * no template.
 */
#include "script/builtins/ScriptUnits.h"

#include "battle/units/objects/LFightObject.h"

namespace Zorlo {

void ThrowWrongOwner(const LScriptObject* handleObj, OwnerComplaint complaint) {
    throw NullError(fmt::format(complaint, TextOf(handleObj)));
}

// The null test comes first, so a script that passed no table gets false.
bool HasUnits(const std::shared_ptr<XTable<LFightObject>>& units) { return units && units->GetSize() > 0; }

// The header spells this type out by hand. Should the table's list type change, the build stops
// here.
static_assert(std::same_as<UnitTableList, XTable<LFightObject>::List>);

// The copied shared pointers also keep each unit alive during the walk, even if a script removes
// it from the table.
UnitTableList UnitsCopy(const XTable<LFightObject>& units) { return units.GetAll(); }

}  // namespace Zorlo
