/*
 * Pins down a signed 128-bit integer made of two 64-bit halves, and the converter that builds one
 * from a boxed value. Arithmetic is checked through decimal text, since the results go beyond the
 * built-in types. The narrowing tests then set apart two sets of rules: casts, which may ignore
 * the high half, and ToType, whose unsigned forms may not. The rest covers byte and word order,
 * formats and parsing.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "math/Int128.h"
#include "math/Int128Converter.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;

// The high half comes first in this constructor.
constexpr Int128 kTwoTo64(1, 0);

// Overflow wraps, so the largest value plus 1 is the smallest. Division cuts towards zero and the
// remainder keeps the dividend's sign. A right shift fills with zeros, so -1 moved by 126 leaves
// its top two bits, 3, and a negative count shifts left. The array form takes a sign and 32-bit
// words, lowest first: 5 + 1 * 2^32 = 4294967301.
TEST(Int128, ArithmeticIsTwosComplement) {
    const std::pair<Int128, const char*> cases[] = {
        {Int128(UINT64_MAX) + 1, "18446744073709551616"},
        {Int128(0) - 1, "-1"},
        {kTwoTo64 * -3, "-55340232221128654848"},
        {Int128::MaxValue + 1, "-170141183460469231731687303715884105728"},
        {Int128::MinValue / -1, "-170141183460469231731687303715884105728"},
        {Int128::MaxValue / kTwoTo64, "9223372036854775807"},
        {Int128(-7) / 2, "-3"},
        {Int128(-7) % 2, "-1"},
        {Int128::Abs(-7), "7"},
        {Int128('\xE9'), "233"},
        {Int128(-1) >> 126, "3"},
        {Int128(1) >> -64, "18446744073709551616"},
        {Int128(1) >> INT32_MIN, "0"},
        {Int128(-0x1p70), "-1180591620717411303424"},
        {Int128(-2.9), "-2"},
        {Int128(-1, std::array<uint32_t, 2>{5, 1}), "-4294967301"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.ToString(), text);
    EXPECT_THROW(kTwoTo64 % 0, std::domain_error);
    // 1e29 is above 2^96, about 7.9e28, and is refused although the type itself reaches about
    // 1.7e38.
    EXPECT_THROW(Int128(1e29), std::overflow_error);
}

TEST(Int128, ComparesWithAnyNumber) {
    EXPECT_LT(Int128(-2), Int128(-1));
    EXPECT_EQ(kTwoTo64.CompareTo(UINT64_MAX), 1);
    // A boxed value is compared by its number, whatever its width, and a boxed float works too.
    // The array from ToByteArray is accepted, but a vector of 16 bytes is not.
    EXPECT_EQ(Int128(-3).CompareTo(std::any(int16_t{-3})), 0);
    EXPECT_EQ(Int128(-3).CompareTo(std::any(-2.0f)), -1);
    EXPECT_EQ(kTwoTo64.CompareTo(std::any(kTwoTo64.ToByteArray())), 0);
    EXPECT_THROW(kTwoTo64.CompareTo(std::any(std::vector<uint8_t>(16))), std::invalid_argument);
}

/// The narrowed value, or nothing when the conversion overflows.
template <class Int>
std::optional<int64_t> Narrowed(Int128 value) {
    try {
        // Passing through int64_t turns a large unsigned result negative, so UINT64_MAX is
        // expected as -1 in the table. Exceptions other than an overflow are not caught and fail
        // the test.
        return static_cast<int64_t>(static_cast<Int>(value));
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

TEST(Int128, NarrowsTheLowHalf) {
    using Narrow = std::optional<int64_t> (*)(Int128);
    const std::optional<int64_t> overflow;
    struct Case {
        // A plain function pointer lets one table mix target types.
        Narrow narrow;
        Int128 value;
        std::optional<int64_t> result;
    };
    // For -(2^64 + 5) the magnitude has 5 in its low half, so int16_t gives -5. The extra negative
    // value exists for the narrower types, as with -128, but int64_t ends at -INT64_MAX and
    // overflows on INT64_MIN.
    const Case cases[] = {
        // The unsigned types take the low half of a value that is not negative, whatever the high half holds.
        {Narrowed<uint8_t>, Int128(255), 255},
        {Narrowed<uint8_t>, Int128(256), overflow},
        {Narrowed<uint8_t>, kTwoTo64 + 7, 7},
        {Narrowed<uint8_t>, Int128(-1), overflow},
        {Narrowed<char16_t>, Int128(65535), 65535},
        {Narrowed<char16_t>, Int128(65536), overflow},
        {Narrowed<uint16_t>, kTwoTo64 + 65535, 65535},
        {Narrowed<uint32_t>, Int128(UINT32_MAX), UINT32_MAX},
        {Narrowed<uint32_t>, Int128(UINT32_MAX) + 1, overflow},
        {Narrowed<uint32_t>, Int128::MaxValue - UINT64_MAX, 0},
        // A 64-bit pattern needs the high half clear.
        {Narrowed<uint64_t>, Int128(UINT64_MAX), -1},
        {Narrowed<uint64_t>, kTwoTo64, overflow},
        {Narrowed<uint64_t>, Int128(-1), overflow},
        // The signed types take the low half of the magnitude, one further on the negative side.
        {Narrowed<int8_t>, Int128(127), 127},
        {Narrowed<int8_t>, Int128(128), overflow},
        {Narrowed<int8_t>, Int128(-128), -128},
        {Narrowed<int8_t>, Int128(-129), overflow},
        {Narrowed<int16_t>, Int128(32767), 32767},
        {Narrowed<int16_t>, Int128(32768), overflow},
        {Narrowed<int16_t>, Int128(-32768), -32768},
        {Narrowed<int16_t>, -(kTwoTo64 + 5), -5},
        {Narrowed<int32_t>, Int128(INT32_MIN), INT32_MIN},
        {Narrowed<int32_t>, Int128(INT32_MAX) + 1, overflow},
        {Narrowed<int32_t>, kTwoTo64 + 5, 5},
        {Narrowed<int32_t>, Int128::MinValue, 0},
        {Narrowed<int64_t>, Int128(INT64_MAX), INT64_MAX},
        {Narrowed<int64_t>, kTwoTo64 * 3 - 1, overflow},
        {Narrowed<int64_t>, kTwoTo64 + 9, 9},
        {Narrowed<int64_t>, Int128(-INT64_MAX), -INT64_MAX},
        {Narrowed<int64_t>, Int128(INT64_MIN), overflow},
        {Narrowed<int64_t>, Int128(0), 0},
    };
    // Counting by index names the failing row, starting from 0.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].narrow(cases[i].value), cases[i].result) << "case " << i;
}

TEST(Int128, NarrowsOnlyWhatFits) {
    EXPECT_EQ(static_cast<char>(Int128(233)), '\xE9');
    EXPECT_EQ(static_cast<double>(-kTwoTo64), -0x1p64);
    EXPECT_EQ(Int128((-kTwoTo64).ToDecimal()), -kTwoTo64);
    // Shifting 2^64 by 32 gives 2^96, the first magnitude that needs more than 96 bits.
    EXPECT_THROW((kTwoTo64 << 32).ToDecimal(), std::overflow_error);

    EXPECT_EQ(std::any_cast<int64_t>(Int128(INT64_MAX).ToType(typeid(int64_t))), INT64_MAX);
    // The type-conversion contract's unsigned forms need the high half clear, where narrowing leaves it
    // aside.
    EXPECT_EQ(std::any_cast<uint8_t>(Int128(200).ToType(typeid(uint8_t))), 200);
    // A cast of this value to uint32_t would give 5.
    EXPECT_THROW(Int128(kTwoTo64 + 5).ToType(typeid(uint32_t)), std::overflow_error);
    EXPECT_THROW(Int128(kTwoTo64 + 5).ToType(typeid(char16_t)), std::overflow_error);
    // The low half of 2^64 is zero, so the result is true only if the high half is looked at as
    // well.
    EXPECT_TRUE(std::any_cast<bool>(kTwoTo64.ToType(typeid(bool))));
    EXPECT_EQ(std::any_cast<std::string>(Int128(12).ToType(typeid(std::string))), "12");
    EXPECT_THROW(kTwoTo64.ToType(typeid(void*)), std::bad_cast);
}

TEST(Int128, SplitsIntoBytesAndWords) {
    const Int128 value(0x8000000400000003, 0x0000000200000A01);
    // Bytes and 32-bit words come lowest first, but the 64-bit array puts the high half first, so
    // 2^64 gives 1, 0.
    EXPECT_THAT(value.ToByteArray(), ElementsAre(1, 10, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0x80));
    EXPECT_THAT(value.ToUIn32Array(), ElementsAre(0xA01, 2, 3, 0x80000004));
    EXPECT_THAT(kTwoTo64.ToUIn64Array(), ElementsAre(1, 0));
    EXPECT_EQ(Int128(value.ToByteArray()), value);
    EXPECT_THROW(Int128(std::vector<uint8_t>(15)), std::invalid_argument);
}

TEST(Int128, FormatsAndParses) {
    // The case of the format letter sets the case of the digits, and the number after it is a
    // minimum width. The second argument of ToString replaces the minus sign.
    EXPECT_EQ(Int128(255).ToString("X4"), "00FF");
    EXPECT_EQ((kTwoTo64 + 10).ToString("x?"), "1000000000000000a");
    EXPECT_EQ(Int128(-5).ToString("G9", "~"), "~5");
    EXPECT_THAT([] { kTwoTo64.ToString("N2"); },
                testing::ThrowsMessage<std::invalid_argument>(testing::StrEq("Not supported format: N2")));

    EXPECT_EQ(Int128::Parse("18446744073709551616"), kTwoTo64);
    EXPECT_EQ(Int128::Parse("0X1000000000000000a"), kTwoTo64 + 10);
    EXPECT_EQ(Int128::Parse("fF", Int128::NumberStyle::HexNumber), 255);
    // Parsing takes no sign, no spaces, and no prefix without digits after it. Hexadecimal digits
    // need a prefix or the HexNumber style.
    for (const char* text : {"", "-1", " 1", "1a", "xg", "0x"})
        EXPECT_FALSE(Int128::TryParse(text).has_value()) << text;
    EXPECT_THROW(Int128::Parse("1.5"), std::invalid_argument);
    // The limit is on the count of digits, not the value: 33 hexadecimal zeros are one more than
    // 128 bits hold, and even TryParse throws.
    EXPECT_THROW(Int128::TryParse("x" + std::string(33, '0')), std::overflow_error);
}

// The value is written as text and parsed, so 3.0 becomes "3" and succeeds, while "3.5" and "-4"
// do not parse and give 0.
TEST(Int128Converter, GoesByWayOfText) {
    const std::pair<std::any, int32_t> cases[] = {
        {std::string("x10"), 16}, {int64_t{42}, 42}, {3.0, 3}, {3.5, 0}, {-4, 0}, {true, 0}, {std::any(), 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Int128Converter::ConvertFrom(value), expected) << value.type().name();
}

}  // namespace
}  // namespace Zorlo
