/*
 * Walks raw protobuf bytes field by field with WireReader and compares the result with a readable
 * text. Walk builds that text, using Hex for values that are not varints, and Nested builds groups
 * inside groups. Each input also goes through protobuf's own parser, which must not accept
 * anything at which the reader stops.
 */
#include <fmt/core.h>
#include <google/protobuf/empty.pb.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/core/proto/WireReader.h"

namespace Zorlo {
namespace {

std::string Hex(ByteSpan bytes) {
    std::string hex;
    for (const uint8_t byte : bytes)
        hex += fmt::format("{:02x}", byte);
    return hex;
}

/// Each field as "number=varint" or "number:type[hex]", then "damaged" if the walk failed.
std::string Walk(const Bytes& bytes) {
    WireReader reader(bytes);
    std::string walked;
    WireField field;
    // Next returns false both at the end and at damage, so Failed has to be asked afterwards.
    // Fields read before the damage stay in the text, as in "1=1 damaged".
    while (reader.Next(field)) {
        if (field.Type() == WireType::Varint) {
            walked += fmt::format("{}={} ", field.Number(), field.varint);
            continue;
        }
        walked += fmt::format("{}:{}[{}] ", field.Number(), static_cast<int>(field.Type()), Hex(field.value));
    }
    return walked + (reader.Failed() ? "damaged" : "end");
}

Bytes Nested(int groups) {
    // Parentheses matter here: braces would make a list of two bytes instead of this many equal
    // ones. All group starts come first, then as many ends, so each group encloses the next.
    Bytes bytes(static_cast<size_t>(groups), 0x0B);
    bytes.insert(bytes.end(), static_cast<size_t>(groups), 0x0C);
    return bytes;
}

TEST(WireReader, ReadsWhatTheParserTakesAndStopsAtWhatItRefuses) {
    // A varint carries seven bits in each byte, lowest first: 0x96, 0x01 is 22 + 1 * 128 = 150. A
    // group's value is what lies between its start and its end, so 100 nested groups read as one
    // field holding 99, and a level more is refused. The five-byte tag 0x88, 0x80, 0x80, 0x80,
    // 0x10 is 2^32 + 8, which 32 bits cut to 8: field 1 as a varint.
    const struct {
        const char* what;
        Bytes bytes;
        std::string walked;
    } cases[] = {
        {"one of each type",
         {0x08, 0x96, 0x01, 0x11, 1, 2, 3, 4, 5, 6, 7, 8, 0x1A, 2, 0xAB, 0xCD, 0x25, 9, 8, 7, 6},
         "1=150 2:1[0102030405060708] 3:2[abcd] 4:5[09080706] end"},
        {"nothing", {}, "end"},
        {"a varint cut off", {0x08, 1, 0x08, 0x80}, "1=1 damaged"},
        {"a varint of ten bytes, bits past 64 dropped",
         {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
         "1=18446744073709551615 end"},
        {"a varint of eleven bytes",
         {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00},
         "damaged"},
        {"a length past the end", {0x0A, 3, 1, 2}, "damaged"},
        {"a length that 32 bits would cut to 1", {0x0A, 0x81, 0x80, 0x80, 0x80, 0x10, 7}, "damaged"},
        {"fixed values past the end", {0x0D, 1, 2, 3}, "damaged"},
        {"a tag cut off", {0x08, 1, 0x88}, "1=1 damaged"},
        {"a group with a group inside, then a field",
         {0x0B, 0x08, 1, 0x13, 0x14, 0x0C, 0x10, 2},
         "1:3[08011314] 2=2 end"},
        {"a group that another number ends", {0x0B, 0x08, 1, 0x14}, "damaged"},
        {"a group that does not end", {0x0B, 0x08, 1}, "damaged"},
        {"a group's end alone", {0x08, 1, 0x0C}, "1=1 damaged"},
        {"groups 100 deep", Nested(100), "1:3[" + Hex(Nested(99)) + "] end"},
        {"groups 101 deep", Nested(101), "damaged"},
        {"tag 0", {0x08, 1, 0x00, 0x08, 2}, "1=1 damaged"},
        {"field 0 of another type", {0x02, 0}, "damaged"},
        {"wire type 6", {0x0E, 1}, "damaged"},
        {"wire type 7", {0x0F, 1}, "damaged"},
        {"the highest field number", {0xF8, 0xFF, 0xFF, 0xFF, 0x0F, 5}, "536870911=5 end"},
        {"a five-byte tag past 32 bits, which the parser cuts", {0x88, 0x80, 0x80, 0x80, 0x10, 5}, "1=5 end"},
        {"a tag of six bytes", {0x88, 0x80, 0x80, 0x80, 0x80, 0x00, 5}, "damaged"},
        {"a tag of two bytes for a small number", {0x88, 0x00, 5}, "1=5 end"},
    };
    for (const auto& [what, bytes, walked] : cases) {
        EXPECT_EQ(Walk(bytes), walked) << what;
        // What the library's parser takes, the reader must read through too, or a walk that guards the
        // parse could be slipped past.
        google::protobuf::Empty parsed;
        const bool isParsed = parsed.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
        // Checked in one direction only: the reader may be stricter than the parser, but never
        // more lenient in what it leaves unread.
        EXPECT_TRUE(!isParsed || walked.ends_with("end")) << what;
    }
}

}  // namespace
}  // namespace Zorlo
