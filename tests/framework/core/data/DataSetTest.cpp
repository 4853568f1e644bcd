/*
 * Checks the text form of a set of tables, in which a table is a name in braces, a column line in
 * square brackets and one comma-separated line per row. Most tests build a set in memory or parse
 * a literal text, then compare the text or the cells. Values that the format could not carry back
 * are expected to fail when written, and malformed text when read. Columns can be addressed by
 * index, by name without regard to case, or by the column object.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "framework/core/data/DataSet.h"
#include "support/TempFolder.h"

namespace Zorlo::UData {
namespace {

using testing::HasSubstr;
using testing::Optional;
using testing::ThrowsMessage;

DataTable& AddTable(DataSet& set, const std::string& name, std::initializer_list<const char*> columns) {
    DataTable& table = set.Set(name, std::make_unique<DataTable>(name));
    for (const char* column : columns)
        table.NewColumn(column);
    return table;
}

TEST(DataSetTest, ATableIsWrittenAsItsNameColumnsAndRows) {
    DataSet set;
    DataTable& table = AddTable(set, "T", {"a", "b"});
    table.NewRow().Set(0, "x");
    // The row never got a value for b, and a null value is written as nothing after its comma.
    EXPECT_EQ(set.Serialize(), "{T}\r\n[a,b]\r\nx,\r\n");
}

TEST(DataSetTest, PlainValuesWithCommasReadBackAsWritten) {
    DataSet set;
    DataTable& first = AddTable(set, "units", {"id", "name", "note"});
    DataRow& row = first.NewRow();
    // A comma inside a value would split the cell, so it is written as a tab and turned back on
    // reading: "1,5" is stored as "1\t5".
    row.Set(0, "1,5");
    row.Set("NAME", "Kara, the bold");
    first.NewRow().Set(2, "");
    AddTable(set, "empty", {});
    // A column added later reaches the rows that are already there.
    first.NewColumn("late");
    first[0].Set("late", "\xE4\xB8\xAD,\xE6\x96\x87");

    Testing::TempFolder folder;
    const std::string path = folder / "deep/set.txt";
    set.Save(path);
    // Binary mode keeps the line ends as they are in the file.
    std::ifstream file(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), {});
    // The note was never set, so nothing stands between the last two commas; the value of the late
    // column follows them.
    EXPECT_THAT(written, HasSubstr("1\t5,Kara\t the bold,,"));

    const DataSet back = DataSet::Load(path);
    const DataTable& units = *back.Get("units");
    ASSERT_EQ(units.Columns().size(), 4U);
    ASSERT_EQ(units.Rows().size(), 2U);
    EXPECT_THAT(units[0].Get("id"), Optional(std::string("1,5")));
    EXPECT_THAT(units[0].Get(*units.Columns()[1]), Optional(std::string("Kara, the bold")));
    EXPECT_THAT(units[0].Get(3), Optional(std::string("\xE4\xB8\xAD,\xE6\x96\x87")));
    // Null and empty values both come back empty.
    EXPECT_THAT(units[1].Get(0), Optional(std::string()));
    EXPECT_THAT(units[1].Get(2), Optional(std::string()));
    EXPECT_TRUE(back.Get("empty")->Columns().empty());
    EXPECT_EQ(back.Get("missing"), nullptr);
}

TEST(DataSetTest, WhatTheTextCannotCarryBackIsRefusedOnWriting) {
    // These would change their meaning on the way back: a tab would be read as a comma, a line
    // break would end the row, and a leading bracket would make the row look like a table or
    // column line.
    const std::pair<const char*, const char*> values[] = {
        {"a\tb", "a tab"}, {"two\nlines", "a line break"}, {"{first", "begins with a bracket"}};
    for (const auto& [value, reason] : values) {
        DataSet set;
        AddTable(set, "T", {"a"}).NewRow().Set(0, value);
        // Set accepted the value without complaint; the refusal comes from Serialize.
        EXPECT_THAT([&set] { set.Serialize(); }, ThrowsMessage<std::invalid_argument>(HasSubstr(reason)));
    }
    DataSet commaInName;
    AddTable(commaInName, "T", {"a,b"});
    EXPECT_THROW(commaInName.Serialize(), std::invalid_argument);
    // One table under two names would be read back as a name given twice.
    DataSet twice;
    const auto shared = std::make_shared<DataTable>("T");
    // The text carries the table's own name and not the key it is stored under, so both entries
    // would be written as T.
    twice.Set("T", shared);
    twice.Set("again", shared);
    EXPECT_THAT([&twice] { twice.Serialize(); }, ThrowsMessage<std::invalid_argument>(HasSubstr("twice")));
}

TEST(DataSetTest, ReadingTakesLineEndsOfEveryKindAndShortOrLongRows) {
    // The text mixes all three line ends: \n after the name, \r after the columns and \r\n after
    // the first row. The second \r\n makes an empty line, and the last line has no end at all.
    const DataSet set = DataSet::DesSerialize("{T}\n[a,b,c]\rx,y,z,extra\r\n\r\n[d]\n1");
    const DataTable& table = *set.Get("T");
    ASSERT_EQ(table.Rows().size(), 3U);
    EXPECT_THAT(table[0].Get(2), Optional(std::string("z")));
    EXPECT_EQ(table[0].Fields.size(), 4U);
    // An empty line is a row whose first value is empty and whose others are null.
    EXPECT_THAT(table[1].Get(0), Optional(std::string()));
    EXPECT_EQ(table[1].Get(1), std::nullopt);
    // A column line inside the rows adds a column to every row.
    EXPECT_THAT(table[2].Get("A"), Optional(std::string("1")));
    EXPECT_EQ(table[2].Get("D"), std::nullopt);
}

TEST(DataSetTest, FaultsAreErrorsWithTheirMessages) {
    EXPECT_THAT([] { DataSet::DesSerialize(""); },
                ThrowsMessage<std::invalid_argument>("data IsNullOrEmpty "));
    EXPECT_THAT([] { DataSet::Load("/no/such/set.txt"); },
                ThrowsMessage<std::runtime_error>("File not Exists /no/such/set.txt"));
    // In turn: a row before any table, a column without a name, a table name given twice, and a
    // brace that is never closed.
    EXPECT_THROW(DataSet::DesSerialize("x,y\r\n"), std::invalid_argument);
    EXPECT_THROW(DataSet::DesSerialize("{T}\r\n[a,,b]\r\n"), std::invalid_argument);
    EXPECT_THROW(DataSet::DesSerialize("{T}\r\n{T}\r\n"), std::invalid_argument);
    EXPECT_THROW(DataSet::DesSerialize("{\r\n"), std::invalid_argument);

    DataTable table("T");
    table.NewColumn("a");
    DataRow& row = table.NewRow();
    EXPECT_TRUE(table.ContainsColumn("A"));
    // The lookup gives the table's own column object and not a copy, so the addresses match.
    EXPECT_EQ(table.GetColumn("A"), table.Columns()[0].get());
    // Reading by an unknown name includes that name in the message, while writing gives a shorter
    // one. Both texts are compared in full.
    EXPECT_THAT([&row] { row.Get("b"); }, ThrowsMessage<std::out_of_range>("Column doesn't exist :b"));
    EXPECT_THAT([&row] { row.Set("b", "v"); }, ThrowsMessage<std::out_of_range>("Column doesn't exist"));
    // The table has one column, so index 1 is the first one past the end.
    EXPECT_THROW(row.Get(1), std::out_of_range);
    EXPECT_THROW(table.NewColumn(""), std::invalid_argument);
}

}  // namespace
}  // namespace Zorlo::UData
