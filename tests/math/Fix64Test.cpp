/*
 * Pins down the fixed-point number type by comparing raw 64-bit values, so that an error of a
 * single step shows up. The tests go from sums, products and quotients through conversions,
 * rounding and roots to the sine and tangent tables, and end with text and the writing of a table
 * to disk. Most of them feed a list of results and expected raw values to one shared helper. Each
 * operation has its own rounding and overflow rule, and the rows sit on the borders of those
 * rules.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>

#include "math/Fix64.h"
#include "math/XDefine.h"
#include "support/TempFolder.h"

namespace Zorlo {
namespace {

// One is 4294967296 raw, which leaves 32 bits for the fraction.
constexpr int64_t kOne = Fix64::ONE;
constexpr int64_t kHalf = kOne / 2;
constexpr int64_t kMax = Fix64::MAX_VALUE;
constexpr int64_t kMin = Fix64::MIN_VALUE;

constexpr Fix64 Raw(int64_t raw) { return Fix64::FromRaw(raw); }

// A conversion that rounds, or that could mean two things, never happens by accident.
static_assert(!std::is_convertible_v<float, Fix64> && !std::is_convertible_v<Fix64, int32_t>);
// A double or a 64-bit integer has to go through a named function such as FromDouble, FromLong or
// FromRaw, which says how the value is read.
static_assert(!std::is_constructible_v<Fix64, double> && !std::is_constructible_v<Fix64, int64_t>);

struct Case {
    Fix64 result;
    int64_t raw;
};

void ExpectRaw(std::initializer_list<Case> cases) {
    // Rows count from 1 in the failure message, in the order of the list.
    int32_t row = 0;
    for (const auto& [result, raw] : cases) {
        ++row;
        EXPECT_EQ(result.RawValue(), raw) << "row " << row;
    }
}

// The operators stop at the limits, while the fast forms keep the low 64 bits: the largest raw
// value doubled is 2^64 - 2, which wraps to -2.
TEST(Fix64, SumsSaturateAndTheFastFormsWrap) {
    ExpectRaw({
        {Fix64::MaxValue + 1, kMax},
        {Fix64::MinValue + Raw(-1), kMin},
        {Fix64::MinValue - 1, kMin},
        {Fix64::Zero - Fix64::MinValue, kMax},
        {Fix64::MaxValue + Fix64::MinValue, -1},
        {-Fix64::MinValue, kMax},
        {Fix64::Abs(Fix64::MinValue), kMax},
        {Fix64::FastAbs(Fix64::MinValue), kMin},
        {Fix64::FastAbs(-3), 3 * kOne},
        {Fix64::FastAdd(Fix64::MaxValue, Raw(1)), kMin},
        {Fix64::FastSub(Fix64::MinValue, Raw(1)), kMax},
        {Fix64::FastMul(Fix64::MaxValue, 2), -2},
    });
}

// The exact product is rounded down, not towards zero, so the smallest negative step times the
// smallest positive one gives -1 and not 0. The limit lies between 65536 * 32767, which still
// fits, and 65536 * 32768 = 2^31, which saturates.
TEST(Fix64, ProductsFloor) {
    ExpectRaw({
        {Fix64::Half * Fix64::Half, 1073741824},
        {Fix64(1.5f) * -1.5f, -9663676416},
        {Raw(1) * Raw(1), 0},
        {Raw(-1) * Raw(1), -1},
        {Raw(-1) * 1, -1},
        {Fix64::MaxValue * 2, kMax},
        {Fix64::MaxValue * -2, kMin},
        {Fix64::MinValue * Fix64::MinValue, kMax},
        {Fix64(65536) * 32768, kMax},
        {Fix64(65536) * 32767, kMax - 65536 * kOne + 1},
        {Fix64::MaxValue * -1, kMin + 1},
    });
}

// A tenth is 429496729.6 raw and becomes 429496730; 3 raw over -2 is -1.5 and becomes -2. A
// remainder takes the sign of the dividend, and a remainder by zero returns the dividend where a
// division throws.
TEST(Fix64, QuotientsRoundHalvesAwayFromZero) {
    ExpectRaw({
        {XDefine::UNIT_SECOND_PER_FRAME, 429496730},
        {Fix64::LutInterval, 562946081331096},
        {-Fix64::One / Fix64::Ten, -429496730},
        {Raw(1) / 2, 1},
        {Raw(-1) / 2, -1},
        {Raw(3) / -2, -2},
        {Fix64(1) / 3, 1431655765},
        {Fix64(-2) / 3, -2863311531},
        {Fix64::MinValue / 1, kMin},
        {Fix64::MinValue / -1, kMax},
        {Fix64::MinValue / Fix64::MinValue, kOne},
        {Fix64::One / Raw(-1), kMin},
        {Fix64(-7) % 2, -kOne},
        {Fix64(7) % 0, 7 * kOne},
        {Fix64::MinValue % Raw(-1), 0},
    });
    EXPECT_THROW(Fix64::One / 0, std::domain_error);
    // The float is rounded to four decimals on conversion, so this divisor becomes zero.
    EXPECT_THROW(Fix64::One / 0.00001f, std::domain_error);
}

// Four decimals are kept, so 0.00015f becomes 0.0002, or 858993 raw. FromNumerator takes a count
// of decimal digits, 150 with 2 being 1.5, and skips that rounding: 1 with 6 digits still gives
// 4294. FromLong keeps the low 32 bits as the whole part, so 2^32 + 3 gives 3.
TEST(Fix64, FloatsAreRoundedToDecimalsAndNarrowedBeforeScaling) {
    ExpectRaw({
        {Fix64(0.1f), 429496736},
        {Fix64(-0.1f), -429496736},
        {Fix64(0.00005f), 0},
        {Fix64(0.00015f), 858993},
        {Fix64(1.00005f), kOne},
        {Fix64::One + 0.1f, kOne + 429496736},
        {Fix64(3e9f), kMax},
        {Fix64(-INFINITY), kMin},
        {Fix64(NAN), 0},
        {Fix64::FromDouble(0.1), 429496729},
        {Fix64::FromNumerator(1234, 4), 529998976},
        {Fix64::FromNumerator(150, 2), 6442450944},
        {Fix64::FromNumerator(-5, 2), -214748368},
        {Fix64::FromNumerator(1, 6), 4294},
        {Fix64::FromLong(kOne + 3), 3 * kOne},
    });
}

TEST(Fix64, RoundsToWholeNumbers) {
    // At -1.5 the two integer conversions part: ToInt cuts towards zero and ToLong rounds down.
    constexpr Fix64 kValue = Raw(-kOne - kHalf);
    EXPECT_EQ(kValue.ToInt(), -1);
    EXPECT_EQ(kValue.ToLong(), -2);
    EXPECT_EQ(kValue.ToFloat(), -1.5f);
    ExpectRaw({
        {Fix64::Floor(kValue), -2 * kOne},
        {Fix64::Ceiling(kValue), -kOne},
        {Fix64::Ceiling(2), 2 * kOne},
        {Fix64::Ceiling(Fix64::MaxValue), kMax},
        {Fix64::Round(Fix64(2.5f)), 2 * kOne},
        {Fix64::Round(Fix64(2.5f) + Raw(1)), 3 * kOne},
        {Fix64::Round(Fix64(3.5f)), 4 * kOne},
        {Fix64::Round(Fix64(-2.5f)), -2 * kOne},
    });
}

// The raw root is the square root of the raw value times 2^32, so one raw step gives 65536.
TEST(Fix64, SquareRootsAreTheNearestStep) {
    ExpectRaw({
        {Fix64::Sqrt(0), 0},
        {Fix64::Sqrt(1), kOne},
        {Fix64::Sqrt(2), 6074001000},
        {Fix64::Sqrt(Raw(1)), 65536},
        {Fix64::Sqrt(Raw(kOne + 1)), kOne},  // A hair under half a step.
        {Fix64::Sqrt(Fix64::MaxValue), 199032864766430},
    });
    // The message carries the raw value of the argument, not its decimal form.
    EXPECT_THAT([] { Fix64::Sqrt(-1); },
                testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr("x:-4294967296")));
}

// The digests are of tables computed with 120-bit arithmetic, so they also vouch for this machine's C
// library.
TEST(Fix64, EveryTableEntryIsExact) {
    // The sum wraps modulo 2^64, which is defined for unsigned arithmetic. The multiplier is odd,
    // so a change to any single entry changes the digest.
    const auto digest = [](std::span<const int64_t> table) {
        uint64_t sum = 0;
        for (const int64_t entry : table)
            sum = sum * 1000003 + static_cast<uint64_t>(entry);
        return sum;
    };
    EXPECT_EQ(digest(Fix64::SinLut()), 13401045871779826168u);
    EXPECT_EQ(digest(Fix64::TanLut()), 11770853065584014632u);
}

// Without interpolation, an angle one raw step short of a quarter turn already gives exactly 1.
// Past half a turn the same entry comes back negated, as the rows for 1 and Pi + 1 show.
TEST(Fix64, FastTrigonometryReadsTheEntryBelow) {
    ExpectRaw({
        {Fix64::FastSin(1), 3614106321},
        {Fix64::FastSin(Raw(32768000)), 32767907},
        {Fix64::FastSin(Fix64::PiOver2 - Raw(1)), kOne},
        {Fix64::FastSin(Fix64::PiOver2), kOne},
        {Fix64::FastSin(Fix64::Pi), 0},
        {Fix64::FastSin(Fix64::Pi + 1), -3614106321},
        {Fix64::FastSin(-Fix64::PiOver2), -kOne},
        {Fix64::FastSin(Fix64::PiTimes2), 0},
        {Fix64::FastSin(-Fix64::PiTimes2), 0},
        {Fix64::FastCos(0), kOne},
        {Fix64::FastCos(Fix64::Pi), -kOne},
    });
}

TEST(Fix64, InterpolatedTrigonometryFollowsTheRealFunctionsRoundTheCircle) {
    // Half steps from -7 to 7 radians go a little beyond a full turn both ways, so wrapping is
    // covered in each direction.
    for (int32_t half = -14; half <= 14; ++half) {
        SCOPED_TRACE(half);
        const Fix64 angle = Fix64(half) / 2;
        const double radians = half / 2.0;
        EXPECT_NEAR(Fix64::Sin(angle).ToDouble(), std::sin(radians), 2e-9);
        EXPECT_NEAR(Fix64::Cos(angle).ToDouble(), std::cos(radians), 2e-9);
        EXPECT_NEAR(Fix64::Tan(angle).ToDouble(), std::tan(radians), 1e-6);
        // The expected angle is also rebuilt from sine and cosine, which brings both sides into
        // the same turn. The tolerance is far wider here because Atan2 is a coarser approximation.
        EXPECT_NEAR(Fix64::Atan2(Fix64::Sin(angle), Fix64::Cos(angle)).ToDouble(),
                    std::atan2(std::sin(radians), std::cos(radians)), 0.005);
    }
    EXPECT_GT(Fix64::Tan(Fix64::PiOver2), 2'000'000'000);
    ExpectRaw({
        {Fix64::Atan2(0, 0), 0},
        {Fix64::Atan2(-1, 0), -Fix64::PI_OVER_2},
        {Fix64::Atan2(1, Raw(1)), Fix64::PI_OVER_2},
    });
}

TEST(Fix64, TextIsPlainDecimal) {
    EXPECT_EQ(Fix64::Hundred.ToString(), "100");
    EXPECT_EQ(Fix64::Zero.ToString(), "0");
    EXPECT_EQ(Raw(-kHalf).ToString(), "-0.5");
    EXPECT_EQ(Fix64::MinValue.ToString(), "-2147483648");
    // One raw step is 2^-32, written out to 28 decimals without an exponent.
    EXPECT_EQ(Raw(1).ToString(), "0.0000000002328306436538696289");
}

TEST(Fix64, WritesATableAsSource) {
    const Testing::TempFolder folder;
    Fix64::GenerateSinLut(folder / "sine.inc");
    // The pattern asks for a row of eight hexadecimal entries that begins with 0 and 0x8000.
    EXPECT_THAT(folder.Read("sine.inc").substr(0, 200),
                testing::ContainsRegex("\n +0x0, 0x8000,( 0x[0-9A-F]+,){6}\n"));
    // The folder does not exist, so the file cannot be opened and the writer throws.
    EXPECT_THROW(Fix64::GenerateTanLut(folder / "missing/tangent.inc"), std::runtime_error);
}

}  // namespace
}  // namespace Zorlo
