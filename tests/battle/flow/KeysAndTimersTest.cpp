/*
 * Checks which keys and sorting layers a battle hands out, and on which logic frame its timers
 * fire. The key tests draw from the generator of a running battle and compare exact numbers, so
 * the order of the draws matters. The timer tests register callbacks that append a name and the
 * frame to one string, run whole frames and compare that string, which fixes both the frame and
 * the order within it. Expected errors are taken from the log after the step that raises them.
 */
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "config/proto/BattleEnums.pb.h"
#include "support/Battles.h"

namespace Zorlo {
namespace {

using enum TimeAxis;
using testing::ElementsAre;
using testing::HasSubstr;

static_assert(LBattleUtils::RemoveAxis(StrictAxis | SoloStrict, SoloStrict) == StrictAxis);
// Taking away both axes here would leave none, and the value then comes back unchanged.
static_assert(LBattleUtils::RemoveAxis(StrictAxis, StrictAxis | SoloStrict) == StrictAxis);

using GlobalKeyGenTest = Testing::TracedBattleTest;

TEST_F(GlobalKeyGenTest, EachKindOfUnitCountsFromItsOwnMillion) {
    GlobalKeyGen& keys = BeginLogicOnly().Core().KeyGen();
    // UtCamp, UtRandom and UtUndefine share one counter, so in this order they get 1'000'001,
    // 1'000'002 and 1'000'003.
    const std::pair<Config::ECUnitType, int32_t> cases[] = {
        {Config::UtHero, 11'000'001},  {Config::UtMonster, 13'000'001},     {Config::UtTower, 14'000'001},
        {Config::UtChief, 10'000'001}, {Config::UtHeroMirror, 12'000'001},  {Config::UtCamp, 1'000'001},
        {Config::UtBullet, 8'000'001}, {Config::UtSpecSoldier, 15'000'001}, {Config::UtEffect, 9'000'001},
        {Config::UtRandom, 1'000'002}, {Config::UtUndefine, 1'000'003},     {Config::UtHero, 11'000'002},
    };
    for (const auto& [unitType, key] : cases)
        EXPECT_EQ(keys.GenObjectKey(unitType, StrictAxis | LazyAxis), key);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("unitType is undefine")));

    EXPECT_THROW(keys.GenObjectKey(Config::UtHero, SoloStrict), NotImplementedError);
    EXPECT_THROW(keys.GenObjectKey(LKeyGenType::GEN_KEY_MAX_TYPE, StrictAxis), std::out_of_range);
}

TEST_F(GlobalKeyGenTest, ANewBattleRestartsTheStrictCountersOnly) {
    RootHolder& root = BeginDisplayed();
    GlobalKeyGen& keys = root.Core().KeyGen();
    const auto drawAll = [&] {
        return std::vector{keys.GenObjectKey(LKeyGenType::GEN_KEY_TYPE_SCRIPT, StrictAxis),
                           keys.GenObjectKey(LKeyGenType::GEN_KEY_TYPE_SCRIPT, LazyAxis),
                           keys.GenTimerKey(StrictAxis),
                           keys.GenTimerKey(SoloStrict),
                           keys.GenTimerKey(LazyAxis),
                           keys.GenTimerKey(SoloLazy),
                           keys.GenObjectOrderLayer(Config::UtHeroMirror),
                           keys.GenObjectOrderLayer(Config::UtTower),
                           keys.GenShadowOrderLayer()};
    };
    // GenTimerKey counts StrictAxis and SoloStrict together, and LazyAxis and SoloLazy together.
    // After the restart the first pair gives 1, 2 again, while the second goes on with 3, 4.
    EXPECT_THAT(drawAll(), ElementsAre(2'000'001, -1, 1, 2, 1, 2, 500, 2, -3));
    root.DoEnd();
    root.DoBegin();
    EXPECT_THAT(drawAll(), ElementsAre(2'000'001, -2, 1, 2, 3, 4, 500, 2, -3));

    EXPECT_EQ(keys.GenTimerKey(RootAxis), 0);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("GenTimerKey Error! ")));
}

TEST_F(GlobalKeyGenTest, ASoloLiftsAnOrderOnceAndKeepsItIn16Bits) {
    // A lift adds 20000, so 500 becomes 20500, which is then left alone. 12767 just reaches 32767,
    // the largest signed 16-bit value; 12768 would pass it and gets 32766. 20000 still counts as
    // not lifted and is capped too.
    const std::pair<int32_t, int32_t> cases[] = {
        {500, 20500}, {20500, 20500}, {12767, 32767}, {12768, 32766}, {20000, 32766}};
    for (const auto& [order, lifted] : cases)
        EXPECT_EQ(GlobalKeyGen::GetSoloSortingOrder(order), lifted);
}

