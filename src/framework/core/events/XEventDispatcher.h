/// An object's own event hub: listeners by event id, and the waits of battle scripts. Every battle unit is
/// one, so its tables are made on first use. Only SendEvent may be called off the main thread.
///
/// A listener or a wait may change the hub, or end its owner, while it is being called.
#pragma once

#include <atomic>
#include <concepts>
#include <vector>

#include "engine/base/ScopeExit.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/events/IScriptEvent.h"
#include "framework/core/events/IXEventDispatcher.h"
#include "framework/core/events/ScriptEventSpares.h"
#include "framework/core/events/TimeAxis.h"

namespace Zorlo {

class ListenerTable;

class XEventDispatcher : public virtual IXEventDispatcher {
public:
    using ScriptEventList = ScriptEventSpares::List;
    using ScriptEventMap = ScriptEventSpares::Map;

    XEventDispatcher() = default;
    XEventDispatcher(const XEventDispatcher&) = delete;
    XEventDispatcher& operator=(const XEventDispatcher&) = delete;
    ~XEventDispatcher() override;

    /// Forgets every listener and wait. The hub goes on accepting new ones.
    virtual void Destroy();
    bool IsDestroyed() const { return m_bDestroyed; }
    /// The same without the mark, except that an axis containing StrictAxis keeps the local waits.
    void RemoveAllEvent(TimeAxis onlyTimeAxis);

    /// The owner, as logs name it.
    virtual std::string ToString() const;

    // Listeners.

    bool RegisterEvent(ColdEventId eventId, EventListener callback) override;
    bool RegisterEvent(int32_t eventId, EventListener callback);
    void UnregisterEvent(ColdEventId eventId, const EventListener& callback) override;
    void UnregisterEvent(int32_t eventId, const EventListener& callback);
    /// Both remove all of the id's listeners.
    void UnregisterEvent(int32_t eventId) { RemoveEvent(eventId); }
    void RemoveEvent(int32_t eventId);

    /// Calls the id's listeners in the order of registration, skipping those that have left by their turn.
    /// On the main thread that happens at once, and a listener's error reaches the sender; from any other
    /// thread it happens at the next hand-off.
    void SendEvent(ColdEventId eventId, const EventPtr& evt) override;
    void SendEvent(int32_t eventId, const EventPtr& evt);

    /// Sends a pooled battle record on the calling thread and then releases it. The record stays with the
    /// caller when the id has no listener list or the hub is destroyed.
    template <std::derived_from<IEvent> Record>
    void SendEventAndRelease(int32_t eventId, std::shared_ptr<Record> args) {
        if (SendRecord(eventId, args))
            args->Release();
    }

    // Script events: ids up to 1000 are local (the tutorial's), those above belong to the battle.

    static bool IsBattleEvent(LEventIdEnum eventId);
    ScriptEventMap& GetOrCreateDicEvents(LEventIdEnum eventId);

    /// Always true.
    bool RegisterEvent(std::shared_ptr<IScriptEvent> evt);
    /// The same, and from now on the hub takes the maps and lists for its waits from `spares` and brings
    /// them back there.
    bool RegisterEvent(std::shared_ptr<IScriptEvent> evt, const std::shared_ptr<ScriptEventSpares>& spares);
    void DelRegsiterEvent(std::shared_ptr<IScriptEvent> evt);

    /// Hands the arguments to the id's waits, the newest first, and drops each that has then ended.
    void OnEvent_AndManualClearArgsAtLater(LEventIdEnum eventId, const LRVSpan& args);

    /// The same, and resets the arguments however the delivery ends.
    template <std::convertible_to<const LRVSpan&> Span>
    void OnEvent_AndClearArgsAtOnce(LEventIdEnum eventId, Span&& args) {
        const ScopeExit reset([&] { args.Reset(); });
        OnEvent_AndManualClearArgsAtLater(eventId, args);
    }

protected:
    /// For an owner that is used again after Destroy.
    void ClearDestroyed() { m_bDestroyed = false; }

private:
    /// Any thread. Null until the first registration.
    ListenerTable* Listeners() const;
    bool SendRecord(int32_t eventId, const EventPtr& args);
    std::shared_ptr<ScriptEventMap>& DicEventsOf(LEventIdEnum eventId);
    /// Stops every wait in the map, if there is one, and empties it.
    static void DestroyScriptEvents(std::shared_ptr<ScriptEventMap> events, ScriptEventSpares* spares);

    std::shared_ptr<ListenerTable> m_listeners;
    std::shared_ptr<ScriptEventMap> m_dicBattleEvent;
    std::shared_ptr<ScriptEventMap> m_dicLocalEvent;
    std::shared_ptr<ScriptEventSpares> m_scriptEventSpares;  ///< Null for the heap.
    /// Publishes m_listeners, which is set only once, to other threads.
    std::atomic<bool> m_hasListeners = false;
    bool m_bDestroyed = false;
};

}  // namespace Zorlo
