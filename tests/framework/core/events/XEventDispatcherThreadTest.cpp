/*
 * Sends events from worker threads and checks what reaches the listeners on the main thread. Each
 * listener writes its name and the number sent into one trace, so the trace shows who heard what,
 * and in which order. A send from a worker only queues the delivery, and StepFrames or
 * RunMainThreadActions carries it out, which leaves a test room to change the listeners or the hub
 * in between.
 */
#include <thread>

#include "framework/core/events/GameEventArgs.h"
#include "framework/core/events/Unbox.h"
#include "framework/core/events/XEventDispatcher.h"
#include "framework/core/facades/XInterface.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr ColdEventId kEvent = ColdEventId::OnRecvMessage;

class XEventDispatcherThreadTest : public Testing::FrameworkTest {
protected:
    EventListener Listen(std::string name) {
        const EventListener listener = [this, name](const EventPtr& evt) {
            EXPECT_TRUE(XInterface::IsMainThread());
            m_trace.push_back(name + std::to_string(Unbox<int32_t>(evt->data())));
        };
        m_hub->RegisterEvent(kEvent, listener);
        return listener;
    }

    void Send(int32_t number) { m_hub->SendEvent(kEvent, std::make_shared<GameEventArgs>(kEvent, number)); }
    void SendFromWorker(int32_t number) {
        // The jthread joins as it goes out of scope, so the send is over on return and number may
        // be captured by reference.
        std::jthread worker([&] { Send(number); });
    }

    // Held by pointer so that a test can destroy or replace the hub while deliveries are pending.
    std::unique_ptr<XEventDispatcher> m_hub = std::make_unique<XEventDispatcher>();
    Testing::Trace m_trace;
};

// Two conditions decide a delivery: being registered at the send and still being registered at the
// drain. So 0 reaches nobody, c misses 1 because it joined after that send, and "leaves" hears
// nothing although it was there for both 1 and 2.
TEST_F(XEventDispatcherThreadTest, DeliversInTheNextFrameToThoseWhoListenedThenAndStillDo) {
    SendFromWorker(0);
    Listen("a");
    const EventListener leaves = Listen("leaves");
    Listen("b");
    SendFromWorker(1);
    Listen("c");
    SendFromWorker(2);
    m_hub->UnregisterEvent(kEvent, leaves);
    EXPECT_THAT(m_trace, IsEmpty());

    StepFrames();
    EXPECT_THAT(m_trace, ElementsAre("a1", "b1", "a2", "b2", "c2"));
}

TEST_F(XEventDispatcherThreadTest, AHubMayDieBeforeOrDuringItsDrain) {
    Listen("a");
    SendFromWorker(1);
    m_hub = std::make_unique<XEventDispatcher>();

    // The first listener destroys the hub that is calling it, so the drain must neither touch the
    // hub afterwards nor go on to b.
    m_hub->RegisterEvent(kEvent, [&](const EventPtr&) { m_hub.reset(); });
    Listen("b");
    SendFromWorker(2);

    StepFrames();
    EXPECT_EQ(m_hub, nullptr);
    EXPECT_THAT(m_trace, IsEmpty());
}

TEST_F(XEventDispatcherThreadTest, AnErrorReachesTheHandOffAndStrandsNoDelivery) {
    m_hub->RegisterEvent(kEvent, [](const EventPtr&) { throw std::runtime_error("broken"); });
    Listen("a");
    SendFromWorker(1);

    // The first listener's exception leaves through the drain, yet a's delivery stays queued and
    // arrives with the next frame.
    EXPECT_THROW(XInterface::RunMainThreadActions(), std::runtime_error);
    StepFrames();
    EXPECT_THAT(m_trace, ElementsAre("a1"));
}

TEST_F(XEventDispatcherThreadTest, WorkersSendWhileTheMainThreadChangesTheListeners) {
    constexpr int32_t kSends = 2000;
    std::atomic<bool> listening = false;
    std::atomic<bool> done = false;
    Testing::Trace expected;
    std::jthread worker([&] {
        // These race with the very first registration, which makes the table.
        while (!listening)
            m_hub->SendEvent(0, nullptr);
        for (int32_t number = 0; number < kSends; ++number) {
            Send(number);
            expected.push_back("a" + std::to_string(number));
        }
        // Set after the last push to expected, so once the main thread has seen it, that thread
        // may read expected without a lock.
        done = true;
    });

    Listen("a");
    // Set only after "a" is registered, so no numbered send can miss it and the trace must match
    // expected exactly.
    listening = true;
    const EventListener passing = [](const EventPtr&) {};
    for (int32_t round = 0; !done; ++round) {
        m_hub->RegisterEvent(kEvent, passing);
        m_hub->RegisterEvent(1000 + round % 200, passing);
        XInterface::RunMainThreadActions();
        m_hub->UnregisterEvent(kEvent, passing);
        // Removes the id that was registered 100 rounds earlier: round 100 adds 1100 and removes
        // 1000. The table therefore keeps gaining and losing entries while the worker sends.
        m_hub->RemoveEvent(1000 + (round + 100) % 200);
    }
    StepFrames();
    EXPECT_EQ(m_trace, expected);
}

}  // namespace
}  // namespace Zorlo
