#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/core/containers/XQueue.h"

namespace Zorlo {
namespace {

std::vector<int> Drained(XQueue<int>& queue) {
    std::vector<int> items;
    while (!queue.empty()) {
        items.push_back(queue.front());
        queue.pop_front();
    }
    return items;
}

// Pushes and pops that interleave, across the moves of the items behind the front, keep the order of
// arrival, and a sorted insert lands among the items that are still queued.
TEST(XQueueTest, ItemsLeaveInTheOrderOfArrivalAndASortedInsertLandsInPlace) {
    XQueue<int> queue;
    std::vector<int> left;
    for (int i = 0; i < 20; ++i) {
        queue.push_back(2 * i);
        queue.push_back(2 * i + 1);
        left.push_back(queue.front());
        queue.pop_front();
    }
    EXPECT_EQ(queue.size(), 20u);
    const std::vector<int> rest = Drained(queue);
    left.insert(left.end(), rest.begin(), rest.end());
    std::vector<int> all(40);
    std::ranges::generate(all, [n = 0]() mutable { return n++; });
    EXPECT_EQ(left, all);

    for (const int item : {1, 3, 7, 9})
        queue.push_back(item);
    queue.pop_front();
    queue.insert(std::ranges::lower_bound(queue, 5), 5);
    queue.insert(queue.end(), 10);
    EXPECT_EQ(Drained(queue), (std::vector<int>{3, 5, 7, 9, 10}));
}

// A popped item lets go of what it holds at once, as a deque's would.
TEST(XQueueTest, APoppedItemLetsGoOfWhatItHolds) {
    XQueue<std::shared_ptr<int>> queue;
    const auto held = std::make_shared<int>(1);
    queue.push_back(held);
    queue.push_back(std::make_shared<int>(2));
    queue.pop_front();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(*queue.front(), 2);
}

}  // namespace
}  // namespace Zorlo
