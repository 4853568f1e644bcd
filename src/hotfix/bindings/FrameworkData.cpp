#include <algorithm>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "framework/core/data/DataSet.h"
#include "framework/core/data/DataTable.h"
#include "hotfix/bind/Box.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

using UData::DataColumn;
using UData::DataField;
using UData::DataRow;
using UData::DataSet;
using UData::DataTable;
using UData::FieldValue;

// A script reaches the tables, columns, rows and fields of a data set by reference. Each of them lives in
// a home: a data set's, or that of a table made on its own. Every object handed to a script shares its
// home's ownership, so that none outlives what it refers to. A table of no data set that is set into
// another home's data set moves there, and its old home keeps the new one alive for the objects that
// scripts still hold. A table that a data set holds stays in its home when another set takes it too, and
// that set's home keeps the table's alive.
struct DataHome;
// The home of each table and of each data set, for one handed back by a script.
// Never destroyed: a home that the interpreter frees at exit still finds them.
std::unordered_map<const DataTable*, DataHome*>& Homes() {
    static auto* homes = new std::unordered_map<const DataTable*, DataHome*>();
    return *homes;
}
std::unordered_map<const DataSet*, DataHome*>& SetHomes() {
    static auto* homes = new std::unordered_map<const DataSet*, DataHome*>();
    return *homes;
}

struct DataHome : std::enable_shared_from_this<DataHome> {
    DataSet set;
    /// Tables of no data set: one made on its own, and those that a data set let go of when another took
    /// their name.
    std::vector<std::shared_ptr<DataTable>> loose;
    /// Columns, rows and fields made on their own, which the rows of this home's tables may refer to.
    std::vector<std::unique_ptr<DataColumn>> columns;
    std::vector<std::unique_ptr<DataRow>> rows;
    std::vector<std::unique_ptr<DataField>> fields;
    /// The homes that this one keeps alive: those that took tables of this one, and those whose tables
    /// this one's set holds too.
    std::vector<std::shared_ptr<DataHome>> adopters;

    DataHome() { SetHomes()[&set] = this; }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    void Own(const DataTable& table) { Homes()[&table] = this; }
    void Keep(DataHome& other) {
        if (std::ranges::none_of(adopters, [&other](const auto& each) { return each.get() == &other; }))
            adopters.push_back(other.shared_from_this());
    }
    /// A table that this home's set let go of, for the scripts that may hold it.
    void KeepLoose(std::shared_ptr<DataTable> table) {
        if (std::ranges::none_of(loose, [&table](const auto& each) { return each == table; }))
            loose.push_back(std::move(table));
    }
    void OwnAll() {
        for (const auto& [name, table] : set.TableDict)
            Own(*table);
    }
    ~DataHome() {
        SetHomes().erase(&set);
        for (const auto& [name, table] : set.TableDict)
            Forget(table.get());
        for (const auto& table : loose)
            Forget(table.get());
    }

private:
    void Forget(const DataTable* table) {
        const auto found = Homes().find(table);
        if (found != Homes().end() && found->second == this)
            Homes().erase(found);
    }
};

/// Whether `home` keeps `other` alive, itself or through the homes that took its tables.
bool Keeps(const DataHome& home, const DataHome& other) {
    std::vector<const DataHome*> next{&home};
    std::vector<const DataHome*> seen;
    while (!next.empty()) {
        const DataHome* each = next.back();
        next.pop_back();
        if (each == &other)
            return true;
        if (std::ranges::find(seen, each) != seen.end())
            continue;
        seen.push_back(each);
        for (const std::shared_ptr<DataHome>& adopter : each->adopters)
            next.push_back(adopter.get());
    }
    return false;
}

/// Only asked under a handle that keeps the home alive.
DataHome& HomeOf(const DataTable& table) {
    const auto found = Homes().find(&table);
    if (found == Homes().end())
        throw std::logic_error("The table has no home.");
    return *found->second;
}

/// The object, sharing the ownership of the handle it was reached from.
template <class T, class From>
std::shared_ptr<T> Within(const std::shared_ptr<From>& from, T& object) {
    return std::shared_ptr<T>(from, &object);
}
template <class T, class From>
std::shared_ptr<T> Within(const std::shared_ptr<From>& from, T* object) {
    return object ? std::shared_ptr<T>(from, object) : nullptr;
}
template <class T>
std::shared_ptr<T> Needed(std::shared_ptr<T> object, const char* what) {
    if (!object)
        throw NullError(std::string(what) + " is needed.");
    return object;
}

