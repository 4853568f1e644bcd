/// The built-in with which buff scripts read the parameter records that a skill hands its buffs, field by
/// field, by the names that scripts give the fields.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptWorker.h"

namespace Zorlo::LScriptHldDynamicObj {

BuiltinBindings Bindings();

ScriptHandler Handle_get_field;

/// A decimal field is answered as a single-precision float, any other as a whole number; a name that the
/// record lacks, as nothing. The state stays unset, which ends the tag as an error does, for null and for an
/// object that is no parameter record.
ScriptWorker<const ObjectRef&, const ScriptText&> Handle_get_field_Real;

}  // namespace Zorlo::LScriptHldDynamicObj
