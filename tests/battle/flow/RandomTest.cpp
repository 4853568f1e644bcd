// The expected numbers come from the generator's recurrence in unbounded integers, x[n] = x[n-55] - x[n-34]
// modulo 2^31 - 1, and for the two seeds whose table wraps at 32 bits from a model of that arithmetic.
#include <climits>

#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/random/LModRandom.h"
#include "support/Battles.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(LSubtractiveRandomTest, EachSeedGivesItsOwnSequence) {
    // Only the size of a seed counts, so 7 and -7 agree. INT_MIN has no positive counterpart in 32
    // bits and takes the sequence of INT_MAX.
    const struct {
        int32_t seed, first, second, third, thousandth;
    } cases[] = {
        {0, 1559595546, 1755192844, 1649316166, 1297201354},
        {42, 1434747710, 302596119, 269548474, 2076300622},
        {161803398, 1639093931, 386245568, 1693263304, 436383389},
        {7, 822959691, 1871007331, 1419354884, 1427051232},
        {-7, 822959691, 1871007331, 1419354884, 1427051232},
        {2000000000, 224431583, 2141996799, 1553033465, 605194397},
        {INT_MAX, 1559595546, 1755192844, 1649316172, 1295831522},
        {INT_MIN, 1559595546, 1755192844, 1649316172, 1295831522},
    };
    // One generator serves all the cases, so SetSeed has to rebuild the whole state; anything left
    // from the previous thousand draws would show.
    LSubtractiveRandom random(1);
    for (const auto& expected : cases) {
        random.SetSeed(expected.seed);
        std::vector<int32_t> drawn(1000);
        std::ranges::generate(drawn, [&] { return random.Next(); });
        EXPECT_THAT((std::vector{drawn[0], drawn[1], drawn[2], drawn[999]}),
                    ElementsAre(expected.first, expected.second, expected.third, expected.thousandth))
            << expected.seed;
    }
    // The last seed set was INT_MIN, which is reported as INT_MAX.
    EXPECT_EQ(random.seed(), INT_MAX);
}

// Seed 42 gives the shares 0.668106, 0.140907, 0.125518, 0.522764, 0.168434, 0.262593, 0.724408, 0.512923.
TEST(LSubtractiveRandomTest, AWideRangeTakesTwoDrawsAndBadLimitsNone) {
    LSubtractiveRandom random(42);
    // The limits are checked before anything is drawn, so the wide range below still starts at the
    // first share.
    EXPECT_THROW(random.Next(-1), std::invalid_argument);
    EXPECT_THROW(random.Next(2, 1), std::invalid_argument);
    EXPECT_THROW(random.Next(2.0, 1.0), std::invalid_argument);

    // The second draw is odd, so the first keeps its sign: (1434747710 + 2147483646) * (1 + 2 / 4294967293).
    EXPECT_EQ(random.Next(INT_MIN, INT_MAX), INT_MIN + int64_t{3582231357});
    // The wide range took two shares, so this one uses the third: 0.125518 * 1000 gives 125. The
    // next gives 0.522764 * 20 - 10, about 0.46, cut to 0.
    EXPECT_EQ(random.Next(1000), 125);
    EXPECT_EQ(random.Next(-10, 10), 0);
    EXPECT_NEAR(random.Next(1.0, 3.0), 1.336868, 2e-6);

    uint8_t bytes[2];
    random.SetSeed(42);
    random.NextBytes(bytes);
    EXPECT_THAT(bytes, ElementsAre(1434747710 % 256, 302596119 % 256));
}

TEST(LModRandomTest, ItsProductWrapsBeforeItIsReduced) {
    LModRandom random(-1000000);
    for (const int32_t value : {1668549055, 159435409, 395446303})
        EXPECT_DOUBLE_EQ(random.Range(), value / 2147483647.0);
}

using LRandomTest = Testing::TracedBattleTest;

TEST_F(LRandomTest, EveryDrawTakesOneShareOfTheSequence) {
    LRandom& random = BeginLogicOnly().Core().Random();
    // The third argument sets the seed before the draw: 0.25 + 0.668106 * 1.5 is about 1.25216.
    EXPECT_EQ(random.Range(0.25f, 1.75f, 42), 0x1.408d88p+0f);
    EXPECT_EQ(random.Range(0, 100), 14);
    // An empty range still spends a share. A result equal to the upper limit is lowered by one,
    // hence 4.
    EXPECT_EQ(random.Range(5, 5), 4);
    EXPECT_EQ(random.Range(-10, 0), -4);  // -4.77, toward zero.
    EXPECT_EQ(random.Range(0, 1), 0);
    EXPECT_EQ(random.Range(-1, 0), -1);  // -0.74 becomes 0, which is the limit.
    EXPECT_EQ(random.Range(0, 1000), 724);
    // Seeding with -42 restarts the sequence of 42, so the first share returns and gives 668.
    EXPECT_EQ(random.Range(0, 1000, -42), 668);
}

TEST_F(LRandomTest, AListSpendsADrawOnEachRepeat) {
    LRandom& random = BeginLogicOnly().Core().Random();
    random.SetSeed(42);
    // Neither an empty list nor one too long for its range draws anything, so the list of three
    // below begins at the first share.
    EXPECT_THAT(random.RangeList(0, 4, 0), IsEmpty());
    EXPECT_THAT(random.RangeList(0, 4, 5), IsEmpty());
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("RangeList Error,max-min<cnt")));

    EXPECT_THAT(random.RangeList(0, 4, 3), ElementsAre(2, 0, 1));  // 2, 0, 0, 2, 0, 1.
    // The three numbers cost six draws, three of them repeats, which leaves the seventh share,
    // 0.724408.
    EXPECT_EQ(random.Range(0, 1000), 724);
}

TEST_F(LRandomTest, ABattleWithoutASeedDrawsItsMinimumAndNeverHangs) {
    RootHolder& root = BeginLogicOnly();
    LRandom& random = root.Core().Random();
    random.SetSeed(42);
    // Beginning again drops the seed set above. Without one each draw gives the minimum, so a list
    // of two distinct numbers could never be filled and comes back empty. The two calls log a
    // single error.
    root.DoBegin();
    EXPECT_EQ(random.Range(3, 90), 3);
    EXPECT_THAT(random.RangeList(0, 9, 2), IsEmpty());
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("no seed")));
}

}  // namespace
}  // namespace Zorlo
