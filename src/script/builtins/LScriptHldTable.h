/// The built-ins of the script's one collection, the table. Positions count from 1, except that tab_del_index
/// counts from 0; stored scripts rely on both.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptWorker.h"
#include "script/values/IXData.h"
#include "script/values/XTable.h"

namespace Zorlo::LScriptHldTable {

BuiltinBindings Bindings();

/// A list of units passed as one of these arrives as a copy, so tab_add leaves the list itself as it was.
using ValueTable = std::shared_ptr<XTable<IXData>>;
using AnyTable = std::shared_ptr<XTableBase>;

ScriptHandler Handle_tab_create, Handle_tab_get, Handle_tab_get_random, Handle_tab_add, Handle_tab_del_index,
    Handle_tab_del_obj, Handle_tab_clear, Handle_tab_count, Handle_tab_indexof;

ScriptWorker<LRVSpan> Handle_tab_create_Real;
ScriptWorker<const ValueTable&, int32_t> Handle_tab_get_Real;
/// Draws from the battle's generator even when the table is empty.
ScriptWorker<const ValueTable&> Handle_tab_get_random_Real;
ScriptWorker<const ValueTable&, const LRObj&> Handle_tab_add_Real;
ScriptWorker<const AnyTable&, int32_t> Handle_tab_del_index_Real;
ScriptWorker<const AnyTable&, const LRObj&> Handle_tab_del_obj_Real;
ScriptWorker<const AnyTable&> Handle_tab_clear_Real;
ScriptWorker<const AnyTable&> Handle_tab_count_Real;
/// 0 when the value is not there. Texts and vectors are found by identity.
ScriptWorker<const ValueTable&, const LRObj&> Handle_tab_indexof_Real;

}  // namespace Zorlo::LScriptHldTable
