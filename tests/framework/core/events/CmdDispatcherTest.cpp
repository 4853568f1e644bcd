/*
 * Checks how the dispatcher delivers a command body to the handlers registered under an id, newest
 * first. Handlers note their names in a trace, and an optional follow-up lets them remove
 * handlers, clear the dispatcher or free it during the delivery. A second group of tests sends one
 * body to a handler of a chosen parameter type, to see which conversions are accepted. A handler
 * that throws or cannot take the body costs one log entry and does not stop the others.
 */
#include "framework/core/events/CmdDispatcher.h"
#include "framework/core/events/GameEventArgs.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using Testing::Trace;

constexpr int32_t kId = 7;

class CmdDispatcherTest : public Testing::FrameworkTest {
protected:
    /// Registers a handler that notes its name and then does `then`.
    CmdHandlerPtr Handle(std::string name, Action then = nullptr) {
        return m_dispatcher->Register<int32_t>(CmdType::Event, kId, [this, name, then](int32_t) {
            // The name is noted first because the follow-up may free the dispatcher; nothing in
            // this handler is touched after it.
            m_trace.push_back(name);
            if (then)
                then();
        });
    }

    void Remove(const CmdHandlerPtr& handler) { m_dispatcher->Unregister(kId, handler->handlerKey()); }

    Trace Dispatch() {
        m_dispatcher->Dispatch(kId, 0);
        return std::exchange(m_trace, {});
    }

    /// What a handler that takes a T is given; nothing when the call fails.
    template <class T>
    std::optional<T> Received(const CmdBody& body) {
        std::optional<T> received;
        // A separate dispatcher keeps the fixture's handlers out of the result.
        CmdDispatcher dispatcher;
        dispatcher.Register<const T&>(CmdType::Event, kId, [&](const T& value) { received = value; });
        dispatcher.Dispatch(kId, body);
        // A refused conversion has to log exactly one error and an accepted one none, so a handler
        // that is silently passed over fails here.
        EXPECT_THAT(m_log.TakeErrors(), SizeIs(received ? 0 : 1));
        return received;
    }

    std::unique_ptr<CmdDispatcher> m_dispatcher = std::make_unique<CmdDispatcher>();
    Trace m_trace;
};

struct Counter {
    void Add(int32_t amount) { total += amount; }
    void Fail(int32_t) { throw std::runtime_error("broken"); }
    int32_t total = 0;
};

TEST_F(CmdDispatcherTest, CallsEachRemainingHandlerOnceWhateverIsRemoved) {
    // The last handler, d, is called first and does the removing. Removing "bcd", for example,
    // leaves only a to follow, and removing d itself does not call anything twice.
    const struct {
        std::string removedByD;
        Trace called;
    } cases[] = {
        {"", {"d", "c", "b", "a"}}, {"d", {"d", "c", "b", "a"}}, {"a", {"d", "c", "b"}},
        {"ab", {"d", "c"}},         {"bcd", {"d", "a"}},         {"abc", {"d"}},
    };
    for (const auto& each : cases) {
        m_dispatcher->Clear();
        std::vector<CmdHandlerPtr> handlers = {Handle("a"), Handle("b"), Handle("c")};
        // The vector is captured by reference, since d must also find itself in it, and it is only
        // added after this call. The index comes from the letter: 'a' is 0 and 'd' is 3.
        handlers.push_back(Handle("d", [&] {
            for (const char name : each.removedByD)
                Remove(handlers[name - 'a']);
        }));
        EXPECT_EQ(Dispatch(), each.called) << each.removedByD;
    }
}

TEST_F(CmdDispatcherTest, AHandlerAddedDuringADispatchWaitsForTheNext) {
    const CmdHandlerPtr a = Handle("a");
    const CmdHandlerPtr b = Handle("b", [&] {
        // Adding a again makes it the newest handler, so this dispatch no longer reaches it, while
        // the next one calls it before b.
        Remove(a);
        m_dispatcher->AddHandler(a);
    });
    EXPECT_THAT(Dispatch(), ElementsAre("b"));
    EXPECT_THAT(Dispatch(), ElementsAre("a", "b"));
}

TEST_F(CmdDispatcherTest, AHandlerMayClearOrFreeTheDispatcher) {
    const CmdHandlerPtr kept = Handle("unreached");
    Handle("clears", [&] { m_dispatcher->Clear(); });
    EXPECT_THAT(Dispatch(), ElementsAre("clears"));
    // Clearing also takes the callback away from a handler that somebody still holds.
    EXPECT_FALSE(kept->onMsg());

    Handle("unreached");
    Handle("frees", [&] { m_dispatcher.reset(); });
    EXPECT_THAT(Dispatch(), ElementsAre("frees"));
}

