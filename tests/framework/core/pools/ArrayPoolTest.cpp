/*
 * Checks which array lengths the pool hands out and which returned arrays it keeps for the next
 * Rent.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/pools/ArrayPool.h"

namespace Zorlo {
namespace {

TEST(ArrayPoolTest, LengthsRoundUpToASizeClassAsFarAsThePoolHasThem) {
    ArrayPool<int> pool(128, 8);
    // A length beyond the largest class is given exactly as asked, so 129 stays 129 while 65
    // becomes 128.
    const std::pair<size_t, size_t> cases[] = {{0, 16},   {16, 16},   {17, 32},
                                               {65, 128}, {128, 128}, {129, 129}};
    for (const auto& [asked, given] : cases)
        EXPECT_EQ(pool.Rent(asked).size(), given);
}

TEST(ArrayPoolTest, AnArrayComesBackEmptiedAndAForeignOneNotAtAll) {
    ArrayPool<std::shared_ptr<int>> pool(128, 8);
    const auto held = std::make_shared<int>();
    auto array = pool.Rent(20);
    array[3] = held;
    const auto* storage = array.data();
    pool.Return(std::move(array));
    // Rent(20) gave 32 slots, so an array of exactly 20 matches no size class and is not kept.
    pool.Return(std::vector<std::shared_ptr<int>>(20));

    EXPECT_EQ(held.use_count(), 1);
    // Moving a vector keeps its buffer, so an equal address proves that the same array came back.
    EXPECT_EQ(pool.Rent(32).data(), storage);
}

}  // namespace
}  // namespace Zorlo
