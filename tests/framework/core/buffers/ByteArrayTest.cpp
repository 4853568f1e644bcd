/*
 * Checks the binary format that ByteArray writes and ByteArrayReadOnly reads: numbers with the low
 * byte first, strings behind a four-byte length, and fixed fields filled up with zeros. One hex
 * record serves both directions, so writer and reader are held to the same bytes. The other tests
 * cover the edges: reads past the end, counts out of range, overwriting, gaps, and buffers that
 * cannot grow.
 */
#include "engine/base/Errors.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/text/HexText.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using ConvertUtils::BinToHex;
using ConvertUtils::HexToBin;
using testing::ElementsAre;
using testing::HasSubstr;
using namespace std::string_literals;

using ByteArrayTest = Testing::FrameworkTest;

// The lines stand in the order of the calls in the next two tests, so a change here needs one in
// both. The last two entries carry no count, and the reader has to be told how many to take.
constexpr std::string_view kRecord =
    "01"                 // true
    "C8"                 // 200
    "FEFF"               // -2
    "3412"               // 0x1234
    "01000000"           // 1
    "FFFFFFFF"           // 2^32 - 1
    "FEFFFFFFFFFFFFFF"   // -2
    "0000C03F"           // 1.5f
    "00000000000000C0"   // -2.0
    "03000000616263"     // "abc"
    "00000000"           // ""
    "03000000E4B8AD"     // "中"
    "61620000"           // "ab" in four bytes
    "0908"               // two bytes
    "0100000002000000";  // two integers

TEST_F(ByteArrayTest, WritesEachKindOfValueInTheFileFormat) {
    ByteArray out;
    // The type of the argument sets the width: int16_t{-2} takes two bytes and int64_t{-2} eight.
    out.Write(true);
    out.Write(uint8_t{200});
    out.Write(int16_t{-2});
    out.Write(uint16_t{0x1234});
    out.Write(1);
    out.Write(0xFFFFFFFFu);
    out.Write(int64_t{-2});
    out.Write(1.5f);
    out.Write(-2.0);
    out.Write("abc");
    // A null pointer is written like an empty text, as a length of zero.
    out.Write(static_cast<const char*>(nullptr));
    out.Write("中"s);
    out.Write("ab", 4);
    out.Write(Bytes{9, 8});
    out.Write(std::vector{1, 2});

    EXPECT_EQ(BinToHex(out.ToBytes()), kRecord);
}

TEST_F(ByteArrayTest, ReadsEachKindOfValueFromTheFileFormat) {
    ByteArrayReadOnly in(HexToBin(kRecord));
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_EQ(in.ReadUnsignedByte(), 200);
    EXPECT_EQ(in.ReadShort(), -2);
    EXPECT_EQ(in.ReadUnsignedShort(), 0x1234);
    EXPECT_EQ(in.ReadInt(), 1);
    EXPECT_EQ(in.ReadUnsignedInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(in.ReadInt64(), -2);
    EXPECT_EQ(in.ReadFloat(), 1.5f);
    EXPECT_EQ(in.ReadDouble(), -2.0);
    EXPECT_EQ(in.ReadString(), "abc");
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.ReadString(), "中");
    // The zeros that fill the field are not part of the text.
    EXPECT_EQ(in.ReadString(4), "ab");
    EXPECT_THAT(in.ReadBytes(2), ElementsAre(9, 8));
    EXPECT_THAT(in.ReadInts(2), ElementsAre(1, 2));
    EXPECT_EQ(in.Remaining(), 0);
    EXPECT_FALSE(in.HasOverrun());
}

TEST_F(ByteArrayTest, AReadPastTheEndGivesZerosAndIsRemembered) {
    ByteArrayReadOnly in(Bytes{2, 1, 2});
    // Any byte other than zero counts as true, here a 2.
    EXPECT_TRUE(in.ReadBoolean());
    // Two of the four bytes are there and the missing ones count as zero: 1 + 2 * 256 = 513.
    EXPECT_EQ(in.ReadInt(), 513);
    EXPECT_TRUE(in.HasOverrun());
    EXPECT_EQ(in.Position(), 3);
    EXPECT_EQ(in.ReadUnsignedInt64(), 0u);
    EXPECT_EQ(in.ReadByte(), 0);

    ByteArrayReadOnly text(HexToBin("0400000061FF"));
    // The length says 4 but two bytes follow. FF is not valid UTF-8 and becomes U+FFFD, and the
    // two missing bytes stay in the text as zeros.
    EXPECT_EQ(text.ReadString(), "a\uFFFD\0\0"s);
    EXPECT_TRUE(text.HasOverrun());

    Bytes target{7, 7, 7};
    ByteArrayReadOnly one(Bytes{1});
    // Two bytes are asked for at index 1 and one is there. The second is set to zero, and index 0
    // is left alone.
    one.ReadBytes(target, 1, 2);
    EXPECT_THAT(target, ElementsAre(7, 1, 7));
    EXPECT_TRUE(one.HasOverrun());
}

