/*
 * Checks how script objects and containers take their blocks from a pool, give them back and
 * outlive it. LiveBlocks shows how many blocks are in use and ChunkBytes how much memory the pool
 * has obtained for them, so a steady ChunkBytes means that blocks were reused. Objects come from a
 * pool directly through Make or an Allocator, or indirectly through the current pool, which a
 * CurrentScope sets and puts back at its end. The last tests run whole scripts on a battle's own
 * pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "battle/flow/holders/LHolder.h"
#include "engine/base/Sanitizer.h"
#include "framework/core/pools/ScriptPool.h"
#include "script/values/LRObj.h"
#include "script/values/XDScalars.h"
#include "script/values/XTable.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {
namespace {

template <size_t Bytes>
struct Sized {
    std::array<std::byte, Bytes> bytes{};
};

/// Counts its own destruction, wherever that happens.
struct Tracked {
    explicit Tracked(int& destroyed) : destroyed(destroyed) {}
    ~Tracked() { ++destroyed; }
    int& destroyed;
};

TEST(ScriptPool, ABlockThatComesBackIsHandedOutAgainForItsSizeOnly) {
    ScriptPool pool;
    // The temporary pointer dies at the end of this statement, so the block is already back and
    // the address serves only for comparison.
    const void* first = pool.Make<Sized<40>>().get();
    EXPECT_EQ(pool.LiveBlocks(), 0U);
    const size_t chunks = pool.ChunkBytes();

    const std::shared_ptr<Sized<40>> again = pool.Make<Sized<40>>();
    const std::shared_ptr<Sized<200>> larger = pool.Make<Sized<200>>();
    const std::shared_ptr<Sized<40>> other = pool.Make<Sized<40>>();
    EXPECT_EQ(again.get(), first);
    EXPECT_NE(other.get(), first);
    EXPECT_NE(static_cast<const void*>(larger.get()), first);
    EXPECT_EQ(pool.LiveBlocks(), 3U);
    // The first chunk still had room for all three blocks, the larger size included.
    EXPECT_EQ(pool.ChunkBytes(), chunks);
}

TEST(ScriptPool, ARequestOfNoBytesGetsABlockOfItsOwn) {
    ScriptPool pool;
    ScriptPool::Allocator<std::byte> bytes(pool);
    std::byte* const empty = bytes.allocate(0);
    std::byte* const next = bytes.allocate(16);
    // The pattern shows that giving back the empty request's block does not write into its
    // neighbour.
    std::fill_n(next, 16, std::byte{0x5a});
    EXPECT_NE(empty, next);
    bytes.deallocate(empty, 0);
    EXPECT_EQ(std::count(next, next + 16, std::byte{0x5a}), 16);
    bytes.deallocate(next, 16);
}

// The object shares one block with its reference counts, and a weak pointer still needs those. The
// block therefore stays live after the object has ended, and the next Make of that size has to get
// another.
TEST(ScriptPool, ABlockStaysTakenWhileAWeakPointerRemains) {
    ScriptPool pool;
    std::shared_ptr<Sized<24>> object = pool.Make<Sized<24>>();
    const std::weak_ptr<Sized<24>> weak = object;
    const void* block = object.get();
    object.reset();
    EXPECT_EQ(pool.LiveBlocks(), 1U);
    EXPECT_NE(static_cast<const void*>(pool.Make<Sized<24>>().get()), block);
}

// Whatever was allocated from the pool must keep its memory usable after the pool object is gone.
// Growing, freeing and even a first allocation all happen here after the reset.
TEST(ScriptPool, ObjectsAndContainersMayOutliveThePool) {
    int destroyed = 0;
    auto pool = std::make_unique<ScriptPool>();
    std::shared_ptr<Tracked> object = pool->Make<Tracked>(destroyed);
    std::vector<int, ScriptPool::Allocator<int>> numbers{ScriptPool::Allocator<int>(*pool)};
    numbers.assign(100, 7);
    // Empty, it still has the pool's allocator, and takes its first block only once the pool is gone.
    std::vector<int, ScriptPool::Allocator<int>> later{ScriptPool::Allocator<int>(*pool)};
    pool.reset();

    // The vector usually has no spare room after assign, so this takes a larger block and gives
    // the old one back, both without the pool object.
    numbers.push_back(8);
    EXPECT_EQ(numbers.size(), 101U);
    object.reset();
    EXPECT_EQ(destroyed, 1);
    numbers = {};
    later.assign(3, 9);
    EXPECT_EQ(later.back(), 9);
}

// One byte over the limit bypasses the pool completely: no block is counted and no chunk is ever
// obtained.
TEST(ScriptPool, BlocksBeyondTheLargestComeFromTheHeap) {
    ScriptPool pool;
    const std::shared_ptr<Sized<ScriptPool::kLargestBlock + 1>> large =
        pool.Make<Sized<ScriptPool::kLargestBlock + 1>>();
    EXPECT_EQ(pool.LiveBlocks(), 0U);
    EXPECT_EQ(pool.ChunkBytes(), 0U);
}

#ifdef ZORLO_ADDRESS_SANITIZER
// Blocks are reused, so the heap's own check never sees a use of an object after its end.
TEST(ScriptPool, UnderTheAddressSanitizerABlockThatHasComeBackMayNotBeTouched) {
    ScriptPool pool;
    std::shared_ptr<Sized<64>> object = pool.Make<Sized<64>>();
    Sized<64>* const ended = object.get();
    object.reset();
    EXPECT_TRUE(__asan_address_is_poisoned(&ended->bytes[8]));
    // The volatile read keeps the compiler from dropping a load whose result is unused. The death
    // test runs it in a child process, so this one goes on with the block still poisoned.
    EXPECT_DEATH(static_cast<void>(*static_cast<volatile std::byte*>(&ended->bytes[8])), "use-after-poison");

    const std::shared_ptr<Sized<64>> again = pool.Make<Sized<64>>();
    EXPECT_EQ(again.get(), ended);
    // Handing the block out again has to lift the poison from the whole object, not just from its
    // first bytes.
    EXPECT_FALSE(__asan_region_is_poisoned(again.get(), sizeof(Sized<64>)));
}
#endif

// Scopes nest: the innermost pool is the current one, and the end of a scope brings back the one
// before it, or none. The values are declared after their scope, so they are destroyed before it
// ends.
TEST(ScriptPool, BoxesAndTablesComeFromTheCurrentPoolWhileThereIsOne) {
    ScriptPool outer;
    ScriptPool inner;
    EXPECT_EQ(ScriptPool::Current(), nullptr);
    // Boxed while no pool is current, so it adds nothing to either pool's count.
    const LRObj onTheHeap(XVector3(1, 2, 3));
    {
        const ScriptPool::CurrentScope outerScope(outer);
        {
            const ScriptPool::CurrentScope innerScope(inner);
            EXPECT_EQ(ScriptPool::Current(), &inner);
            const LRObj vector(XVector3(1, 2, 3));
            EXPECT_EQ(inner.LiveBlocks(), 1U);
            // Equal data boxed twice is still not the same to a script.
            EXPECT_FALSE(vector.IsSame(onTheHeap));
            // A copy refers to the same box, so it is the same to a script, unlike the separately
            // boxed equal vector above.
            EXPECT_TRUE(vector.IsSame(LRObj(vector)));
        }
        EXPECT_EQ(inner.LiveBlocks(), 0U);
        EXPECT_EQ(ScriptPool::Current(), &outer);

        XTable<IXData> table;
        table.AddValue(std::make_shared<XDNumber>(4));
        EXPECT_EQ(outer.LiveBlocks(), 1U);  // The list's block; the element was made on the heap.
        table.Clear();
        // Clear gives back the list's block as well as the elements, and the next AddValue has to
        // take one again.
        EXPECT_EQ(outer.LiveBlocks(), 0U);
        table.AddValue(std::make_shared<XDNumber>(5));
        table.SetValue(std::make_shared<XDNumber>(6));
        EXPECT_EQ(outer.LiveBlocks(), 1U);
        EXPECT_TRUE(table[0]->IsSame(XDNumber(6)));
    }
    EXPECT_EQ(ScriptPool::Current(), nullptr);
    EXPECT_EQ(outer.LiveBlocks(), 0U);
}

// A table and a text made under a scope keep working once both the scope and the pool are gone.
// The table must also be able to grow by then.
TEST(ScriptPool, BoxesAndTablesMadeInABattleOutliveItsPool) {
    auto pool = std::make_unique<ScriptPool>();
    std::shared_ptr<XTable<IXData>> table;
    LRObj text;
    {
        const ScriptPool::CurrentScope scope(*pool);
        table = std::make_shared<XTable<IXData>>();
        table->Add(Box(7));
        text = LRObj(std::string("kept"));
    }
    pool.reset();

    // Adds 32 numbers to the one already there, enough to make the list outgrow its first block
    // after the pool's end. That gives 33 elements, from 7 to 39.
    for (int number = 8; number < 40; ++number)
        table->Add(Box(number));
    EXPECT_EQ(table->GetSize(), 33);
    EXPECT_TRUE(table->GetAll().front()->IsSame(XDNumber(7)));
    EXPECT_TRUE(table->GetAll().back()->IsSame(XDNumber(39)));
    EXPECT_EQ(text.GetString(), "kept");
    table->Clear();
    EXPECT_EQ(table->GetSize(), 0);
}

using ScriptPoolOfABattle = ScriptTest;

TEST_F(ScriptPoolOfABattle, ScriptsTagsAndWaitsGiveBackTheirBlocksAndTheNextRunReusesThem) {
    const ScriptPool& pool = m_holder.ScriptPool();
    const size_t before = pool.LiveBlocks();
    // Plays a script that waits, changes to a second tag, waits again and calls a third. It then
    // runs ten frames, long enough for everything to finish and give its blocks back.
    const auto playOnce = [this, before] {
        Play({{"init", {Call("wait", {100}), Call("next", {Text("b")})}},
              {"b", {Call("wait", {100}), Call("call", {Text("c")})}},
              {"c", {Call("trace", {Text("c")})}}});
        EXPECT_GT(m_holder.ScriptPool().LiveBlocks(), before);
        return RunFrames(10);
    };

    // All but the one object that the battle's stores keep for the next run, in its block.
    EXPECT_EQ(playOnce(), Trace{"3: c"});
    EXPECT_EQ(pool.LiveBlocks(), before + 1);
    const size_t chunks = pool.ChunkBytes();
    EXPECT_GT(chunks, 0U);

    // The first run used ten frames, so the same script traces at frame 13 instead of 3. Unchanged
    // chunk bytes show that it found all its blocks in memory the pool already had.
    EXPECT_EQ(playOnce(), Trace{"13: c"});
    EXPECT_EQ(pool.LiveBlocks(), before + 1);
    EXPECT_EQ(pool.ChunkBytes(), chunks);
}

TEST_F(ScriptPoolOfABattle, ABattlesFramesMakeItsPoolTheCurrentOne) {
    std::vector<const ScriptPool*> seen;
    // Notes the current pool while the script is running, once after each wait, so that two
    // separate frames are covered.
    Define("probe", [&](const BuiltinCall&) { seen.push_back(ScriptPool::Current()); });
    Play({{"init", {Call("wait", {100}), Call("probe"), Call("wait", {100}), Call("probe")}}});
    RunFrames(4);
    EXPECT_THAT(seen, testing::ElementsAre(&m_holder.ScriptPool(), &m_holder.ScriptPool()));
    // The pool is current only during the frames, not between them or after them.
    EXPECT_EQ(ScriptPool::Current(), nullptr);
}

}  // namespace
}  // namespace Zorlo::Testing
