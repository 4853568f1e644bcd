/// The built-in with which buff scripts read the parameter records that a skill hands its buffs, field by
/// field, by the names that scripts give the fields.
#pragma once

#include "script/builtins/BuiltinBinding.h"

namespace Zorlo::LScriptHldDynamicObj {

/// Where the table of built-ins finds this library's.
inline constexpr BuiltinLibrary kLibrary = BuiltinLibrary::DynamicObj;

/// A decimal field is answered as a single-precision float, any other as a whole number; a name that the
/// record lacks, as nothing. The state stays unset, which ends the tag as an error does, for null and for an
/// object that is no parameter record.
ZORLO_BUILTIN(205, get_field, Object, none, (const ObjectRef& param, const ScriptText& filed));

}  // namespace Zorlo::LScriptHldDynamicObj
