/// The fixed built-ins: their ids, which are part of the script file's format, and their signatures, from
/// which the exporter writes calls of their workers. The rows are made from the libraries' declarations
/// (BuiltinBinding.h), in the order of the frozen lists of BuiltinIds.h.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/LCSType.h"
#include "script/builtins/LFuncAttr.h"

namespace Zorlo {

ZORLO_ENUM(BuiltinLibrary, Cmn, Object, PathFinding, Skill, Battle, Scene, Buff, Util, Table, Guide,
           DynamicObj);

/// Where the library's handlers and workers are declared, such as "LScriptHldCmn".
std::string NamespaceOf(BuiltinLibrary library);

/// A parameter of a built-in's worker, after the four that every worker has.
struct BuiltinParam {
    enum class Kind {
        Bool,
        Number,
        Enumeration,
        Text,
        Vector,
        Reference,  ///< A table or an object, which may be null.
        Value,      ///< Any script value, as it is.
        Rest,       ///< All remaining arguments.
    };

    Kind kind;
    std::string_view type;  ///< As scripts declare it.
    std::string_view name;
    std::string_view defaultValue;  ///< As C++ writes it; empty when a call has to give the argument.
};

struct BuiltinRow {
    int32_t id;
    BuiltinLibrary library;
    std::string_view name;
    std::vector<BuiltinParam> params = {};
    LCSType result = LCSType::Void;
    LFuncAttr flags = LFuncAttr::none;
};

/// The row of id n is at index n. Throws std::logic_error when an id has no declaration.
std::span<const BuiltinRow> BuiltinTable();
/// The built-ins that a host registers after the fixed ones, by name (LScriptHldGuide::RegisterHot), in the
/// order in which the sample registers them. They have no fixed id: each row's is -1.
std::span<const BuiltinRow> HotBuiltinTable();

}  // namespace Zorlo
