#include "framework/core/data/DataSet.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Files.h"

namespace Zorlo::UData {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

/// Lines end at a carriage return, a line feed or the two together; a final line end opens no empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, kLineEnd) == 0 ? 2 : 1);
    }
    return lines;
}

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return pieces;
        start = comma + 1;
    }
}

std::string Replaced(std::string_view text, char from, char to) {
    std::string result(text);
    std::ranges::replace(result, from, to);
    return result;
}

/// The text between a table or column line's first and last characters.
std::string_view Inside(std::string_view line) {
    if (line.size() < 2)
        throw std::invalid_argument("The line \"" + std::string(line) + "\" is not closed");
    return line.substr(1, line.size() - 2);
}

/// What reads back as something else is refused rather than written wrongly.
void CheckWritable(const DataTable& table) {
    const auto refuse = [&table](std::string_view what) {
        throw std::invalid_argument("The table \"" + table.TableName +
                                    "\" cannot be written: " + std::string(what));
    };
    if (HasLineBreak(table.TableName))
        refuse("its name has a line break");
    for (const std::unique_ptr<DataColumn>& column : table.Columns()) {
        if (HasLineBreak(column->ColumnName()) || column->ColumnName().find(',') != std::string::npos)
            refuse("the column name \"" + column->ColumnName() + "\" has a comma or a line break");
    }
    for (size_t row = 0; row < table.Rows().size(); ++row) {
        for (size_t i = 0; i < table.Columns().size(); ++i) {
            const FieldValue& value = table.Rows()[row]->Get(static_cast<int32_t>(i));
            if (!value)
                continue;
            if (value->find_first_of("\t\r\n") != std::string::npos)
                refuse("a value of row " + std::to_string(row) + " has a tab or a line break");
            if (i == 0 && (value->starts_with('{') || value->starts_with('[')))
                refuse("the first value of row " + std::to_string(row) + " begins with a bracket");
        }
    }
}

void WriteTable(const DataTable& table, std::string& text) {
    text.append("{").append(table.TableName).append("}").append(kLineEnd);
    text.append("[");
    for (size_t i = 0; i < table.Columns().size(); ++i)
        text.append(i == 0 ? "" : ",").append(table.Columns()[i]->ColumnName());
    text.append("]").append(kLineEnd);
    for (const std::unique_ptr<DataRow>& row : table.Rows()) {
        for (size_t i = 0; i < table.Columns().size(); ++i) {
            const FieldValue& value = row->Get(static_cast<int32_t>(i));
            text.append(i == 0 ? "" : ",").append(value ? Replaced(*value, ',', '\t') : "");
        }
        text.append(kLineEnd);
    }
}

DataTable& CurrentTable(DataTable* table, std::string_view line) {
    if (!table)
        throw std::invalid_argument("The line \"" + std::string(line) + "\" comes before any table");
    return *table;
}

}  // namespace

DataTable* DataSet::Get(std::string_view tableName) const {
    const std::shared_ptr<DataTable>* table = TableDict.Find(tableName);
    return table ? table->get() : nullptr;
}

DataTable& DataSet::Set(std::string tableName, std::shared_ptr<DataTable> table) {
    if (!table)
        throw NullError("A data set holds no empty table: " + tableName);
    DataTable& kept = *table;
    if (std::shared_ptr<DataTable>* present = TableDict.Find(tableName))
        *present = std::move(table);
    else
        TableDict.Add(std::move(tableName), std::move(table));
    return kept;
}

std::string DataSet::Serialize() const {
    std::string text;
    std::vector<std::string_view> names;
    for (const auto& [name, table] : TableDict) {
        // A second table of a name would make the whole text unreadable.
        if (std::ranges::find(names, table->TableName) != names.end())
            throw std::invalid_argument("The table \"" + table->TableName + "\" cannot be written twice");
        names.push_back(table->TableName);
        CheckWritable(*table);
        WriteTable(*table, text);
    }
    return text;
}

void DataSet::Save(const std::string& fullPath) const {
    const std::string text = Serialize();
    if (const std::filesystem::path folder = std::filesystem::path(fullPath).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder);
    Files::Replace(fullPath, AsBytes(text));
}

DataSet DataSet::Load(const std::string& fullPath) {
    if (!Files::Exists(fullPath))
        throw std::runtime_error("File not Exists " + fullPath);
    const Bytes bytes = Files::Read(fullPath);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return DesSerialize(text);
}

DataSet DataSet::DesSerialize(std::string_view data) {
    if (data.empty())
        throw std::invalid_argument("data IsNullOrEmpty ");
    DataSet set;
    DataTable* table = nullptr;
    for (const std::string_view line : SplitLines(data)) {
        if (line.starts_with('{')) {
            std::string name(Inside(line));
            auto created = std::make_unique<DataTable>(name);
            table = created.get();
            set.TableDict.Add(std::move(name), std::move(created));
        } else if (line.starts_with('[')) {
            DataTable& current = CurrentTable(table, line);
            // A table without columns is written as "[]", and reads back as one.
            if (const std::string_view names = Inside(line); !names.empty()) {
                for (const std::string_view name : SplitAtCommas(names))
                    current.NewColumn(std::string(name));
            }
        } else {
            DataRow& row = CurrentTable(table, line).NewRow();
            const std::vector<std::string_view> pieces = SplitAtCommas(line);
            const size_t count = std::min(pieces.size(), row.Fields.size());
            for (size_t i = 0; i < count; ++i)
                row.Set(static_cast<int32_t>(i), Replaced(pieces[i], '\t', ','));
        }
    }
    return set;
}

}  // namespace Zorlo::UData
