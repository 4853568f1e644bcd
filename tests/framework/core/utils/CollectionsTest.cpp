/*
 * Checks the collection helpers: deep clones, appending and removing, comparison, seeded random
 * choices, and conversion between flat positions and indices. Several cases pass one list as both
 * arguments, or null, empty and absent values, where a plain loop would go wrong.
 */
#include <gmock/gmock.h>

#include <queue>

#include "framework/core/utils/ArrayIndices.h"
#include "framework/core/utils/Collections.h"
#include "framework/core/utils/RandomChoices.h"

namespace Zorlo::ConvertUtils {
namespace {

using testing::ElementsAre;
using testing::IsNull;
using Ints = std::vector<int32_t>;

// The gap between 0 and 5 leaves 4 undeclared, and ToEnum must turn that into Clubs.
ZORLO_ENUM(Suit, Clubs, Hearts = 5);

struct Card {
    explicit Card(int32_t value) : value(value) {}
    virtual ~Card() = default;
    // Not virtual, and makes a plain Card, so the clone of a Joker is not a Joker and TryClone
    // throws.
    std::shared_ptr<Card> Clone() const { return std::make_shared<Card>(value); }

    int32_t value;
};

/// Clones itself into a plain card.
struct Joker : Card {
    using Card::Card;
};

TEST(CollectionsTest, ClonesAreDeepAndKeepWhatIsAbsentAbsent) {
    const std::vector<std::shared_ptr<Card>> cards{std::make_shared<Card>(7), nullptr};
    XMap<int32_t, std::shared_ptr<Card>> byId;
    byId.Add(9, cards[0]);
    byId.Add(1, nullptr);

    const auto list = CloneArray(&cards).value();
    const auto map = CloneMap(&byId).value();
    // Changed after cloning: a clone that shared the card would now show 0 instead of 7.
    cards[0]->value = 0;

    const auto isSeven = testing::Pointee(testing::Field(&Card::value, 7));
    EXPECT_THAT(list, ElementsAre(isSeven, IsNull()));
    EXPECT_THAT(map[9], isSeven);
    EXPECT_THAT(map[1], IsNull());
    EXPECT_FALSE(CloneList<std::shared_ptr<Card>>(nullptr));
    EXPECT_THROW(TryClone(std::make_shared<Joker>(1)), CastError);
}

TEST(CollectionsTest, AppendsAndRemovesEvenWhenBothSidesAreOneList) {
    Ints numbers = ArrayLink<int32_t>({0, 1}, {2});
    // The source grows while it is read, so just the three original elements may be appended, and
    // references into the old storage must not be used after it is reallocated.
    ArrayCopy(numbers, numbers);
    EXPECT_THAT(numbers, ElementsAre(0, 1, 2, 0, 1, 2));
    EXPECT_THAT(RemoveAll(numbers, {0, 2}), ElementsAre(1, 1));

    std::queue<int32_t> queue;
    ArrayCopy(Ints{4, 5}, queue);
    EXPECT_EQ(queue.back(), 5);

    std::vector<std::optional<int32_t>> sparse{1, std::nullopt, 2};
    // An absent entry matches nothing, not even another absent one, so it stays.
    EXPECT_THAT(RemoveAll(sparse, sparse), ElementsAre(std::nullopt));
}

TEST(CollectionsTest, ComparesClampsAndConverts) {
    const Ints none;
    const Ints three{4, 5, 6};
    const Ints twin = three;
    EXPECT_TRUE(ArraysEqual<int32_t>(nullptr, nullptr));
    // A null list equals another null, but not an empty list.
    EXPECT_FALSE(ArraysEqual<int32_t>(nullptr, &none));
    EXPECT_FALSE(ArraysEqual(&three, &none));
    EXPECT_TRUE(ArraysEqual(&three, &twin));

    EXPECT_EQ(GetMinOrMax(three, -5), 4);
    EXPECT_EQ(GetMinOrMax(three, 99), 6);
    EXPECT_EQ(GetMinOrMax(none, 0), 0);

    EXPECT_EQ(ToEnum<Suit>(5), Suit::Hearts);
    EXPECT_EQ(ToEnum<Suit>(4), Suit::Clubs);
}

TEST(RandomChoicesTest, ASeedFixesEveryChoice) {
    Ints deck{0, 1, 2, 3, 4, 5, 6, 7};
    XUtils::Shuffle(deck, 42);
    // The order belongs to this seed and generator; drawing more or fewer numbers per swap changes
    // it.
    EXPECT_THAT(deck, ElementsAre(4, 1, 3, 7, 2, 6, 0, 5));

    // This seed draws 0.668, 0.141, 0.126 and 0.523.
    SubtractiveRandom random(42);
    Ints four{0, 1, 2, 3};
    RandomArray(random, four);
    EXPECT_THAT(four, ElementsAre(0, 3, 1, 2));

    random = SubtractiveRandom(42);
    // The first draw picks index 2, as 0.668 * 3 is just over 2. The next, 0.141, misses 14
    // percent, and 0.126 falls within 13.
    EXPECT_EQ(GetRandomInArray(Ints{10, 20, 30}, random), 30);
    EXPECT_FALSE(RandomPercent(random, 14));
    EXPECT_TRUE(RandomPercent(random, 13));
    EXPECT_THROW(GetRandomInArray(Ints{}, random), std::out_of_range);
}

TEST(ArrayIndicesTest, FlatPositionsAndIndicesConvertBothWays) {
    const int32_t grid[2][3][4] = {};
    const Ints ranks = GetArrayRanges(grid);
    ASSERT_THAT(ranks, ElementsAre(2, 3, 4));
    // A string counts as one element, not as a further dimension, hence 2 and 1.
    EXPECT_THAT(GetArrayRanges(std::vector<std::vector<std::string>>(2, {"abc"})), ElementsAre(2, 1));

    // With ranks 2, 3, 4 the strides are 12, 4, 1: 1 * 12 + 0 * 4 + 3 = 15.
    EXPECT_EQ(GetArrayTotalIndex(ranks, Ints{1, 0, 3}), 15);
    EXPECT_THAT(GetArrayIndex(ranks, 23), ElementsAre(1, 2, 3));
    // The strides are 24, 12, 6, 3, 1, and 29 = 24 + 3 + 2.
    EXPECT_THAT(GetArrayRankIndex(Ints{2, 2, 2, 2, 3}, 29), ElementsAre(1, 0, 0, 1, 2));
    EXPECT_THROW(GetArrayTotalIndex(ranks, Ints{1, 2}), std::out_of_range);
}

// With five ranks or none, a position outside the array throws. With two or three
// GetArrayRankIndex does not check: 24 in a 2 * 3 * 4 array gives a first index of 2, one past the
// end, and a rank of 0 leaves the whole position in the last index instead of dividing by zero.
TEST(ArrayIndicesTest, OnlyTheGeneralFormChecksThePosition) {
    EXPECT_THAT(
        [] {
            GetArrayIndex(Ints({2, 3, 4}), 24);
        },
        testing::ThrowsMessage<std::out_of_range>(testing::StrEq(" Array Out of index 24")));
    EXPECT_THROW(GetArrayRankIndex(Ints(5, 1), 1), std::out_of_range);
    EXPECT_THROW(GetArrayRankIndex({}, 0), std::out_of_range);
    EXPECT_THAT(GetArrayRankIndex(Ints{2, 3, 4}, 24), ElementsAre(2, 0, 0));
    EXPECT_THAT(GetArrayRankIndex(Ints{2, 0}, 7), ElementsAre(0, 7));
}

}  // namespace
}  // namespace Zorlo::ConvertUtils