std::shared_ptr<DataHome> NewHome() { return std::make_shared<DataHome>(); }
std::shared_ptr<DataSet> SetOfHome(const std::shared_ptr<DataHome>& home) {
    home->OwnAll();
    return Within(home, home->set);
}
/// A data set handed to a script is always its home's.
DataHome& HomeOfSet(const DataSet& set) { return *SetHomes().at(&set); }

// A field's value is a text, or nil until it is set.
FieldValue ValueAt(lua_State* L, int index) {
    if (lua_isnoneornil(L, index))
        return std::nullopt;
    if (lua_type(L, index) != LUA_TSTRING)
        HotBind::ArgError(L, index, "string or nil");
    return HotBind::Get<std::string>(L, index);
}
void PushValue(lua_State* L, const FieldValue& value) {
    if (value)
        HotBind::Push(L, *value);
    else
        lua_pushnil(L);
}
template <class T, class Each>
int PushAll(lua_State* L, const std::shared_ptr<T>& owner, const std::vector<std::unique_ptr<Each>>& items) {
    lua_createtable(L, static_cast<int>(items.size()), 0);
    lua_Integer place = 0;
    for (const std::unique_ptr<Each>& each : items) {
        HotBind::Push(L, Within(owner, *each));
        lua_rawseti(L, -2, ++place);
    }
    return 1;
}

// Data sets.

std::shared_ptr<DataSet> NewDataSet() { return SetOfHome(NewHome()); }
std::shared_ptr<DataSet> LoadDataSet(const std::string& fullPath) {
    auto home = NewHome();
    home->set = DataSet::Load(fullPath);
    return SetOfHome(home);
}
std::shared_ptr<DataSet> ReadDataSet(std::string_view data) {
    auto home = NewHome();
    home->set = DataSet::DesSerialize(data);
    return SetOfHome(home);
}
std::shared_ptr<DataTable> TableOfSet(const std::shared_ptr<DataSet>& set, std::string_view name) {
    return Within(Needed(set, "A data set"), set->Get(name));
}
/// The set holds the table under the name, in place of a table of that name, which stays among the home's
/// loose tables for the scripts that hold it. A table of no data set moves into the set's home; one that a
/// data set holds stays in its own home, and the set shares it.
void SetTableOfSet(const std::shared_ptr<DataSet>& set, std::string name,
                   const std::shared_ptr<DataTable>& table) {
    DataHome& home = HomeOfSet(*Needed(set, "A data set"));
    DataHome& from = HomeOf(*Needed(table, "A table"));
    if (home.set.Get(name) == table.get())
        return;
    const auto loose = std::ranges::find(from.loose, table.get(), &std::shared_ptr<DataTable>::get);
    const bool moves = loose != from.loose.end();
    // One of the two homes will keep the other alive. Were that other to keep the first already, the two
    // would keep each other for ever.
    if (&from != &home && (moves ? Keeps(home, from) : Keeps(from, home)))
        throw std::invalid_argument("The table's data set depends on this one; it cannot be held here.");
    std::shared_ptr<DataTable> held;
    if (moves) {
        held = std::move(*loose);
        from.loose.erase(loose);
    } else {
        for (const auto& [each, owned] : from.set.TableDict) {
            if (owned.get() == table.get())
                held = owned;
        }
        if (!held)
            throw std::logic_error("The table is in no place of its home.");
    }
    if (std::shared_ptr<DataTable>* present = home.set.TableDict.Find(name))
        home.KeepLoose(std::move(*present));
    home.set.Set(std::move(name), std::move(held));
    if (&from == &home)
        return;
    if (!moves) {
        home.Keep(from);
        return;
    }
    home.Own(*table);
    // The columns, rows and fields made on their own go along, for the rows of the table may refer to them;
    // what stays behind may refer to them too, and the old home keeps the new one alive.
    const auto moveAll = [](auto& to, auto& items) {
        for (auto& each : items)
            to.push_back(std::move(each));
        items.clear();
    };
    moveAll(home.columns, from.columns);
    moveAll(home.rows, from.rows);
    moveAll(home.fields, from.fields);
    from.Keep(home);
}
/// A list of entries `{Key = name, Value = table}` in the order in which the names were first added, which
/// is the order of writing.
int TablesOfSet(lua_State* L) {
    const auto set = HotBind::Get<std::shared_ptr<DataSet>>(L, 1);
    lua_createtable(L, static_cast<int>(Needed(set, "A data set")->TableDict.Count()), 0);
    lua_Integer place = 0;
    for (const auto& [name, table] : set->TableDict) {
        lua_createtable(L, 0, 2);
        HotBind::Push(L, name);
        lua_setfield(L, -2, "Key");
        HotBind::Push(L, Within(set, *table));
        lua_setfield(L, -2, "Value");
        lua_rawseti(L, -2, ++place);
    }
    return 1;
}
std::string Serialize(const DataSet& set) { return set.Serialize(); }
void Save(const DataSet& set, const std::string& fullPath) { set.Save(fullPath); }

