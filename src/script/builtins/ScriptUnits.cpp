#include "script/builtins/ScriptUnits.h"

#include "battle/units/objects/LFightObject.h"

namespace Zorlo {

void ThrowWrongOwner(const LScriptObject* handleObj, OwnerComplaint complaint) {
    throw NullError(fmt::format(complaint, TextOf(handleObj)));
}

bool HasUnits(const std::shared_ptr<XTable<LFightObject>>& units) { return units && units->GetSize() > 0; }

std::vector<std::shared_ptr<LFightObject>> UnitsCopy(const XTable<LFightObject>& units) {
    return units.GetAll();
}

}  // namespace Zorlo
