/*
 * Checks a hub that serves two kinds of receiver: listeners, called in the order of registration,
 * and script waits, called newest first. Both write to a trace, and their follow-ups remove
 * receivers, replace lists, destroy the hub or free it in the middle of a delivery. The two kinds
 * react differently: a send to listeners stops when its list is dropped, while a delivery to waits
 * carries on with the list it has begun. The script tests run with and without a store of spare
 * maps and lists, and the last ones follow that storage from hub to hub.
 */
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/events/XEventDispatcher.h"
#include "script/values/LRVSpan.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Testing::Trace;

constexpr ColdEventId kHit = ColdEventId::FightObj_UpdateHp;
// The same event as kHit, given as a plain number; a registration under either form counts for
// both.
constexpr int32_t kHitId = 128;

class XEventDispatcherTest : public Testing::FrameworkTest {
protected:
    /// Registers a listener that notes its name and then does `then`.
    EventListener Listen(std::string name, Action then = nullptr) {
        const EventListener listener = [this, name, then](const EventPtr&) {
            m_trace.push_back(name);
            if (then)
                then();
        };
        m_hub->RegisterEvent(kHit, listener);
        // The caller needs the listener to unregister it, since the hub finds it by comparison.
        return listener;
    }

    Trace Send() {
        m_hub->SendEvent(kHit, nullptr);
        return std::exchange(m_trace, {});
    }

    std::unique_ptr<XEventDispatcher> m_hub = std::make_unique<XEventDispatcher>();
    Trace m_trace;
};

struct View {
    void OnHit(const EventPtr& evt) { received.push_back(evt); }
    std::vector<EventPtr> received;
};

TEST_F(XEventDispatcherTest, KeepsOneOfEachListenerPerId) {
    View view;
    EXPECT_TRUE(m_hub->RegisterEvent(kHit, Bind<&View::OnHit>(view)));
    // Binding the same method to the same object again gives an equal listener, so the hub refuses
    // it although the id is given as a number.
    EXPECT_FALSE(m_hub->RegisterEvent(kHitId, Bind<&View::OnHit>(view)));
    EXPECT_TRUE(m_hub->RegisterEvent(kHitId + 1, Bind<&View::OnHit>(view)));

    const EventPtr evt = std::make_shared<GameEventArgs>();
    m_hub->SendEvent(kHit, evt);
    m_hub->UnregisterEvent(kHit, Bind<&View::OnHit>(view));
    m_hub->SendEvent(kHit, evt);
    m_hub->SendEvent(kHitId + 1, nullptr);
    // Without a listener the call removes everything registered under that id.
    m_hub->UnregisterEvent(kHitId + 1);
    m_hub->SendEvent(kHitId + 1, evt);
    // Two of the four sends arrive: the first one, and the one with a null event under the next
    // id.
    EXPECT_THAT(view.received, ElementsAre(evt, nullptr));
}

TEST_F(XEventDispatcherTest, SkipsOnlyTheListenersRemovedDuringASend) {
    // The variables are captured by reference because b and c only get their values after the
    // follow-up has been written.
    EventListener a, b, c;
    a = Listen("a");
    b = Listen("b", [&] {
        for (const EventListener& listener : {a, b, c})
            m_hub->UnregisterEvent(kHit, listener);
    });
    c = Listen("c");
    Listen("d");
    // Removing a comes too late to matter and b finishes its own call, so only c is skipped.
    EXPECT_THAT(Send(), ElementsAre("a", "b", "d"));
    EXPECT_THAT(Send(), ElementsAre("d"));
}

TEST_F(XEventDispatcherTest, AListenerAddedByTheLastOneWaitsForTheNextSend) {
    Listen("a", [&] {
        // Registering many other ids makes the hub's storage grow while the list for kHit is being
        // walked.
        for (int32_t otherId = 0; otherId < 50; ++otherId)
            m_hub->RegisterEvent(otherId, [](const EventPtr&) {});
        Listen("from a", [&] { Listen("too late"); });
    });
    Listen("b");
    // A listener added by a is still reached because b was yet to come. The one that "from a" adds
    // is not, since "from a" is the last in the list when it runs.
    EXPECT_THAT(Send(), ElementsAre("a", "b", "from a"));
}

