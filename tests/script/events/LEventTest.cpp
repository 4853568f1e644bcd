/*
 * Checks which waiting callbacks an event reaches, in what order, and when a wait stops hearing
 * it. A wait made through the fixture adds its one letter to a shared string when it is called,
 * and raising the event hands that string back and empties it, so "t21nf" reads as five calls, the
 * newest wait first. The later tests cover a raise from inside a callback, objects that are gone
 * or null, and the heap slots that arguments take.
 */
#include "script/events/LEvent.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"
#include "support/TracedScripts.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr LEventIdEnum kHurt = LEventIdEnum::EVENT_UNIT_BEHURT;

class LEventTest : public Testing::TracedBattleTest {
protected:
    std::shared_ptr<LEvent> Listen(char name, const std::shared_ptr<LScriptObject>& obj, int32_t timeoutMS,
                                   int32_t count, LEventIdEnum eventId = kHurt) {
        auto evt = std::make_shared<LEvent>(m_script, timeoutMS, eventId, obj, count,
                                            [this, name](const LRVSpan&) { m_heard += name; });
        EXPECT_TRUE(m_events.RegisterEvent(evt));
        return evt;
    }

    /// Who heard it, in order.
    std::string Raise(LScriptObject* obj) {
        m_events.OnEvent(kHurt, obj);
        return std::exchange(m_heard, {});
    }

    // The members below are built from earlier ones, so their order of declaration must stay as it
    // is.
    RootHolder& m_root = BeginLogicOnly();
    LHolder& m_logic = m_root.LogicHolder();
    LEventMgr& m_events = m_logic.EventMgr();
    Testing::IdleScript m_script{m_logic, TimeAxis::StrictAxis};
    std::shared_ptr<LScriptObject> m_hero = std::make_shared<Testing::TestOwner>(m_logic, 11);
    std::string m_heard;
};

TEST_F(LEventTest, WaitsAreCalledNewestFirstUntilTheirCountOrTimeIsUp) {
    RunLogicFrames(m_root, 10);
    // A timeout of 0 or -1 sets no time limit, and a count of 0 no limit on calls.
    const auto forever = Listen('f', m_hero, 0, 0);
    Listen('n', m_hero, -1, 0);
    Listen('1', m_hero, 0, 1);
    Listen('2', m_hero, 9000, 2);
    const auto timed = Listen('t', m_hero, 500, 9);
    EXPECT_EQ(Raise(m_hero.get()), "t21nf");

    RunLogicFrames(m_root, 4);
    EXPECT_EQ(Raise(m_hero.get()), "t2nf");
    RunLogicFrames(m_root, 1);
    EXPECT_TRUE(timed->CheckEnd());
    // A wait whose time is up still hears one more event and is gone for the next. The wait "2" is
    // missing because the first two raises used up its count.
    EXPECT_EQ(Raise(m_hero.get()), "tnf");

    m_events.DelRegsiterEvent(forever);
    EXPECT_EQ(Raise(m_hero.get()), "n");
}

TEST_F(LEventTest, AUsedUpWaitIgnoresAnEventRaisedFromItsOwnCallback) {
    int calls = 0;
    // The count of 1 must be spent before the callback runs, or the inner raise would call it
    // again without end.
    m_events.RegisterEvent(std::make_shared<LEvent>(m_script, 0, kHurt, m_hero, 1, [&](const LRVSpan&) {
        ++calls;
        Raise(m_hero.get());
    }));
    Raise(m_hero.get());
    EXPECT_EQ(calls, 1);
}

TEST_F(LEventTest, TriggersAndNoObjectShareTheBattlesHub) {
    struct Trigger final : LScriptObject {
        using LScriptObject::LScriptObject;
        bool IsGuideTrigger() const override { return true; }
    };
    Listen('h', m_hero, 0, 0);
    // Nothing here holds this trigger after the call, so later raises must reach the wait without
    // it.
    const auto global = Listen('g', std::make_shared<Trigger>(m_logic), 0, 0);
    EXPECT_EQ(Raise(m_hero.get()), "h");
    EXPECT_EQ(Raise(nullptr), "g");
    EXPECT_EQ(Raise(std::make_shared<Trigger>(m_logic).get()), "g");

    // Its own trigger has long gone.
    m_events.DelRegsiterEvent(global);
    EXPECT_EQ(Raise(nullptr), "");
}

TEST_F(LEventTest, AWaitDoesNotKeepItsObjectAlive) {
    const auto evt = Listen('h', m_hero, 0, 0);
    m_hero.reset();
    // The test's own pointer is the last one: the registration went with the object.
    EXPECT_EQ(evt.use_count(), 1);
    m_events.DelRegsiterEvent(evt);
}

TEST_F(LEventTest, BadArgumentsGiveAWaitThatNeverFires) {
    Listen('a', nullptr, 0, 0);
    Listen('b', m_hero, 0, 0, LEventIdEnum::NONE);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("params error,eventId:EVENT_UNIT_BEHURT ,triggerObj:"),
                            HasSubstr("eventId:NONE ,triggerObj:Zorlo::Testing::TestOwner")));
    m_events.OnEvent(LEventIdEnum::NONE, nullptr);
    // The wait registered with a null object has not landed among those that a raise without an
    // object reaches.
    EXPECT_EQ(Raise(nullptr), "");
}

TEST_F(LEventTest, ArgumentsGiveBackTheirSlotsEvenAfterAnErrorUnlessTheRaiserKeepsThem) {
    LROArray kept;
    m_events.RegisterEvent(
        LEvent::CreateHotfixEvent(m_script, 0, kHurt, m_hero, 0, [&](const LROArray& args) {
            kept = args;
            // Only the second raise, with two arguments, throws, and by then the arguments have
            // been kept.
            if (args.Length() > 1)
                throw std::runtime_error("broken");
        }));

    LRVRun args{"first"};
    m_events.OnEvent_AndManualClearArgsAtLater(kHurt, m_hero.get(), args);
    // The raiser still holds the slot of "first", and the next raise gives back both slots
    // although its callback throws.
    EXPECT_EQ(LRVHeap::share().Count(), 1);
    args.Add("second");
    EXPECT_THROW(m_events.OnEvent_AndClearArgsAtOnce(kHurt, m_hero.get(), args), std::runtime_error);
    EXPECT_EQ(LRVHeap::share().Count(), 0);
    // The kept copy stays readable after the slots are given back.
    EXPECT_EQ(kept[1].GetString(), "second");

    m_events.OnEvent(kHurt, m_hero.get(), std::vector{LRObj("third").ToIXData()});
    EXPECT_EQ(LRVHeap::share().Count(), 0);
    EXPECT_EQ(kept[0].GetString(), "third");
}

}  // namespace
}  // namespace Zorlo