// Tables.

std::shared_ptr<DataTable> NewTable(std::string tableName) {
    auto home = NewHome();
    DataTable& table = *home->loose.emplace_back(std::make_shared<DataTable>(std::move(tableName)));
    home->Own(table);
    return Within(home, table);
}
const std::string& TableNameOf(const DataTable& table) { return table.TableName; }
void SetTableNameOf(DataTable& table, std::string name) { table.TableName = std::move(name); }
int ColumnsOf(lua_State* L) {
    const auto table = HotBind::Get<std::shared_ptr<DataTable>>(L, 1);
    return PushAll(L, table, Needed(table, "A table")->Columns());
}
int RowsOf(lua_State* L) {
    const auto table = HotBind::Get<std::shared_ptr<DataTable>>(L, 1);
    return PushAll(L, table, Needed(table, "A table")->Rows());
}
/// Positions count from 0.
std::shared_ptr<DataRow> RowAt(const std::shared_ptr<DataTable>& table, int32_t index) {
    return Within(table, (*Needed(table, "A table"))[index]);
}
std::shared_ptr<DataColumn> NewColumnOf(const std::shared_ptr<DataTable>& table, std::string columnName) {
    return Within(table, Needed(table, "A table")->NewColumn(std::move(columnName)));
}
std::shared_ptr<DataRow> NewRowOf(const std::shared_ptr<DataTable>& table) {
    return Within(table, Needed(table, "A table")->NewRow());
}
bool ContainsColumn(const DataTable& table, std::string_view columnName) {
    return table.ContainsColumn(columnName);
}
std::shared_ptr<DataColumn> GetColumn(const std::shared_ptr<DataTable>& table, std::string_view columnName) {
    return Within(table, Needed(table, "A table")->GetColumn(columnName));
}

// Columns.

/// Kept with its table, whose rows it gives a field each, though the table does not list it.
std::shared_ptr<DataColumn> NewColumn(const std::shared_ptr<DataTable>& table, std::string columnName) {
    if (!table)
        throw NullError("table");
    DataHome& home = HomeOf(*table);
    auto column = std::make_unique<DataColumn>(*table, std::move(columnName));
    return Within(table, *home.columns.emplace_back(std::move(column)));
}
std::shared_ptr<DataTable> TableOfColumn(const std::shared_ptr<DataColumn>& column) {
    return Within(column, Needed(column, "A column")->Table());
}
/// Only to a table of the same home, which lives as long as the column does.
void SetTableOfColumn(DataColumn& column, const std::shared_ptr<DataTable>& table) {
    if (&HomeOf(*Needed(table, "A table")) != &HomeOf(column.Table()))
        throw std::invalid_argument("The table is not of the column's data set.");
    column.SetTable(*table);
}

// Rows.

/// One field for each column of the table; the table does not list it.
std::shared_ptr<DataRow> NewRow(const std::shared_ptr<DataTable>& table) {
    if (!table)
        throw NullError("table");
    DataHome& home = HomeOf(*table);
    return Within(table, *home.rows.emplace_back(std::make_unique<DataRow>(*table)));
}
DataColumn& ColumnAt(lua_State* L, int index) {
    DataColumn& column = HotBind::Get<DataColumn&>(L, index);
    return column;
}
/// `AddDataField(column)` or `AddDataField(column, value)`.
int AddDataField(lua_State* L) {
    const auto row = HotBind::Get<std::shared_ptr<DataRow>>(L, 1);
    DataColumn& column = ColumnAt(L, 2);
    if (&HomeOf(column.Table()) != &HomeOf(Needed(row, "A row")->Table()))
        HotBind::ArgumentError(L, 2, "the column is not of the row's data set");
    DataField& field =
        lua_isnone(L, 3) ? row->AddDataField(column) : row->AddDataField(column, ValueAt(L, 3));
    HotBind::Push(L, Within(row, field));
    return 1;
}
/// By position from 0, by the column, or by the column's name in any letter case.
int RowGet(lua_State* L) {
    const DataRow& row = HotBind::Get<DataRow&>(L, 1);
    if (lua_type(L, 2) == LUA_TNUMBER)
        PushValue(L, row.Get(HotBind::Get<int32_t>(L, 2)));
    else if (lua_type(L, 2) == LUA_TSTRING)
        PushValue(L, row.Get(HotBind::Get<std::string_view>(L, 2)));
    else
        PushValue(L, row.Get(ColumnAt(L, 2)));
    return 1;
}
int RowSet(lua_State* L) {
    DataRow& row = HotBind::Get<DataRow&>(L, 1);
    FieldValue value = ValueAt(L, 3);
    if (lua_type(L, 2) == LUA_TNUMBER)
        row.Set(HotBind::Get<int32_t>(L, 2), std::move(value));
    else if (lua_type(L, 2) == LUA_TSTRING)
        row.Set(HotBind::Get<std::string_view>(L, 2), std::move(value));
    else
        row.Set(ColumnAt(L, 2), std::move(value));
    return 0;
}
int FieldsOf(lua_State* L) {
    const auto row = HotBind::Get<std::shared_ptr<DataRow>>(L, 1);
    return PushAll(L, row, Needed(row, "A row")->Fields);
}

