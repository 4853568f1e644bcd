/*
 * Supplies the behavior of referents that override nothing: they print their class name, and
 * refuse to be converted or walked.
 */
#include "script/values/ScriptReferent.h"

#include "engine/base/Errors.h"
#include "script/values/Conversion.h"
#include "script/values/XTableBase.h"

namespace Zorlo {

// The class is polymorphic, so typeid gives the type of the actual object.
std::string ScriptReferent::ToString() const { return TypeName(typeid(*this)); }

ObjectRef ScriptReferent::ToType(const TargetType& type) { Detail::ThrowBadCast(*this, type.info); }

XTableEnumerator ScriptReferent::GetEnumerator() {
    throw NotImplementedError(TypeName(typeid(*this)) + " cannot be walked.");
}

}  // namespace Zorlo