TEST_F(XEventDispatcherTest, ASendNeverReachesTheListThatReplacesItsOwn) {
    const Action drops[] = {[&] { m_hub->RemoveEvent(kHitId); }, [&] { m_hub->Destroy(); }};
    for (const Action& drop : drops) {
        // Drops the "new" listener that the previous round left behind.
        m_hub->RemoveEvent(kHitId);
        // The list being sent is dropped and a new one starts under the same id. The running send
        // must neither go on to "dropped" nor enter the new list, which also shows that a
        // destroyed hub accepts registrations again.
        Listen("starts over", [&] { drop(), Listen("new"); });
        Listen("dropped");
        EXPECT_THAT(Send(), ElementsAre("starts over"));
        EXPECT_THAT(Send(), ElementsAre("new"));
    }
}

TEST_F(XEventDispatcherTest, AListenersErrorReachesTheSender) {
    Listen("a", [] { throw std::runtime_error("broken"); });
    Listen("b");
    EXPECT_THROW(Send(), std::runtime_error);
    // The exception passes through Send before the trace is taken, so it can be read here; b was
    // not called.
    EXPECT_THAT(m_trace, ElementsAre("a"));
}

TEST_F(XEventDispatcherTest, AListenerMayEndTheHub) {
    Listen("destroys", [&] { m_hub->Destroy(); });
    Listen("unreached");
    EXPECT_THAT(Send(), ElementsAre("destroys"));
    EXPECT_TRUE(m_hub->IsDestroyed());

    Listen("frees", [&] { m_hub.reset(); });
    Listen("unreached");
    EXPECT_THAT(Send(), ElementsAre("frees"));
}

TEST_F(XEventDispatcherTest, ReleasesABattleRecordOnlyAfterDeliveringIt) {
    struct Record : GameEventArgs {
        void Release() { trace->push_back("released"); }
        Trace* trace = nullptr;
    };
    const auto record = std::make_shared<Record>();
    record->trace = &m_trace;

    m_hub->SendEventAndRelease(kHitId, record);
    Listen("a");
    m_hub->SendEventAndRelease(kHitId, record);
    m_hub->Destroy();
    Listen("after the end");
    m_hub->SendEventAndRelease(kHitId, record);

    // Of the three sends only the second delivers and releases. The first has no listener and the
    // third follows Destroy, and in both cases the record is left unreleased.
    EXPECT_THAT(m_trace, ElementsAre("a", "released"));
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(HasSubstr("m_holder.SendEvent Error, this:Zorlo::XEventDispatcher, eventId:128")));
}

// Script events.

constexpr auto kLastLocal = static_cast<LEventIdEnum>(1000);
// The two constants lie on either side of a boundary: removal on the strict axis keeps waits up to
// 1000 and drops those from 1001 on.
constexpr auto kFirstBattle = static_cast<LEventIdEnum>(1001);

struct Wait final : IScriptEvent {
    Wait(Trace& trace, std::string name, LEventIdEnum id) : trace(trace), name(std::move(name)), id(id) {}

    LEventIdEnum GetEventId() const override { return id; }
    // With `once` set, the hub drops the wait after its next call and tells it to stop.
    bool CheckEnd() const override { return once; }
    void SetStop() override { trace.push_back("stop " + name); }
    void OnEvent(const LRVSpan&) override {
        trace.push_back(name);
        if (then)
            then();
    }

    Trace& trace;
    std::string name;
    LEventIdEnum id;
    bool once = false;
    Action then;
};

