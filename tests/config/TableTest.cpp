#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "config/Table.h"

namespace Zorlo::Config {
namespace {

using testing::ElementsAre;

struct Row {
    int64_t key = 0;
};

constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
constexpr int64_t kMost = std::numeric_limits<int64_t>::max();

/// Files each list of keys in turn, as files are, into the table and into a plain map, and then asks both
/// for every key filed, its neighbours and the extremes.
void ExpectLikeAMap(const std::vector<std::vector<int64_t>>& files) {
    Table<int64_t, Row> table;
    std::map<int64_t, const Row*> expected;
    std::vector<int64_t> order;
    std::vector<std::shared_ptr<std::vector<Row>>> kept;
    for (const std::vector<int64_t>& keys : files) {
        auto rows = std::make_shared<std::vector<Row>>();
        for (const int64_t key : keys)
            rows->push_back({key});
        kept.push_back(rows);

        std::optional<int> refusedAt;
        for (size_t place = 0; place < rows->size() && !refusedAt; ++place) {
            if (expected.emplace((*rows)[place].key, &(*rows)[place]).second)
                order.push_back((*rows)[place].key);
            else
                refusedAt = static_cast<int>(place);
        }
        EXPECT_EQ(table.Add(rows, *rows, [](const Row& row) { return row.key; }), refusedAt);
    }

    EXPECT_EQ(table.Keys(), order);
    EXPECT_EQ(table.Count(), static_cast<int32_t>(order.size()));
    std::vector<int64_t> probes = {kLeast, kLeast + 1, -1, 0, 1, kMost - 1, kMost};
    for (const int64_t key : order) {
        probes.push_back(key);
        probes.push_back(key == kLeast ? key : key - 1);
        probes.push_back(key == kMost ? key : key + 1);
    }
    for (const int64_t key : probes) {
        const auto found = expected.find(key);
        const Row* row = found == expected.end() ? nullptr : found->second;
        EXPECT_EQ(table.TryGetValue(key).get(), row) << "key " << key;
        EXPECT_EQ(table.ContainsKey(key), row != nullptr) << "key " << key;
    }
}

TEST(TableTest, FindsWhatAMapWouldHoweverTheKeysLie) {
    std::vector<int64_t> dense;
    for (int64_t key = 0; key < 1000; ++key)
        dense.push_back(key);
    std::vector<int64_t> pairs;  // As GenKey folds them.
    for (int64_t first = -50; first < 50; ++first) {
        for (const int64_t second : {1, 5, 8})
            pairs.push_back((first << 31) + second);
    }
    std::vector<int64_t> crowded = {kLeast};  // All but the extremes fall in the first stretch.
    for (int64_t key = 1; key <= 100; ++key)
        crowded.push_back(key);
    crowded.push_back(kMost);
    const std::vector<std::vector<std::vector<int64_t>>> cases = {
        {},
        {{}},
        {{7}},
        {dense},
        {pairs},
        {crowded},
        {{-1000, -3, 0, 7, 1'000'000}},
        {{kLeast, kMost}},
        {{5, 3, 9, 1}},                  // Out of order from the second key.
        {{1, 2, 3, 2, 4}},               // Stops at the repeat.
        {{5, 3, 5, 6}},                  // The same once out of order.
        {{9}, {8, 9}},                   // A second file meets the first one's rows.
        {dense, {1000, 1001}, {2000}},   // A second file that goes on ascending.
        {{1, 2, 3}, {4, 5, 2}, {6, 0}},  // One that repeats, and a third out of order.
    };
    for (const auto& files : cases)
        ExpectLikeAMap(files);
}

TEST(TableTest, AMissingKeyThrowsFromTheIndexerAndWalksKeepTheOrderOfFiling) {
    Table<int32_t, Row> table;
    const auto rows = std::make_shared<std::vector<Row>>(std::vector<Row>{{30}, {-1}, {20}});
    EXPECT_EQ(table.Add(rows, *rows, [](const Row& row) { return static_cast<int32_t>(row.key); }),
              std::nullopt);

    EXPECT_EQ(table[-1].get(), &(*rows)[1]);
    EXPECT_THAT([&] { table[5]; }, testing::ThrowsMessage<std::out_of_range>(
                                       testing::StrEq("The map does not hold the key 5.")));
    std::vector<int32_t> walked;
    for (const auto& [key, row] : table)
        walked.push_back(key);
    EXPECT_THAT(walked, ElementsAre(30, -1, 20));

    // A cleared table files the next rows afresh, in order again.
    table.Clear();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_FALSE(table.TryGetValue(30));
    const auto next = std::make_shared<std::vector<Row>>(std::vector<Row>{{1}, {2}});
    EXPECT_EQ(table.Add(next, *next, [](const Row& row) { return static_cast<int32_t>(row.key); }),
              std::nullopt);
    EXPECT_THAT(table.Keys(), ElementsAre(1, 2));
}

}  // namespace
}  // namespace Zorlo::Config
