/// Named data tables and their text form: a line "{name}" per table, then "[a,b]" for its columns, then one
/// line of comma-separated values per row, every line ending in a carriage return and a line feed. A comma
/// in a value travels as a tab.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/containers/XMap.h"
#include "framework/core/data/DataTable.h"

namespace Zorlo::UData {

class DataSet {
public:
    DataSet() = default;
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;
    DataSet(DataSet&&) = default;
    DataSet& operator=(DataSet&&) = default;

    /// Null for a name that is not there.
    DataTable* Get(std::string_view tableName) const;
    /// Adds the table, or replaces the one of that name in its place. A table may be held under several
    /// names and by several sets.
    DataTable& Set(std::string tableName, std::shared_ptr<DataTable> table);

    /// Throws std::invalid_argument for what the text form cannot carry back as it is: a value with a tab or
    /// a line break, a row whose first value would read as a table or column line, a column name with a
    /// comma, a name with a line break, two tables of one name.
    std::string Serialize() const;
    /// Creates the folder; replaces the file whole, as UTF-8 without a byte-order mark.
    void Save(const std::string& fullPath) const;

    /// A missing file throws std::runtime_error; see DesSerialize for the rest.
    static DataSet Load(const std::string& fullPath);
    /// Throws std::invalid_argument for an empty text, a malformed line or a table named twice.
    static DataSet DesSerialize(std::string_view data);

    /// In the order in which names were first added, which is the order of writing.
    XMap<std::string, std::shared_ptr<DataTable>> TableDict;
};

}  // namespace Zorlo::UData
