/*
 * Checks that parsing keeps only what the schema declares, that protobuf's own messages stay out
 * of stderr, and that At refuses an index outside the list. The first test parses bytes and
 * serializes the result again, so whatever was dropped is missing from the output. Errors are
 * expected either as exceptions or in the test's log.
 */
#include "config/proto/Params.pb.h"
#include "config/proto/Release.pb.h"
#include "framework/core/proto/At.h"
#include "framework/core/proto/ParseProto.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using Config::CfgSysParams;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using ParseProtoTest = Testing::FrameworkTest;

// CfgSysParams: 1 and 2 are integers, 3 a record, 4 a list of integers and 5 a list of records.
TEST_F(ParseProtoTest, DropsWhatTheSchemaDoesNotDeclare) {
    // A field stays only if both its number and its wire type fit the schema, and this holds
    // inside records too. Dropping a field there also shortens the length in front: the record
    // with 4 bytes loses 2 and is written with length 2. A list of integers may come packed or
    // singly, and both forms end up in one packed run.
    const struct {
        const char* what;
        Bytes input;
        Bytes kept;
    } cases[] = {
        {"an unknown number", {0x30, 9, 0x08, 1}, {0x08, 1}},
        {"an integer sent as four bytes", {0x0D, 1, 2, 3, 4, 0x10, 2}, {0x10, 2}},
        {"an integer sent as a packed run", {0x0A, 1, 7}, {}},
        {"a list of records sent as an integer", {0x28, 7}, {}},
        {"a group", {0x33, 0x08, 1, 0x34}, {}},
        {"inside a record", {0x1A, 4, 0x08, 5, 0x10, 6}, {0x1A, 2, 0x08, 5}},
        {"inside a list's last record", {0x2A, 0, 0x2A, 2, 0x10, 6}, {0x2A, 0, 0x2A, 0}},
        {"after a record and a run", {0x1A, 0, 0x22, 1, 0, 0x30, 9}, {0x1A, 0, 0x22, 1, 0}},
        {"a tag that only the outer record has", {0x10, 1, 0x1A, 2, 0x10, 6}, {0x10, 1, 0x1A, 0}},
        {"a known number again, as four bytes", {0x08, 1, 0x0D, 1, 2, 3, 4}, {0x08, 1}},
        {"nothing, of a list in both forms", {0x22, 2, 1, 2, 0x20, 3}, {0x22, 3, 1, 2, 3}},
    };
    for (const auto& [what, input, kept] : cases)
        EXPECT_EQ(SerializeProto(ParseProto<CfgSysParams>(input)), kept) << what;
}

TEST_F(ParseProtoTest, TheLibraryNeverWritesPastTheLog) {
    Config::CfgConstant row;
    row.set_number("\xFF");
    testing::internal::CaptureStderr();

    // Serializing text that is not UTF-8 still yields bytes and logs one error, whereas parsing
    // those bytes throws and logs nothing.
    const Bytes notUtf8 = SerializeProto(row);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("CfgConstant.Number")));
    EXPECT_THROW(ParseProto(notUtf8, row), InvalidProtoError);
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());

    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ParseProtoTest, AtChecksBothEnds) {
    const auto row = ParseProto<CfgSysParams>(Bytes{0x22, 2, 7, 8});
    EXPECT_EQ(At(row.valuesint(), 1), 8);
    EXPECT_THROW(At(row.valuesint(), 2), std::out_of_range);
    EXPECT_THROW(At(row.valuesint(), -1), std::out_of_range);
    // The list is empty, so even index 0 is out of range.
    EXPECT_THROW(At(row.valuesfloat(), 0), std::out_of_range);
}

}  // namespace
}  // namespace Zorlo
