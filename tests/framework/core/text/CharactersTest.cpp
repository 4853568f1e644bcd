/*
 * Checks the text helpers at their edges: conversion between UTF-8 and UTF-16, character classes,
 * escapes, hex digits, and encoders and decoders that keep state between calls. Malformed input
 * becomes U+FFFD in conversions, whereas hex parsing and too small buffers throw.
 */
#include <gmock/gmock.h>

#include "framework/core/text/Characters.h"
#include "framework/core/text/HexText.h"
#include "framework/core/text/Utf.h"
#include "framework/core/text/XStringHelpers.h"

namespace Zorlo {
namespace {

using namespace XStringHelpers;
using ConvertUtils::HexToBin;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(UtfTest, ConvertsBothWaysAndReplacesWhatIsMalformed) {
    EXPECT_EQ(Utf::ToUtf16("aé中😀"), u"aé中😀");
    EXPECT_EQ(Utf::ToUtf8(u"aé中😀"), "aé中😀");

    // Each sequence gives one U+FFFD however many bytes it has: two stray bytes, an overlong zero,
    // a cut character, an encoded surrogate and a value above U+10FFFF.
    for (const char* bad : {"\xFF", "\x80", "\xC0\x80", "\xE4\xB8", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_EQ(Utf::ToUtf16(std::string("x") + bad), u"x\uFFFD");
        EXPECT_EQ(Utf::Repair(bad + std::string("x")), "\uFFFDx");
    }
    EXPECT_EQ(Utf::ToUtf8(u"\xDC00x\xD800😀\xD800"), "\uFFFDx\uFFFD😀\uFFFD");
}

TEST(CharactersTest, ReversingKeepsEveryCharacterWhole) {
    EXPECT_EQ(XUtils::StringReverse("a中😀😎"), "😎😀中a");
}

TEST(CharactersTest, NumericMeansAnyScriptAndNumberOnlyDigits) {
    // The flags are IsNumeric, then IsNumber. Empty text is a number but not numeric, and 三 is
    // neither, being a letter by its Unicode category.
    const std::tuple<std::string_view, bool, bool> cases[] = {
        {"0123", true, true},  {{}, false, true},    {"٣½²Ⅳ", true, false},  {"-1", false, false},
        {"1\n", false, false}, {"三", false, false}, {"1\xFF", false, false}};
    for (const auto& [text, isNumeric, isNumber] : cases) {
        EXPECT_EQ(XUtils::IsNumeric(text), isNumeric) << text;
        EXPECT_EQ(XUtils::IsNumber(text), isNumber) << text;
    }
}

TEST(CharactersTest, OnlyCompleteEscapesAreReplacedAndOnlyOnce) {
    EXPECT_EQ(XExtensions::HexUnicode2String("\\u4e2d\\U4E2Df\\uD83D\\uDE00"), "中中f😀");
    EXPECT_EQ(XExtensions::HexUnicode2String("\\u4e2 \\u-123\\u4e2"), "\\u4e2 \\u-123\\u4e2");
    EXPECT_EQ(XExtensions::HexUnicode2String("\\u005Cu0041"), "\\u0041");
}

TEST(CharactersTest, TheRealLengthCountsNonZeroBytes) {
    EXPECT_EQ(XExtensions::GetRealLength("abé"), 3);
    // Counted over UTF-16 bytes: 中 (4E2D) and 文 (6587) have two non-zero bytes each, U+4E00 has
    // one, which makes 5.
    EXPECT_EQ(XExtensions::GetRealLength("中文\u4E00"), 5);
}

TEST(HexTextTest, WritesAndReadsTwoDigitsAByte) {
    EXPECT_EQ(ConvertUtils::ToHexString(Bytes{0x0A, 0xFF}), "0aff");
    // Letters are escaped too, not just reserved characters, and é becomes its two UTF-8 bytes.
    EXPECT_EQ(ConvertUtils::URLEncode("a é"), "%61%20%c3%a9");
    EXPECT_EQ(ConvertUtils::URLEncode(""), "");
    EXPECT_THAT(HexToBin("aFf"), ElementsAre(0x0A, 0xFF));
    for (const char* bad : {"0g", "-1", "0x"})
        EXPECT_THROW(HexToBin(bad), std::invalid_argument) << bad;
}

TEST(XStringHelpersTest, ConvertsAWholeTextIfThereIsRoom) {
    Bytes bytes(4);
    EXPECT_EQ(GetBytes(Encoding::Utf16LittleEndian, u"a中", bytes), 4);
    EXPECT_EQ(bytes, HexToBin("61002D4E"));
    // The odd last byte is half a code unit and becomes U+FFFD.
    EXPECT_EQ(GetString(Encoding::Utf16LittleEndian, HexToBin("2D4E61")), "中\uFFFD");
    // Two letters and a three-byte character need 5 bytes, and there is room for 4.
    EXPECT_THROW(GetBytes(ConvertUtils::UTF8, u"ab中", bytes), std::length_error);

    std::u16string chars(3, 0);
    EXPECT_EQ(GetCharCount(ConvertUtils::UTF8, AsBytes("é😀")), 3);
    EXPECT_EQ(GetChars(ConvertUtils::UTF8, AsBytes("é😀"), chars), 3);
    EXPECT_EQ(chars, u"é😀");
}

TEST(XStringHelpersTest, ADecoderGivesTheSameTextWhereverItsInputIsCut) {
    // "a", "😀", the start of a character, "中", and another start.
    const std::pair<Encoding, Bytes> cases[] = {
        {Encoding::Utf8, HexToBin("61F09F9880E4B8E4B8ADF09F")},
        {Encoding::Utf16LittleEndian, HexToBin("61003DD800DE3DD82D4E3DD8")}};
    for (const auto& [encoding, bytes] : cases) {
        for (size_t cut = 0; cut <= bytes.size(); ++cut) {
            Decoder decoder{encoding};
            // Six units: a, two for the emoji, U+FFFD, 中 and U+FFFD.
            std::u16string chars(6, 0);
            const ConvertResult first = Convert(decoder, ByteSpan(bytes).first(cut), chars, false);
            const ByteSpan rest = ByteSpan(bytes).subspan(first.bytesUsed);
            // Counting must include what the decoder holds back from the first part, yet leave
            // that state alone, since the Convert below still needs it.
            EXPECT_EQ(first.charsUsed + GetCharCount(decoder, rest, true), 6) << cut;
            Convert(decoder, rest, std::span(chars).subspan(first.charsUsed), true);
            EXPECT_EQ(chars, u"a😀\uFFFD中\uFFFD") << cut;
        }
    }
}

TEST(XStringHelpersTest, AnEncoderStopsBeforeACharacterThatDoesNotFit) {
    Encoder encoder;
    Bytes bytes(4);
    // The fields are bytes written, characters read and whether all input was consumed. The high
    // surrogate counts as read but is kept in the encoder, so just "a" is written.
    EXPECT_THAT(Convert(encoder, u"a\xD83D", bytes, false), FieldsAre(1, 2, true));
    EXPECT_THROW(Convert(encoder, u"\xDE00", std::span(bytes).first(3), false), std::length_error);
    // The encoder still holds the high surrogate after the throw above. The pair fills all 4
    // bytes, so z is left unread and the last field is false.
    EXPECT_THAT(Convert(encoder, u"\xDE00z", bytes, true), FieldsAre(4, 1, false));
    EXPECT_EQ(AsText(bytes), "😀");
}

}  // namespace
}  // namespace Zorlo