TEST_F(CmdDispatcherTest, GoesOnPastFailingAndReleasedHandlers) {
    Counter counter;
    Handle("a");
    // The handler stays registered without a callback. It is passed over without a log entry, as
    // the single error below belongs to Counter::Fail.
    Handle("released")->Release();
    m_dispatcher->Register(CmdType::Event, kId, Bind<&Counter::Fail>(counter));
    EXPECT_THAT(Dispatch(), ElementsAre("a"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(testing::ContainsRegex("Counter,.*Counter::Fail,broken\n")));
}

TEST_F(CmdDispatcherTest, ARepeatedCallbackIsLoggedAndKept) {
    Counter counter;
    const auto add = Bind<&Counter::Add>(counter);
    const CmdHandlerPtr first = m_dispatcher->Register(CmdType::Event, kId, add);
    m_dispatcher->Register(CmdType::Event, kId, add, nullptr);
    m_dispatcher->Register(CmdType::Event, kId, add);
    // The first registration is fine, so three registrations give two entries.
    const auto repeat = HasSubstr("Register callback repeat,Event:7,");
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(repeat, repeat));

    m_dispatcher->Dispatch(kId, 100);
    Remove(first);
    m_dispatcher->Dispatch(kId, 10);
    m_dispatcher->Unregister(kId, Bind<&Counter::Add>(counter));
    m_dispatcher->Dispatch(kId, 1);
    // All three registrations are called, which adds 300. Removing the first by its key leaves
    // two, which add 20. Unregistering by callback then takes out both, so the last dispatch adds
    // nothing.
    EXPECT_EQ(counter.total, 320);
    // Unlike Clear, unregistering leaves the callback in the handler.
    EXPECT_TRUE(first->onMsg());
}

TEST_F(CmdDispatcherTest, AnEventReachesEveryHandlerThatCanTakeIt) {
    struct OtherArgs : GameEventArgs {};
    const auto evt = std::make_shared<GameEventArgs>();

    EXPECT_EQ(Received<EventPtr>(evt), evt);
    EXPECT_EQ(Received<std::shared_ptr<GameEventArgs>>(std::any(EventPtr(evt))), evt);
    EXPECT_EQ(Unbox<EventPtr>(Received<std::any>(evt).value()), evt);
    EXPECT_EQ(Received<EventPtr>(nullptr), EventPtr());
    // An empty pointer converts to any event type, while a real event of another type, as in the
    // next check, is refused.
    EXPECT_EQ(Received<std::shared_ptr<OtherArgs>>(EventPtr()), std::shared_ptr<OtherArgs>());
    EXPECT_EQ(Received<std::shared_ptr<OtherArgs>>(evt), std::nullopt);
    EXPECT_EQ(Received<int32_t>(evt), std::nullopt);
    EXPECT_EQ(Received<EventPtr>(5), std::nullopt);
}

TEST_F(CmdDispatcherTest, NumbersConvertWhereTheyFit) {
    EXPECT_EQ(Received<float>(3), 3.0f);
    // A fraction is cut off and does not count as a failure.
    EXPECT_EQ(Received<int32_t>(2.5), 2);
    // This is the smallest int32_t and still fits; 2147483648 further down is one more than the
    // largest and does not.
    EXPECT_EQ(Received<int32_t>(int64_t{-2147483648}), INT32_MIN);
    EXPECT_EQ(Received<uint64_t>(INT64_MAX), uint64_t{INT64_MAX});
    EXPECT_EQ(Received<ColdEventId>(-1), ColdEventId::GameSetupFinish);
    EXPECT_EQ(Received<std::string>("text"), "text");

    EXPECT_EQ(Received<int32_t>(int64_t{2147483648}), std::nullopt);
    EXPECT_EQ(Received<uint32_t>(-1), std::nullopt);
    EXPECT_EQ(Received<int32_t>(std::nan("")), std::nullopt);
    // Text is not parsed into a number, even when it contains one.
    EXPECT_EQ(Received<int32_t>(std::string("5")), std::nullopt);
}

TEST_F(CmdDispatcherTest, OnlyAMessageHandlerIsGivenTheId) {
    std::vector<int32_t> received;
    const Delegate<void(int32_t)> body = [&](int32_t value) { received = {value}; };
    const Delegate<void(int32_t, int32_t)> idAndBody = [&](int32_t id, int32_t value) {
        received = {id, value};
    };

    // Both registrations under id 1 have the wrong shape for their type: the message handler lacks
    // the id and the event handler asks for one. Neither is called and each logs an error.
    m_dispatcher->Register(CmdType::Proto, 1, body);
    m_dispatcher->Register(CmdType::Event, 1, idAndBody);
    m_dispatcher->Dispatch(1, 50);
    EXPECT_THAT(received, IsEmpty());
    EXPECT_THAT(m_log.TakeErrors(), SizeIs(2));

    m_dispatcher->Register(CmdType::Proto, 2, idAndBody);
    m_dispatcher->Dispatch(2, 50);
    EXPECT_THAT(received, ElementsAre(2, 50));
}

}  // namespace
}  // namespace Zorlo
