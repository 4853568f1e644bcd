/// How a library gives the rows of BuiltinTable their functions. It lists them in a function of its own,
///
///     BuiltinBindings Bindings() { return {ZORLO_BUILTIN(tab_get), ZORLO_BUILTIN(tab_add)}; }
///
/// and BuiltinBinding.cpp has a line for that function.
#pragma once

#include <string_view>
#include <vector>

#include "script/ScriptHandleSpanDele.h"
#include "script/builtins/BuiltinTable.h"

/// Names the pair Handle_<name> and Handle_<name>_Real of the current namespace.
#define ZORLO_BUILTIN(name) \
    ::Zorlo::BuiltinBinding(#name, ::Zorlo::Bind<&Handle_##name>(), Handle_##name##_Real)

namespace Zorlo {

struct BuiltinBinding {
    template <class... Params>
    BuiltinBinding(std::string_view builtin, ScriptHandleSpanDele function,
                   void (&/*worker*/)(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult&, Params...))
        : name(builtin), handler(std::move(function)), paramCount(sizeof...(Params)) {}

    std::string_view name;
    ScriptHandleSpanDele handler;
    size_t paramCount;
};

using BuiltinBindings = std::vector<BuiltinBinding>;

/// The handler of every row, by id. Throws std::logic_error when a binding does not fit the table, or when a
/// row is bound twice or not at all.
std::vector<ScriptHandleSpanDele> BindBuiltinTable();

}  // namespace Zorlo
