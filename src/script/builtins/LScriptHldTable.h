/// The built-ins of the script's one collection, the table. Positions count from 1, except that tab_del_index
/// counts from 0; stored scripts rely on both.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/values/IXData.h"
#include "script/values/XTable.h"

namespace Zorlo::LScriptHldTable {

/// Where the table of built-ins finds this library's.
inline constexpr BuiltinLibrary kLibrary = BuiltinLibrary::Table;

/// A list of units passed as one of these arrives as a copy, so tab_add leaves the list itself as it was.
using ValueTable = std::shared_ptr<XTable<IXData>>;
using AnyTable = std::shared_ptr<XTableBase>;

ZORLO_BUILTIN_OWN(194, tab_create, Table, baseFunc, (LRVSpan args));
ZORLO_BUILTIN_CHECKED(195, tab_get, Object, baseFunc, 2, (const ValueTable& tab, int32_t position));
/// Draws from the battle's generator even when the table is empty.
ZORLO_BUILTIN(196, tab_get_random, Object, baseFunc, (const ValueTable& tab));
ZORLO_BUILTIN(197, tab_add, Void, baseFunc, (const ValueTable& tab, const LRObj& item));
ZORLO_BUILTIN(198, tab_del_index, Void, baseFunc, (const AnyTable& tab, int32_t index));
ZORLO_BUILTIN_OWN(199, tab_del_obj, Void, baseFunc, (const AnyTable& tab, const LRObj& obj));
ZORLO_BUILTIN_OWN(200, tab_clear, Void, baseFunc, (const AnyTable& tab));
ZORLO_BUILTIN_OWN(201, tab_count, Int, baseFunc, (const AnyTable& tab));
/// 0 when the value is not there. Texts and vectors are found by identity.
ZORLO_BUILTIN_CHECKED(202, tab_indexof, Int, baseFunc, 2, (const ValueTable& tab, const LRObj& obj));

}  // namespace Zorlo::LScriptHldTable