TEST_F(ByteArrayTest, RefusesACountThatIsNegativeOrFarBeyondTheEnd) {
    EXPECT_THROW(ByteArrayReadOnly(HexToBin("FFFFFFFF")).ReadString(), std::length_error);
    EXPECT_THROW(ByteArrayReadOnly(HexToBin("FFFFFF7F")).ReadString(), std::length_error);

    ByteArrayReadOnly in(Bytes(4));
    // A read may go at most 65,536 bytes past the end. With 4 bytes left, 65,540 is accepted and
    // 65,541 is not.
    EXPECT_THROW(in.ReadBytes(65'541), std::length_error);
    // 16,386 integers are 65,544 bytes, just over the bound.
    EXPECT_THROW(in.ReadInts(16'386), std::length_error);
    // Four times this count is 2^32, which would wrap to 0 in 32 bits and slip under the bound.
    EXPECT_THROW(in.ReadInts(0x40000000), std::length_error);
    EXPECT_EQ(in.ReadBytes(65'540), Bytes(65'540));
}

TEST_F(ByteArrayTest, AFixedFieldCutsALongTextAndLogsIt) {
    ByteArray out;
    // This byte shows what the message means by length: 1 matches what was already written, not
    // the six characters of the text.
    out.Write(uint8_t{0});
    out.Write("abcdef", 4);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("ByteArray Write string length>size, length:1,size:4,")));

    out.SetPosition(0);
    // The read starts at the zero byte written first. Zeros are left out of the text there too,
    // and do not end it.
    EXPECT_EQ(out.ReadString(5), "abcd");
}

TEST_F(ByteArrayTest, APlaceholderCanBeOverwrittenAfterTheBufferHasGrown) {
    ByteArray out;
    // Holds the place of the count, which is known only after the loop.
    out.Write(0);
    for (int32_t i = 0; i < 1000; ++i)
        out.Write(i);
    out.SetPosition(0);
    out.Write(1000);

    ByteArrayReadOnly in(out.ToBytes());
    EXPECT_EQ(out.Position(), 4);
    // Four bytes for the count and 1000 times four: overwriting at the front has not cut off what
    // follows.
    EXPECT_EQ(in.Length(), 4004);
    EXPECT_EQ(in.ReadInts(in.ReadInt()).back(), 999);
}

TEST_F(ByteArrayTest, AGapReadsAsZerosEvenWhereOldBytesWere) {
    ByteArray out;
    out.Write(-1);
    // This pulls the position back from 4 to 1. The seek then leads to 3, and bytes 1 and 2, which
    // held FF before, have to read as zeros.
    out.SetLength(1);
    out.Seek(2, IO::SeekOrigin::Current);
    out.Write(true);
    EXPECT_EQ(BinToHex(out.Content()), "FF000001");

    ByteArray moved = std::move(out);
    // The source is a view of the very buffer that has to grow, so growing must not lose it before
    // the copy. Eight doublings of 4 bytes give 1024.
    for (int doubling = 0; doubling < 8; ++doubling)
        moved.Write(moved.Content());
    EXPECT_EQ(moved.Length(), 1024);
    EXPECT_EQ(BinToHex(moved.Content().last(4)), "FF000001");
}

TEST_F(ByteArrayTest, OverAnArrayItWritesInPlaceAndCannotGrow) {
    Bytes array(3);
    ByteArray over(array);
    over.Write(int16_t{0x0201});
    // One byte is left and two are needed. The refusal comes before anything is written, so the
    // last element stays 0.
    EXPECT_THROW(over.Write(int16_t{-1}), NotImplementedError);
    EXPECT_THAT(array, ElementsAre(1, 2, 0));

    const std::string field = "ab";
    // Built from a string, the buffer is a copy: the field keeps its text. It has a fixed length
    // as well.
    ByteArray copy(field);
    copy.Write(uint8_t{'x'});
    EXPECT_EQ(AsText(copy.Content()), "xb");
    EXPECT_EQ(field, "ab");
    EXPECT_THROW(copy.Write(1), NotImplementedError);
}

TEST_F(ByteArrayTest, TheReaderRefusesWritesAndPadsTheRestToItsLength) {
    ByteArrayReadOnly in("0123456789"s);
    EXPECT_THROW(in.Write(1), NotImplementedError);
    EXPECT_THROW(in.Write("text"), NotImplementedError);

    in.SetPosition(4);
    // ToBytes starts at the position: six characters remain, and four zeros fill up to the length
    // of 10. Unlike in the writer, the position moves to the end, and the filling does not count
    // as an overrun.
    EXPECT_EQ(AsText(in.ToBytes()), "456789\0\0\0\0"s);
    EXPECT_EQ(in.Position(), 10);
    EXPECT_FALSE(in.HasOverrun());
}

}  // namespace
}  // namespace Zorlo