class BasicTimerMgrTest : public Testing::TracedBattleTest {
protected:
    /// Notes its name and the frame each time that it fires.
    int32_t Add(char name, int32_t timeoutMS, int32_t maxCnt) {
        const auto note = [this, name] { m_fired += name + std::to_string(m_timers.NowFrame()) + " "; };
        return m_timers.RegisterTimer(timeoutMS, note, maxCnt);
    }

    // Must stay above m_timers, which is initialised through it.
    RootHolder& m_root = BeginLogicOnly();
    ITimerMgr& m_timers = m_root.LogicHolder().timerMgr();
    std::string m_fired;
};

TEST_F(BasicTimerMgrTest, ATimerJoinsAfterOneRunAndDropsItsExcess) {
    Add('a', 100, 3);
    Add('b', 150, 0);
    Add('c', 250, 1);
    Add('d', 1, 2);
    RunLogicFrames(m_root, 7);
    // A frame lasts 100 ms. Timer b joins in frame 1, has 200 ms in frame 3 and fires; with the
    // extra 50 ms kept it would fire again in frame 4, not 5.
    EXPECT_EQ(m_fired, "a2 d2 a3 b3 d3 a4 c4 b5 b7 ");
}

TEST_F(BasicTimerMgrTest, ANewTimerTakesThePlaceOfTheLastOneToLeave) {
    Add('a', 100, 0);
    const int32_t middle = Add('b', 100, 0);
    Add('c', 100, 0);
    RunLogicFrames(m_root, 1);
    EXPECT_TRUE(m_timers.UnregisterTimer(middle));
    RunLogicFrames(m_root, 1);
    EXPECT_FALSE(m_timers.UnregisterTimer(middle));
    Add('d', 100, 0);
    RunLogicFrames(m_root, 2);
    // d takes the slot that b left, so in frame 4 it fires between a and c.
    EXPECT_EQ(m_fired, "a2 c2 a3 c3 a4 d4 c4 ");
}

TEST_F(BasicTimerMgrTest, ATimerAfterOneThatEndedStartsAfresh) {
    Add('a', 100, 2);
    Add('b', 100, 0);
    RunLogicFrames(m_root, 3);
    Add('c', 250, 2);
    RunLogicFrames(m_root, 7);
    // c joins in frame 4 in the place of a, hence before b, and counts from zero: 300 ms have
    // passed by frame 7.
    EXPECT_EQ(m_fired, "a2 b2 a3 b3 b4 b5 b6 c7 b7 b8 b9 c10 b10 ");
}

TEST_F(BasicTimerMgrTest, AClearLetsGoOfWhatTheTimersAboutToJoinHold) {
    auto held = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = held;
    m_timers.RegisterTimer(
        100, [held = std::move(held)] {}, 1);
    // No frame has run, so the timer is still waiting to join. Its callback is the only owner of
    // the int, so an expired watch proves that the callback was destroyed.
    m_timers.DoEnd();
    EXPECT_TRUE(watch.expired());
}

TEST_F(BasicTimerMgrTest, ACallbackMayFailOrRemoveItselfWithoutHarmingTheFrame) {
    const auto failAndLeave = [this] {
        // The callback is built before its key is known, so it uses the literal 1 that the
        // assertion below confirms.
        m_timers.UnregisterTimer(1);
        throw std::runtime_error("broken");
    };
    ASSERT_EQ(m_timers.RegisterTimer(100, failAndLeave, 0), 1);
    Add('a', 100, 2);
    RunLogicFrames(m_root, 4);
    EXPECT_EQ(m_fired, "a2 a3 ");
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(BasicTimerMgrTest, ARefusedTimerStillUsesUpItsKey) {
    EXPECT_EQ(Add('a', 0, 1), 0);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("smaller than 1, timeoutMS:0"),
                                                HasSubstr("LTimerMgr:RegisterTimer failed")));
    EXPECT_EQ(Add('b', 100, 1), 2);
}

TEST_F(BasicTimerMgrTest, SecondsAreWholeAndAJumpLeavesTheTimeAlone) {
    RunLogicFrames(m_root, 69);
    // 69 frames are 6.9 seconds, cut to 6.
    EXPECT_EQ(m_timers.NowSecond(), 6);
    RunLogicFrames(m_root, 1);
    m_timers.GotoFrame(500);
    EXPECT_EQ(m_timers.NowSecond(), 7);
    EXPECT_EQ(m_timers.NowFrame(), 500);
}

}  // namespace
}  // namespace Zorlo
