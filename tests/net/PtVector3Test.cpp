/*
 * Pins the byte layout of the position records, written and read back, also from a shortened
 * input.
 */
#include <gtest/gtest.h>

#include "net/records/PtVector3.h"

namespace Zorlo {
namespace {

TEST(PtVector3Test, APositionIsTwelveLittleEndianBytes) {
    const Bytes bytes{0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0};
    const ZProto::PtVector3 record(XVector3(1, -2, 300));
    EXPECT_EQ(record.ToBytes(), bytes);
    EXPECT_EQ(record.Clone()->ToBytes(), Bytes(12));
    EXPECT_EQ(Vemra::PtVector3::ToStream(bytes).ConvertToXVector3(), XVector3(1, -2, 300));

    ByteArrayReadOnly rest(bytes);
    // Skips x, leaving eight bytes: -2 and 300 move up, and the missing third coordinate reads as
    // zero.
    rest.ReadInt();
    EXPECT_EQ(ZProto::PtVector3::ToStream(rest).ConvertToXVector3(), XVector3(-2, 300, 0));
}

}  // namespace
}  // namespace Zorlo
