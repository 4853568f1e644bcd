/// What the libraries of built-ins share about the objects that a call acts on: its owner as the kind of
/// object that the built-in needs, the null that a script may pass in its place, and the tables of units
/// that scripts pass. What a library says of a wrong owner or of a null stays its own: it passes its words
/// in.
#pragma once

#include <fmt/core.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Errors.h"
#include "script/values/XTable.h"

namespace Zorlo {

class LFightObject;
class LScriptObject;

/// What a built-in says of an owner of the wrong kind, or of none; {} stands for the owner's text.
using OwnerComplaint = fmt::format_string<std::string>;

/// The words of the built-ins that have none of their own.
inline constexpr OwnerComplaint kWrongOwner = "{} is not the kind of object that the built-in acts on.";

/// Throws NullError.
[[noreturn]] void ThrowWrongOwner(const LScriptObject* handleObj, OwnerComplaint complaint);

/// The owner as a T. Throws NullError for an owner of another kind, or for none.
template <Referent T>
T& OwnerAs(LScriptObject* handleObj, OwnerComplaint complaint = kWrongOwner) {
    if (T* const owner = As<T>(handleObj))
        return *owner;
    ThrowWrongOwner(handleObj, complaint);
}

/// What a script passed, used without a test of its own: a unit of a list, a scope, a buff. Throws NullError
/// for null.
template <class T>
T& Present(const std::shared_ptr<T>& value, std::string_view complaint) {
    if (!value)
        throw NullError(std::string(complaint));
    return *value;
}

/// Whether the script passed a table, and the table holds a unit.
bool HasUnits(const std::shared_ptr<XTable<LFightObject>>& units);

/// The list of a table of units, XTable<LFightObject>::List, by a name that needs no complete unit class.
using UnitTableList =
    std::vector<std::shared_ptr<LFightObject>, ScriptPool::Allocator<std::shared_ptr<LFightObject>>>;

/// A copy of the table's units, for a walk whose steps run scripts, which may change the table.
UnitTableList UnitsCopy(const XTable<LFightObject>& units);

}  // namespace Zorlo