/// Each case runs with the hub's storage on the heap and with spares, which must change nothing.
class ScriptEventsTest : public XEventDispatcherTest, public testing::WithParamInterface<bool> {
protected:
    std::shared_ptr<Wait> Await(std::string name, LEventIdEnum id = kFirstBattle) {
        return AwaitOn(*m_hub, std::move(name), id);
    }

    std::shared_ptr<Wait> AwaitOn(XEventDispatcher& hub, std::string name, LEventIdEnum id = kFirstBattle) {
        auto wait = std::make_shared<Wait>(m_trace, std::move(name), id);
        if (m_spares)
            hub.RegisterEvent(wait, m_spares);
        else
            hub.RegisterEvent(wait);
        return wait;
    }

    Trace Raise(LEventIdEnum id = kFirstBattle) {
        // This variant leaves the arguments as they are, so the same m_args can be raised
        // repeatedly within a test.
        m_hub->OnEvent_AndManualClearArgsAtLater(id, m_args);
        return std::exchange(m_trace, {});
    }

    bool ArgumentsWereReset() const { return m_text.value == LRVHeap::kNoSlot; }

    LRV m_text = LRV::CreateStringRO_Dangerous("argument");
    const LRVSpan m_args = std::span(&m_text, 1);
    // Members of this class are destroyed before those of the base, so m_hub outlives this pointer
    // to the spares.
    const std::shared_ptr<ScriptEventSpares> m_spares =
        GetParam() ? std::make_shared<ScriptEventSpares>() : nullptr;
};

INSTANTIATE_TEST_SUITE_P(Storage, ScriptEventsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& storage) {
                             return storage.param ? "Spares" : "Heap";
                         });

TEST_P(ScriptEventsTest, CallsTheNewestFirstAndDropsWhatHasEnded) {
    const auto a = Await("a");
    Await("b")->once = true;
    // The ended wait is stopped right after its own call, before the walk moves on to a.
    EXPECT_THAT(Raise(), ElementsAre("b", "stop b", "a"));

    a->once = true;
    EXPECT_THAT(Raise(), ElementsAre("a", "stop a"));
    EXPECT_TRUE(m_hub->GetOrCreateDicEvents(kFirstBattle).IsEmpty());
    EXPECT_FALSE(ArgumentsWereReset());
}

TEST_P(ScriptEventsTest, WalksByPositionWhenWaitsAreRemoved) {
    const auto a = Await("a");
    const auto b = Await("b");
    const auto c = Await("c");
    c->then = [&] { m_hub->DelRegsiterEvent(a); };
    // The walk counts positions down from the end. Calling c at position 2 removes a, which shifts
    // c to position 1, so c is called again before b at position 0. The second "stop a" shows that
    // a wait is told to stop even when it is no longer registered.
    EXPECT_THAT(Raise(), ElementsAre("c", "stop a", "c", "stop a", "b"));

    Await("d")->then = [&] {
        m_hub->DelRegsiterEvent(b);
        m_hub->DelRegsiterEvent(c);
    };
    // Only d is left, at position 0, so the next position, 1, is past the end and the walk stops
    // without calling d again.
    EXPECT_THAT(Raise(), ElementsAre("d", "stop b", "stop c"));
}

TEST_P(ScriptEventsTest, AWaitMayFreeTheHub) {
    Await("a")->once = true;
    Await("b")->then = [&] { m_hub.reset(); };
    // The delivery outlives the hub: a is still called and, having ended, stopped.
    EXPECT_THAT(Raise(), ElementsAre("b", "a", "stop a"));
}

TEST_P(ScriptEventsTest, ResetsTheArgumentsEvenAfterAnError) {
    Await("a")->then = [] { throw std::runtime_error("broken"); };
    // This variant resets the arguments itself, and has to do so on the way out of an exception
    // too.
    EXPECT_THROW(m_hub->OnEvent_AndClearArgsAtOnce(kFirstBattle, m_args), std::runtime_error);
    EXPECT_TRUE(ArgumentsWereReset());
}