// Fields.

/// Kept with the row's table; the row does not list it.
std::shared_ptr<DataField> NewField(const std::shared_ptr<DataColumn>& column,
                                    const std::shared_ptr<DataRow>& row) {
    if (!column)
        throw NullError("column");
    if (!row)
        throw NullError("row");
    DataHome& home = HomeOf(row->Table());
    if (&HomeOf(column->Table()) != &home)
        throw std::invalid_argument("The column is not of the row's data set.");
    return Within(row, *home.fields.emplace_back(std::make_unique<DataField>(*column, *row)));
}
std::shared_ptr<DataRow> RowOfField(const std::shared_ptr<DataField>& field) {
    return Within(field, Needed(field, "A field")->Row());
}
std::shared_ptr<DataColumn> ColumnOfField(const std::shared_ptr<DataField>& field) {
    return Within(field, Needed(field, "A field")->Column());
}
int FieldValueOf(lua_State* L) {
    PushValue(L, HotBind::Get<DataField&>(L, 1).Value());
    return 1;
}
int SetFieldValueOf(lua_State* L) {
    DataField& field = HotBind::Get<DataField&>(L, 1);
    field.SetValue(ValueAt(L, 2));
    return 0;
}

}  // namespace

size_t DataHomesInUse() { return SetHomes().size(); }

void BindFrameworkData(lua_State* L) {
    using HotBind::ClassBinder;
    ClassBinder<DataSet>(L, "DataSet")
        .Static<&NewDataSet>("New")
        .Static<&TableOfSet>("Get")
        .Static<&SetTableOfSet>("Set")
        .RawProperty("TableDict", &TablesOfSet)
        .Static<&Serialize>("Serialize")
        .Static<&Save>("Save")
        .Static<&LoadDataSet>("Load")
        .Static<&ReadDataSet>("DesSerialize");
    ClassBinder<DataTable>(L, "DataTable")
        .Static<&NewTable>("New")
        .Property<&TableNameOf, &SetTableNameOf>("TableName")
        .RawProperty("Columns", &ColumnsOf)
        .RawProperty("Rows", &RowsOf)
        .Static<&RowAt>("Get")
        .Static<&NewColumnOf>("NewColumn")
        .Static<&NewRowOf>("NewRow")
        .Static<&ContainsColumn>("ContainsColumn")
        .Static<&GetColumn>("GetColumn");
    ClassBinder<DataColumn>(L, "DataColumn")
        .Static<&NewColumn>("New")
        .Property<&DataColumn::Index, &DataColumn::SetIndex>("Index")
        .Property<&DataColumn::ColumnName>("ColumnName")
        .Property<&DataColumn::ColumnNameU>("ColumnNameU")
        .Property<&DataColumn::ColumnNameL>("ColumnNameL")
        .Property<&TableOfColumn, &SetTableOfColumn>("Table");
    ClassBinder<DataRow>(L, "DataRow")
        .Static<&NewRow>("New")
        .Raw("AddDataField", &AddDataField)
        .Raw("Get", &RowGet)
        .Raw("Set", &RowSet)
        .RawProperty("Fields", &FieldsOf);
    ClassBinder<DataField>(L, "DataField")
        .Static<&NewField>("New")
        .Property<&RowOfField>("Row")
        .Property<&ColumnOfField>("Column")
        .RawProperty("Value", &FieldValueOf, &SetFieldValueOf);
}

}  // namespace Zorlo::Bindings
