/*
 * Keeps rows and columns in step from both sides: a new column appends a field to the rows already
 * there, and a new row appends one for each column already there. Lookup by position is
 * range-checked, and lookup by name compares upper-cased names in creation order.
 */
#include "framework/core/data/DataTable.h"

#include <stdexcept>

#include "engine/base/LetterCase.h"

namespace Zorlo::UData {

namespace {

template <class Item>
Item& At(const std::vector<std::unique_ptr<Item>>& items, int32_t index) {
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // 3 items, 2 passes while 3 and -1 throw.
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        throw std::out_of_range("There is no position " + std::to_string(index) + " of " +
                                std::to_string(items.size()));
    return *items[static_cast<size_t>(index)];
}

}  // namespace

DataColumn::DataColumn(DataTable& table, std::string columnName)
    : _columnName(std::move(columnName)),
      _columnNameU(Strings::ToUpperAscii(_columnName)),
      _columnNameL(Strings::ToLowerAscii(_columnName)),
      _table(&table) {
    if (_columnName.empty())
        throw std::invalid_argument("columnName");
    // The column is not yet in the table's list here. In a table with two columns its field lands
    // at index 2 of each row, the place that NewColumn then gives the column.
    for (const std::unique_ptr<DataRow>& row : table.Rows())
        row->AddDataField(*this);
}

DataRow::DataRow(DataTable& table) : _table(table) {
    for (const std::unique_ptr<DataColumn>& column : table.Columns())
        AddDataField(*column);
}

DataField& DataRow::AddDataField(DataColumn& column) {
    return *Fields.emplace_back(std::make_unique<DataField>(column, *this));
}

DataField& DataRow::AddDataField(DataColumn& column, FieldValue vaule) {
    DataField& field = AddDataField(column);
    field.SetValue(std::move(vaule));
    return field;
}

const FieldValue& DataRow::Get(int32_t index) const { return At(Fields, index).Value(); }

void DataRow::Set(int32_t index, FieldValue value) { At(Fields, index).SetValue(std::move(value)); }

const FieldValue& DataRow::Get(std::string_view columnName) const {
    if (const DataField* field = FindField(columnName))
        return field->Value();
    throw std::out_of_range("Column doesn't exist :" + std::string(columnName));
}

void DataRow::Set(std::string_view columnName, FieldValue value) {
    DataField* field = FindField(columnName);
    if (!field)
        throw std::out_of_range("Column doesn't exist");
    field->SetValue(std::move(value));
}

DataField* DataRow::FindField(std::string_view columnName) const {
    const std::string wanted = Strings::ToUpperAscii(columnName);
    // The first match wins: if columns "Id" and "ID" both exist, either name finds the earlier,
    // and the later field is reached only by position.
    for (const std::unique_ptr<DataField>& field : Fields) {
        if (field->Column().ColumnNameU() == wanted)
            return field.get();
    }
    return nullptr;
}

DataRow& DataTable::operator[](int32_t index) const { return At(_rows, index); }

DataColumn& DataTable::NewColumn(std::string columnName) {
    // Fields refer to this column by address, so it is built on the heap: moving the pointer into
    // the list leaves it in place.
    auto column = std::make_unique<DataColumn>(*this, std::move(columnName));
    return *_columns.emplace_back(std::move(column));
}

DataRow& DataTable::NewRow() { return *_rows.emplace_back(std::make_unique<DataRow>(*this)); }

DataColumn* DataTable::GetColumn(std::string_view columnName) const {
    const std::string wanted = Strings::ToUpperAscii(columnName);
    for (const std::unique_ptr<DataColumn>& column : _columns) {
        if (column->ColumnNameU() == wanted)
            return column.get();
    }
    return nullptr;
}

}  // namespace Zorlo::UData