TEST_P(ScriptEventsTest, TheStrictAxisKeepsOnlyTheLocalWaits) {
    Listen("listener");
    Await("local", kLastLocal);
    Await("battle", kFirstBattle);

    // With StrictAxis in the mask the local wait survives, while listeners and battle waits go.
    // SoloStrict alone, further down, removes the local wait as well.
    m_hub->RemoveAllEvent(TimeAxis::StrictAxis | TimeAxis::SoloStrict);
    // The entry was written by the removal, as dropped waits are told to stop; the event itself
    // reaches nobody.
    EXPECT_THAT(Raise(kFirstBattle), ElementsAre("stop battle"));
    EXPECT_THAT(Raise(kLastLocal), ElementsAre("local"));
    EXPECT_THAT(Send(), IsEmpty());

    m_hub->RemoveAllEvent(TimeAxis::SoloStrict);
    EXPECT_THAT(Raise(kLastLocal), ElementsAre("stop local"));
    EXPECT_FALSE(m_hub->IsDestroyed());
}

// A suite of its own, because these tests read m_spares and cannot run without it.
class ScriptEventSparesTest : public ScriptEventsTest {};
INSTANTIATE_TEST_SUITE_P(Storage, ScriptEventSparesTest, testing::Values(true));

TEST_P(ScriptEventSparesTest, WhatAHubLetsGoOfServesTheNextHub) {
    Await("ends")->once = true;
    // Only the address is kept, to recognise the map when another hub receives it.
    const ScriptEventSpares::Map* const map = &m_hub->GetOrCreateDicEvents(kFirstBattle);
    Raise();
    // The only wait has ended, so its list is empty and goes back to the spares while the hub
    // lives on.
    EXPECT_EQ(m_spares->SpareLists(), 1u);

    const auto kept = Await("kept");
    m_hub->Destroy();
    // The list is now a spare and must not keep its former wait alive.
    EXPECT_EQ(kept.use_count(), 1);
    EXPECT_EQ(m_spares->SpareMaps(), 1u);
    EXPECT_EQ(m_spares->SpareLists(), 1u);

    {
        XEventDispatcher next;
        AwaitOn(next, "next");
        // The next hub receives the very map that the destroyed one gave back, and its list comes
        // from the spares too.
        EXPECT_EQ(&next.GetOrCreateDicEvents(kFirstBattle), map);
        EXPECT_EQ(m_spares->SpareMaps(), 0u);
        EXPECT_EQ(m_spares->SpareLists(), 0u);
    }
    // Also from a hub that ends without being destroyed.
    EXPECT_EQ(m_spares->SpareMaps(), 1u);
    EXPECT_EQ(m_spares->SpareLists(), 1u);
}

// A delivery still walks the list that the hub has dropped, so nobody else may be handed it meanwhile.
TEST_P(ScriptEventSparesTest, AListThatIsBeingWalkedStaysOutOfTheSpares) {
    XEventDispatcher other;
    Await("older");
    Await("destroyer")->then = [&] {
        m_hub->Destroy();
        // Registered in the middle of the walk, this wait needs a list. If it were given the one
        // being walked, the delivery could call "other", which belongs to a different hub.
        AwaitOn(other, "other");
    };
    // Destroy stops both waits, yet the delivery still goes on to "older" because it keeps walking
    // the dropped list.
    EXPECT_THAT(Raise(), ElementsAre("destroyer", "stop older", "stop destroyer", "older"));
    other.OnEvent_AndManualClearArgsAtLater(kFirstBattle, m_args);
    EXPECT_THAT(std::exchange(m_trace, {}), ElementsAre("other"));
    EXPECT_EQ(m_spares->SpareMaps(), 0u);
    // The walked list does not turn up among the spares after the delivery either.
    EXPECT_EQ(m_spares->SpareLists(), 0u);
}

}  // namespace
}  // namespace Zorlo
