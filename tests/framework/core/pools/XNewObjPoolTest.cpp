/*
 * Checks a stack that can be released and renewed, and the pool that stores such stacks between
 * uses. The use counts of shared pointers reveal whether the stack or the pool still holds on to
 * an object. A released stack has to be renewed before it is used again, which the pool does
 * itself when it hands one out.
 */
#include "framework/core/containers/XStack.h"
#include "framework/core/pools/ScriptPool.h"
#include "framework/core/pools/XNewObjPool.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using Stack = XStack<std::shared_ptr<int>>;
using XStackTest = Testing::FrameworkTest;

std::shared_ptr<Stack> NewStack() { return std::make_shared<Stack>(); }

TEST_F(XStackTest, GrowsWhileInUseAndLetsGoOfEverythingWhenReleased) {
    const auto item = std::make_shared<int>(1);
    Stack stack;
    // With the extra push below, 3 makes four items, which fit the initial 16 slots, while 17
    // makes eighteen and forces growth to 24.
    for (const int pushes : {3, 17}) {
        for (int i = 0; i < pushes; ++i)
            stack.Push(item);
        stack.Push(std::make_shared<int>(2));
        EXPECT_EQ(stack.Length(), pushes < 16 ? 16 : 24);
        EXPECT_EQ(*stack.Peek(), 2);
        EXPECT_EQ(*stack.Pop(), 2);
        EXPECT_EQ(stack.count(), pushes);

        stack.Release();
        EXPECT_EQ(stack.Length(), 16);
        EXPECT_EQ(item.use_count(), 1);
        stack.Renew();
    }

    // Items that a lowered count leaves above the top go as well.
    stack.Push(item);
    stack.Push(item);
    stack.SetCount(0);
    stack.Release();
    EXPECT_EQ(item.use_count(), 1);
    stack.Renew();

    // The count may not exceed the 16 slots the stack has after its release.
    EXPECT_THROW(stack.SetCount(17), std::out_of_range);
    EXPECT_EQ(stack.Peek(), nullptr);
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_THAT(m_log.TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("XStack Peek Error,stack is empty"),
                                     testing::HasSubstr("XStack Pop Error,stack is empty")));
}

TEST(XStack, KeepsItsSlotsInItsAllocatorsBlocksAsItGrowsAndShrinksBack) {
    ScriptPool blocks;
    XStack<int, ScriptPool::Allocator<int>> stack{ScriptPool::Allocator<int>(blocks)};
    for (int i = 0; i < 17; ++i)
        stack.Push(i);
    EXPECT_EQ(stack.Length(), 24);
    // Growing moved the items into a new block and gave the old one back, so a single block is
    // live.
    EXPECT_EQ(blocks.LiveBlocks(), 1);
    stack.Release();
    EXPECT_EQ(stack.Length(), 16);
    EXPECT_EQ(blocks.LiveBlocks(), 1);
}

TEST(XNewObjPool, StoresAnObjectOnceAndHandsItOutAsNew) {
    XNewObjPool<Stack> pool(Bind<&NewStack>());
    const auto stack = pool.TakeObject();
    stack->SetKey(5);
    stack->Release();
    pool.PutObject(stack);
    // Neither the second put of the same stack nor the null is stored. Otherwise the second
    // TakeObject below would return the same stack again, or null, instead of a new one.
    pool.PutObject(stack);
    pool.PutObject(nullptr);

    EXPECT_EQ(pool.TakeObject(), stack);
    EXPECT_EQ(stack->key(), 0);
    EXPECT_FALSE(stack->IsRelease() || stack->IsRestored());
    EXPECT_THAT(pool.TakeObject(), testing::AllOf(testing::NotNull(), testing::Ne(stack)));
    // Without a function to make objects, an empty pool can only answer null.
    EXPECT_EQ(XNewObjPool<Stack>(nullptr).TakeObject(), nullptr);
}

TEST(XNewObjPool, KeepsNothingBeyondItsLimitOrBetweenBattles) {
    XNewObjPool<Stack> pool(Bind<&NewStack>());
    const auto isKept = [&] {
        const auto stack = NewStack();
        pool.PutObject(stack);
        // Two owners are the local pointer and the pool; a refused object has only the first.
        return stack.use_count() == 2;
    };
    // The pool keeps 513 objects, and the next one is refused.
    for (int i = 0; i < 513; ++i)
        ASSERT_TRUE(isKept());
    EXPECT_FALSE(isKept());
    pool.DoEnd();
    // After DoEnd the pool refuses everything until DoBegin, and by then it has room again
    // although it was full before.
    EXPECT_FALSE(isKept());
    pool.DoBegin();
    EXPECT_TRUE(isKept());
}

}  // namespace
}  // namespace Zorlo
