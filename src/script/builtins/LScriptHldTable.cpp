/*
 * Carries out the script's table calls: making a table, reading, drawing, adding, removing,
 * counting and searching. Functions without the _Real ending unpack raw arguments and pass them to
 * the _Real worker of the same name, which does the work. Workers report through rc, with Error
 * for refused input and Finish for an answer, and what lasts between calls is the table itself.
 * Deleting by value and searching both compare through Holds, so they agree on what counts as the
 * same.
 */
#include "script/builtins/LScriptHldTable.h"

#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "script/ILScript.h"
#include "script/values/LinkCutter.h"

namespace Zorlo::LScriptHldTable {

namespace {

// The stored item is turned into an LRObj first so that IsSame compares two values of one form. An
// empty place in the table matches nothing.
bool Holds(const XTableBase& tab, int32_t index, const LRObj& value) {
    const ObjectRef item = tab.GetItem(index);
    return item && LRObj::ParseFromSlow(item).IsSame(value);
}

std::string TextOfValue(const LRObj& value) { return TextOf(value.GetObject().get()); }

}  // namespace

void Handle_tab_create(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                       int32_t argsLength, LRVSpan args) {
    // A count of 0 skips the comparison, and the worker then takes whatever args holds. A positive
    // count has to equal the span's length, so 2 with 3 values is refused.
    if (argsLength > 0 && argsLength != args.Length())
        return rc.Error(script, "", handleObj, lco, "args length not match");
    Handle_tab_create_Real(script, handleObj, lco, rc, args);
}

void Handle_tab_create_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, LRVSpan items) {
    XTable<IXData>::List list = XTable<IXData>::NewList();
    list.reserve(items.Span.size());
    for (const LRV& item : items)
        list.push_back(LRObj::ParseFrom(item).ToIXData());
    rc.Finish(ScriptPool::MakeInCurrent<XTable<IXData>>(std::move(list)));
}

void Handle_tab_get_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         const ValueTable& tab, int32_t position) {
    // In a table of 3, positions 1 to 3 become 0 to 2 and pass, while 0 and 4 become -1 and 3 and
    // are refused. The error text shows this index, one less than the script's position.
    const int32_t index = position - 1;
    if (!tab || index < 0 || index >= tab->GetSize()) {
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_tab_get_Real error, tab:{},index:{}", TextOf(tab.get()), index));
    }
    rc.Finish((*tab)[index]);
}

void Handle_tab_get_random_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, const ValueTable& tab) {
    if (!tab)
        return rc.Error(script, "", handleObj, lco, "Handle_tab_get_random_Real, tab:");
    const int32_t size = tab->GetSize();
    // Drawn before the test for an empty table, since skipping the draw would change the results
    // of later ones. For 4 items the index is 0 to 3.
    const int32_t index = script.holder().Core().Random().Range(0, size);
    if (size == 0) {
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_tab_get_random_Real error, size:{},randomIndex:{},tab:{}", size,
                                    index, tab->ToString()));
    }
    rc.Finish((*tab)[index]);
}

void Handle_tab_add_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         const ValueTable& tab, const LRObj& item) {
    if (!tab || item.IsNull()) {
        return rc.Error(
            script, "", handleObj, lco,
            fmt::format("Handle_tab_add_Real error, tab:{},item:{}", TextOf(tab.get()), TextOfValue(item)));
    }
    // A table inside a table can close a ring of references, which counting alone does not free,
    // so the holder's LinkCutter is told of tab before the link is made.
    if (As<XTableBase>(item.obj.get()))
        script.holder().LinkCutter().Watch(tab);
    tab->AddValue(item.ToIXData());
    rc.Finish();
}

void Handle_tab_del_index_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, const AnyTable& tab, int32_t index) {
    // -1 passes, and is refused by the table in its own words.
    if (!tab || index < -1 || index >= tab->GetSize()) {
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_tab_del_index_Real, tab:{},index:{}", TextOf(tab.get()), index));
    }
    tab->RemoveAt(index);
    rc.Finish();
}

void Handle_tab_del_obj(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        int32_t argsLength, LRVSpan args) {
    if (argsLength < 2) {
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_tab_del_obj Error, args is error! count:{}", argsLength));
    }
    const AnyTable tab = args[0].GetTable();
    Handle_tab_del_obj_Real(script, handleObj, lco, rc, tab, LRObj::ParseFrom(args[1]));
}

void Handle_tab_del_obj_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const AnyTable& tab, const LRObj& obj) {
    if (!tab || obj.IsNull()) {
        const std::string tabText = TextOf(tab.get());
        const std::string objText = TextOfValue(obj);
        return rc.Error(script, SpacedArgsDesc(tabText, objText), handleObj, lco,
                        fmt::format("Handle_tab_del_obj, tab:{},obj:{}", tabText, objText));
    }
    // Runs from the end because RemoveAt moves later items down. Going upward through [a, a, b] to
    // delete a would remove index 0 and then step over the second a, which has moved there. All
    // matches go, and finding none is no error.
    for (int32_t index = tab->GetSize() - 1; index >= 0; --index) {
        if (Holds(*tab, index, obj))
            tab->RemoveAt(index);
    }
    rc.Finish();
}

void Handle_tab_clear(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                      int32_t, LRVSpan args) {
    Handle_tab_clear_Real(script, handleObj, lco, rc, args[0].GetTable());
}

void Handle_tab_clear_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, const AnyTable& tab) {
    if (!tab)
        return rc.Error(script, "", handleObj, lco, "Handle_tab_clear_Real error, tab is null");
    // Empties the table in place, so whoever else holds the same one sees it empty too.
    tab->Clear();
    rc.Finish();
}

void Handle_tab_count(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                      int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_tab_count failed, args not exist");
    Handle_tab_count_Real(script, handleObj, lco, rc, args[0].GetTable());
}

void Handle_tab_count_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                           const AnyTable& tab) {
    // A missing table counts as empty here, where the other workers that take a table refuse it.
    rc.Finish(tab ? tab->GetSize() : 0);
}

void Handle_tab_indexof_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const ValueTable& tab, const LRObj& obj) {
    if (!tab || obj.IsNull())
        return rc.Error(script, "", handleObj, lco, "Handle_tab_indexof_Real, tab:" + TextOf(tab.get()));
    // The first match wins, and its index is raised by 1 to make a position: a match at index 2
    // answers 3. That keeps 0 free to mean not found.
    for (int32_t index = 0; index < tab->GetSize(); ++index) {
        if (Holds(*tab, index, obj))
            return rc.Finish(index + 1);
    }
    rc.Finish(0);
}

}  // namespace Zorlo::LScriptHldTable
