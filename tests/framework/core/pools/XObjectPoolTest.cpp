/*
 * Checks the pool that keeps released objects in one queue for each pool key. Take gets an object
 * from the pool, and its last Release puts it back at the end of its queue, from where the oldest
 * is handed out first. Objects leave the pool for good through a full queue, the start or end of a
 * battle, or the sweep that OnRun drives. Of these, only the sweep calls Destroy, which Record
 * notes in a flag.
 */
#include "framework/core/pools/ScriptPool.h"
#include "framework/core/pools/XObjectPoolKey.h"
#include "framework/core/pools/XPoolable.h"
#include "support/BareHolder.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

template <int32_t Key>
struct Record : XPoolable {
    using XPoolable::XPoolable;
    int32_t GetPoolKey() const override { return Key; }
    void Destroy() override { isDestroyed = true; }

    bool isDestroyed = false;
};

class XObjectPoolTest : public Testing::FrameworkTest {
protected:
    // 39 is the highest key the pool accepts; MisuseIsReported tries 40 and -1.
    template <int32_t Key = 39>
    std::shared_ptr<Record<Key>> Take() {
        return m_pool.TakeObject<Record<Key>>(Key);
    }

    void Sweep(int steps) {
        for (int i = 0; i < steps; ++i)
            m_pool.OnRun(0);
    }

    Testing::BareHolder m_holder;
    XObjectPool& m_pool = m_holder.ObjectPool();
};

// Position in the queue follows the release that ends the last use, so single comes out before
// shared although it was taken later. The surplus Release must not queue shared twice, or the
// third Take would return it again.
TEST_F(XObjectPoolTest, ObjectsComeBackOnceAndInTheOrderOfTheirLastRelease) {
    const auto shared = Take();
    const auto single = Take();
    shared->Acquire();
    shared->Release();
    EXPECT_FALSE(shared->IsRelease());
    single->Release();
    shared->Release();
    shared->Release();
    EXPECT_TRUE(shared->IsRelease());

    EXPECT_EQ(Take(), single);
    EXPECT_EQ(Take(), shared);
    EXPECT_FALSE(shared->IsRelease());
    EXPECT_THAT(Take(), testing::Not(testing::AnyOf(shared, single)));
}

TEST_F(XObjectPoolTest, AFullQueueAndTheBattlesEndLetObjectsGoWithoutDestroy) {
    Take()->Release();  // The queue's ring now wraps.
    // One more than a queue holds: the 128th record still has the pool as a second owner, while
    // the 129th is dropped on release.
    std::vector<std::shared_ptr<Record<39>>> records(129);
    std::ranges::generate(records, [&] { return Take(); });
    for (const auto& record : records)
        record->Release();
    EXPECT_EQ(records[127].use_count(), 2);
    EXPECT_EQ(records[128].use_count(), 1);
    EXPECT_EQ(Take(), records[0]);

    m_pool.DoEnd();
    for (const auto& record : records) {
        EXPECT_EQ(record.use_count(), 1);
        EXPECT_FALSE(record->isDestroyed);
    }
}

TEST_F(XObjectPoolTest, ObjectsLetGoOfAtABattlesStartLeaveTheirBlocksAndTheirQueueForTheNext) {
    ScriptPool blocks;
    // Declared after the blocks, so the holder and its pool are destroyed first.
    Testing::BareHolder holder(&blocks);
    XObjectPool& pool = holder.ObjectPool();
    const auto take = [&] { return pool.TakeObject<Record<39>>(39); };
    std::vector<std::shared_ptr<Record<39>>> records(3);
    std::ranges::generate(records, take);
    for (const auto& record : records)
        record->Release();
    const size_t chunks = blocks.ChunkBytes();
    EXPECT_EQ(blocks.LiveBlocks(), 3);

    pool.DoBegin();
    EXPECT_EQ(records[0].use_count(), 1);
    // DoBegin has dropped the pool's references, so these are the last ones, and clearing them
    // returns all three blocks.
    records.clear();
    EXPECT_EQ(blocks.LiveBlocks(), 0);

    // Anew, in the blocks that they left, and in the order of their release through the kept ring.
    const auto first = take();
    const auto second = take();
    second->Release();
    first->Release();
    // Second was released first, so it comes out first. The order in which the two were taken
    // plays no part.
    EXPECT_EQ(take(), second);
    EXPECT_EQ(take(), first);
    EXPECT_EQ(blocks.LiveBlocks(), 2);
    EXPECT_EQ(blocks.ChunkBytes(), chunks);
}

// Each step looks at one of the 40 keys, so key 1 has its turn at steps 2, 42 and 82. An object
// goes only after more than 6000 ms of idleness, and one turn ends at most one object, even when
// both are due.
TEST_F(XObjectPoolTest, TheSweepEndsOneIdleObjectOfAClassEveryFortySteps) {
    const auto first = Take<1>();
    const auto second = Take<1>();
    m_holder.nowMS = 4000;
    first->Release();
    second->Release();

    m_holder.nowMS = 10000;
    // Step 2 finds the objects idle for exactly 6000 ms, which is not yet enough.
    Sweep(41);
    EXPECT_FALSE(first->isDestroyed);
    m_holder.nowMS = 10001;
    // Step 42 is the next turn of key 1, now at 6001 ms, and it ends the object that was released
    // first.
    Sweep(1);
    EXPECT_TRUE(first->isDestroyed);
    Sweep(39);
    EXPECT_FALSE(second->isDestroyed);
    Sweep(1);
    EXPECT_TRUE(second->isDestroyed);
    // The swept object has left its queue, so it is not handed out again.
    EXPECT_NE(Take<1>(), second);
}

TEST_F(XObjectPoolTest, MisuseIsReported) {
    EXPECT_EQ(Take<40>(), nullptr);
    EXPECT_EQ(Take<-1>(), nullptr);
    EXPECT_THROW(m_pool.ReturnObject(std::make_shared<Record<40>>(m_holder)), std::out_of_range);

    const auto stillUsed = Take();
    // Returned while still in use, so the next Take gets this very object, logs the reference
    // count error and, by its Release, ends the use.
    m_pool.ReturnObject(stillUsed);
    Take()->Release();
    EXPECT_TRUE(stillUsed->IsRelease());
    // Queue 39 now holds a Record<39>, which cannot be handed out as another type.
    EXPECT_THROW(m_pool.TakeObject<Record<0>>(39), CastError);

    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(HasSubstr("TakeObject failed,poolKey[40] is out of range[40]"), HasSubstr("poolKey[-1]"),
                    HasSubstr("XPoolable Error,Init refCount is not zero")));
}

TEST_F(XObjectPoolTest, KeysAreNumberedInTheOrderOfAsking) {
    int32_t assigned = 7;
    EXPECT_EQ(XObjectPoolKey::Of<char>(), 0);
    // A key that is already set is returned as it is and uses up no number, so bool still gets 1.
    // The 0 for char needs every earlier test in the process to have left the numbering untouched.
    EXPECT_EQ(XObjectPoolKey::InitPoolKey(assigned), 7);
    EXPECT_EQ(XObjectPoolKey::Of<bool>(), 1);
    EXPECT_EQ(XObjectPoolKey::Of<char>(), 0);
}

}  // namespace
}  // namespace Zorlo
