/// A send to four listeners against calling the four directly, and the cost of a hub that nobody uses.
#include <array>

#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/events/XEventDispatcher.h"
#include "framework/core/facades/XInterface.h"
#include "support/AllocationCounter.h"

namespace Zorlo {
namespace {

constexpr ColdEventId kEvent = ColdEventId::BaseObject_SetPosition;

struct View {
    // Counting through DoNotOptimize gives the listener a visible effect, so the compiler cannot
    // drop the call.
    void OnEvent(const EventPtr&) { benchmark::DoNotOptimize(++calls); }
    int64_t calls = 0;
};

struct Audience {
    Audience() {
        for (View& view : views)
            listeners.push_back(Bind<&View::OnEvent>(view));
        // Sets the framework up, which a first send would otherwise be charged for.
        XInterface::IsMainThread();
    }

    // Declared before the listeners, so the views are built before the constructor binds to them
    // and destroyed after the listeners are gone.
    std::array<View, 4> views;
    std::vector<EventListener> listeners;
    // Made once and shared by all sends, which keeps the allocation of the event itself out of the
    // counts.
    const std::shared_ptr<GameEventArgs> args = std::make_shared<GameEventArgs>(kEvent);
};

void Events_DirectCalls(benchmark::State& state) {
    Audience audience;
    const Bench::AllocationCounter counter(state);
    for (auto _ : state) {
        const EventPtr evt = audience.args;
        for (const EventListener& listener : audience.listeners)
            listener(evt);
    }
}
BENCHMARK(Events_DirectCalls);

void Events_HubSend(benchmark::State& state) {
    Audience audience;
    XEventDispatcher hub;
    for (const EventListener& listener : audience.listeners)
        hub.RegisterEvent(kEvent, listener);
    // Declared after the registrations, so what they allocate is not counted. It is also destroyed
    // first, before the hub and the audience free their memory.
    const Bench::AllocationCounter counter(state);
    for (auto _ : state)
        hub.SendEvent(kEvent, audience.args);
}
BENCHMARK(Events_HubSend);

void Events_ColdEventSend(benchmark::State& state) {
    Audience audience;
    for (const EventListener& listener : audience.listeners)
        ColdEvent::RegisterEvent(kEvent, listener);
    {
        const Bench::AllocationCounter counter(state);
        for (auto _ : state)
            ColdEvent::SendEvent(kEvent, audience.args);
    }
    // ColdEvent is reached through static calls and outlives this function, which the library may
    // run several times while it settles the number of iterations. Listeners left registered would
    // still be bound to the views of an audience that is gone.
    for (const EventListener& listener : audience.listeners)
        ColdEvent::UnregisterEvent(kEvent, listener);
}
BENCHMARK(Events_ColdEventSend);

void Events_EmptyHub(benchmark::State& state) {
    state.counters["bytes"] = sizeof(XEventDispatcher);
    // Here the hub is built inside the loop, so its construction and its end are counted along
    // with the send. The event can be null because no listener is there to read it.
    const Bench::AllocationCounter counter(state);
    for (auto _ : state) {
        XEventDispatcher hub;
        hub.SendEvent(kEvent, nullptr);
        hub.Destroy();
    }
}
BENCHMARK(Events_EmptyHub);

}  // namespace
}  // namespace Zorlo
