/*
 * Checks how event records are counted, handed back to the holder's pool, used again and at last
 * dropped. Time is m_holder.nowMS, which the tests set by hand.
 */
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/events/ObjectEvents.h"
#include "config/proto/Skills.pb.h"
#include "support/BareHolder.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

class ViewEventsTest : public Testing::FrameworkTest {
protected:
    /// Long enough for the pool's sweep to look at every kind.
    void Sweep() {
        for (int32_t i = 0; i < XObjectPool::TypeCount; ++i)
            m_holder.ObjectPool().OnRun(0);
    }

    Testing::BareHolder m_holder;
};

TEST_F(ViewEventsTest, TheLastReleaseReturnsARecordOnceAndToItsOwnKind) {
    m_holder.nowMS = 100;
    const auto size = BattleEventArgs_SetSize::Take(m_holder);
    EXPECT_EQ(size->eventId(), ColdEventId::BaseObject_SetSize);
    size->Acquire();
    size->Release();
    EXPECT_FALSE(size->IsRelease());
    size->Release();
    // One release too many must change nothing. Had it put the record into the pool twice, the
    // second Take below would hand out the same record again.
    size->Release();
    EXPECT_TRUE(size->IsRelease());

    EXPECT_EQ(BattleEventArgs_RemoveObject::Take(m_holder)->eventId(), ColdEventId::Battle_RemoveObject);
    EXPECT_EQ(BattleEventArgs_SetSize::Take(m_holder), size);
    EXPECT_FALSE(size->IsRelease());
    EXPECT_NE(BattleEventArgs_SetSize::Take(m_holder), size);

    // A record made by New stays out of the pool, even after its release.
    const auto own = BattleEventArgs_SetSize::New(m_holder);
    own->Release();
    EXPECT_NE(BattleEventArgs_SetSize::Take(m_holder), own);
}

TEST_F(ViewEventsTest, AReleasedRecordHoldsNothingAndLeavesThePoolAfterSixSeconds) {
    m_holder.nowMS = 500;
    auto icon = BattleEventArgs_ShowSkillCastIcon::Take(m_holder);
    icon->cfgSkill = std::make_shared<Config::CfgBattleSkill>();
    icon->Release();
    EXPECT_EQ(icon->cfgSkill, nullptr);

    // Gives up the test's own pointer, so from here on only the pool can keep the record alive.
    const std::weak_ptr watched = std::exchange(icon, nullptr);
    // Exactly 6000 ms after the release the record is still kept. One millisecond later the sweep
    // drops it.
    m_holder.nowMS = 6500;
    Sweep();
    EXPECT_FALSE(watched.expired());
    m_holder.nowMS = 6501;
    Sweep();
    EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace Zorlo
