/*
 * Checks StableSort against std::stable_sort with three forms of comparer, and then with one that
 * answers at random and throws at a chosen call. The first test is about the order of ties, the
 * second about keeping every item whatever the comparer does.
 */
#include <gmock/gmock.h>

#include <memory>
#include <numeric>
#include <random>

#include "framework/core/containers/StableSort.h"

namespace Zorlo {
namespace {

TEST(StableSort, AgreesWithTheLibrarysStableSortForEveryKindOfComparer) {
    using Item = std::pair<int, int>;  // A key with many ties, and the first position.
    const auto less = [](const Item& a, const Item& b) { return a.first < b.first; };
    std::mt19937 random(1);
    for (const int count : {0, 1, 2, 16, 17, 33, 500}) {
        std::vector<Item> items;
        // The comparers look at the key alone, while the comparison with the expected list
        // includes the position, so two ties that changed places are noticed.
        for (int position = 0; position < count; ++position)
            items.emplace_back(random() % 7, position);
        std::vector<Item> expected = items;
        std::stable_sort(expected.begin(), expected.end(), less);

        const auto sorted = [&](auto comparer) {
            // Each comparer starts from the same unsorted items.
            std::vector<Item> copy = items;
            StableSort(copy, comparer);
            return copy;
        };
        EXPECT_EQ(sorted(less), expected);
        EXPECT_EQ(sorted([](const Item& a, const Item& b) { return a.first <=> b.first; }), expected);
        // This comparer never answers 0: for a tie it says 1 whichever item comes first. Only a
        // negative answer may therefore move an item ahead of another.
        EXPECT_EQ(sorted([](const Item& a, const Item& b) { return a.first < b.first ? -1 : 1; }), expected);
    }
}

TEST(StableSort, LosesNoItemToAComparerThatLiesOrThrows) {
    std::vector<int> expected(100);
    std::iota(expected.begin(), expected.end(), 0);
    std::mt19937 random(2);
    // The throw moves through the sort in steps of 7 calls. Where the sort needs fewer calls than
    // throwAt, it ends normally on random answers.
    for (int throwAt = 1; throwAt < 600; throwAt += 7) {
        // Items that can only be moved show a loss: one left behind in a half-finished move would
        // be a null pointer.
        std::vector<std::unique_ptr<int>> items;
        for (const int value : expected)
            items.push_back(std::make_unique<int>(value));

        int calls = 0;
        try {
            StableSort(items, [&](const auto&, const auto&) {
                if (++calls == throwAt)
                    throw std::runtime_error("no answer");
                return random() % 2 == 0;
            });
        } catch (const std::runtime_error&) {
        }

        std::vector<int> values;
        for (const auto& item : items)
            values.push_back(item ? *item : -1);
        // The order after such a comparer is arbitrary, so the values are sorted again before the
        // comparison. A null item shows up as -1.
        StableSort(values);
        ASSERT_EQ(values, expected);
    }
}

}  // namespace
}  // namespace Zorlo
