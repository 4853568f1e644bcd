/*
 * Checks a pool that several threads share: it makes an object when it has none, resets what it
 * keeps and leaves alone what it has no room for.
 */
#include <gmock/gmock.h>

#include <thread>

#include "framework/core/pools/XSafePool.h"

namespace Zorlo {
namespace {

XSafePool<std::string> TextPool(int32_t capacity) {
    return {[] { return std::make_shared<std::string>(); }, [](std::string& text) { text.clear(); },
            capacity};
}

TEST(XSafePool, ResetsWhatItKeepsAndLeavesTheRestAlone) {
    auto pool = TextPool(1);
    const auto kept = std::make_shared<std::string>("kept");
    const auto dropped = std::make_shared<std::string>("dropped");
    pool.PutObject(kept);
    pool.PutObject(dropped);
    EXPECT_EQ(*kept, "");
    EXPECT_EQ(*dropped, "dropped");
    EXPECT_EQ(pool.TakeObject(), kept);
    EXPECT_EQ(pool.count(), 0);
}

TEST(XSafePool, NeverHandsOneObjectToTwoThreads) {
    auto pool = TextPool(2);
    // The pool clears each text it keeps, so a taker must see exactly its own "x". A longer text
    // would mean that two threads held one object, or that it was handed out before its reset.
    const auto work = [&] {
        for (int i = 0; i < 5000; ++i) {
            const auto text = pool.TakeObject();
            *text += "x";
            ASSERT_EQ(*text, "x");
            pool.PutObject(text);
        }
    };
    // Three threads compete for two places, so some returns find the pool full. The threads are
    // joined here, before the pool they use is destroyed.
    const std::jthread workers[] = {std::jthread(work), std::jthread(work), std::jthread(work)};
}

}  // namespace
}  // namespace Zorlo
