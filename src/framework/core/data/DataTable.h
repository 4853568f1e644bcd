/// A small in-memory table: named columns and rows of text values, one field per column in each row. Rows
/// and columns keep their creation order, and a row always holds exactly one field per column, at the
/// column's position.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorlo::UData {

class DataColumn;
class DataRow;
class DataTable;

/// A value that is absent until it is set.
using FieldValue = std::optional<std::string>;

class DataField {
public:
    DataField(DataColumn& column, DataRow& row) : _row(row), _column(column) {}

    DataRow& Row() const { return _row; }
    DataColumn& Column() const { return _column; }
    const FieldValue& Value() const { return _value; }
    void SetValue(FieldValue value) { _value = std::move(value); }

private:
    DataRow& _row;
    DataColumn& _column;
    FieldValue _value;
};

class DataColumn {
public:
    /// Gives every row of the table a field for the new column. An empty name throws std::invalid_argument.
    DataColumn(DataTable& table, std::string columnName);

    /// The table does not keep it up to date; it is whatever a caller set.
    int32_t Index() const { return _index; }
    void SetIndex(int32_t index) { _index = index; }
    const std::string& ColumnName() const { return _columnName; }
    const std::string& ColumnNameU() const { return _columnNameU; }
    const std::string& ColumnNameL() const { return _columnNameL; }
    DataTable& Table() const { return *_table; }
    void SetTable(DataTable& table) { _table = &table; }

private:
    std::string _columnName;
    std::string _columnNameU;
    std::string _columnNameL;
    DataTable* _table;
    int32_t _index = 0;
};

class DataRow {
public:
    /// One empty field per column of the table, in column order.
    explicit DataRow(DataTable& table);
    DataRow(const DataRow&) = delete;
    DataRow& operator=(const DataRow&) = delete;

    DataField& AddDataField(DataColumn& column);
    DataField& AddDataField(DataColumn& column, FieldValue vaule);

    /// By position; out of range throws std::out_of_range.
    const FieldValue& Get(int32_t index) const;
    void Set(int32_t index, FieldValue value);
    /// By the column's name in any letter case; a name that no field's column has throws std::out_of_range.
    const FieldValue& Get(std::string_view columnName) const;
    void Set(std::string_view columnName, FieldValue value);
    const FieldValue& Get(const DataColumn& column) const { return Get(column.ColumnName()); }
    void Set(const DataColumn& column, FieldValue value) { Set(column.ColumnName(), std::move(value)); }

    DataTable& Table() const { return _table; }
    std::vector<std::unique_ptr<DataField>> Fields;

private:
    DataField* FindField(std::string_view columnName) const;

    DataTable& _table;
};

class DataTable {
public:
    explicit DataTable(std::string tableName) : TableName(std::move(tableName)) {}
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    const std::vector<std::unique_ptr<DataColumn>>& Columns() const { return _columns; }
    const std::vector<std::unique_ptr<DataRow>>& Rows() const { return _rows; }
    /// Out of range throws std::out_of_range.
    DataRow& operator[](int32_t index) const;

    DataColumn& NewColumn(std::string columnName);
    DataRow& NewRow();
    /// Names match in any letter case.
    bool ContainsColumn(std::string_view columnName) const { return GetColumn(columnName) != nullptr; }
    DataColumn* GetColumn(std::string_view columnName) const;

    std::string TableName;

private:
    std::vector<std::unique_ptr<DataColumn>> _columns;
    std::vector<std::unique_ptr<DataRow>> _rows;
};

}  // namespace Zorlo::UData
