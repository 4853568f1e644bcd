/// A holder's front to the one event hub of its battle, which is the root's.
#pragma once

#include "battle/flow/holders/RootHolder.h"
#include "framework/core/events/GameEventArgs.h"

namespace Zorlo {

class HolderDispatcher {
public:
    // Only a reference is kept, so the root must outlive its holders.
    explicit HolderDispatcher(RootHolder& root) : m_root(root) {}
    HolderDispatcher(const HolderDispatcher&) = delete;
    HolderDispatcher& operator=(const HolderDispatcher&) = delete;

    // Constness doesn't pass through the reference: a const holder still hands out a root that can
    // be changed, and the const getters of GHolder rely on this.
    RootHolder& Root() const { return m_root; }
    bool NeedUIDisplay() const { return m_root.IsDefaultHolder(); }

    bool RegisterEvent(ColdEventId eventId, EventListener callback) {
        return m_root.RegisterEvent(eventId, std::move(callback));
    }
    void UnregisterEvent(ColdEventId eventId, const EventListener& callback) {
        m_root.UnregisterEvent(eventId, callback);
    }
    void SendEvent(ColdEventId eventId, const EventPtr& evt) { m_root.SendEvent(eventId, evt); }
    /// Under the record's own id.
    void SendEvent(const std::shared_ptr<IGameEvent>& args) {
        // The id is read from the record itself, so a null can't be sent this way. The overload
        // above takes the id separately and passes its record on unchecked.
        if (!args)
            throw NullError("There is no event record to send.");
        m_root.SendEvent(args->eventId(), args);
    }

    bool RegisterEvent(std::shared_ptr<IScriptEvent> evt) { return m_root.RegisterEvent(std::move(evt)); }
    void DelRegsiterEvent(std::shared_ptr<IScriptEvent> evt) { m_root.DelRegsiterEvent(std::move(evt)); }

    // Forwards the span as the caller gave it, so a temporary reaches the root as a temporary.
    template <class Span>
    void OnEvent_AndClearArgsAtOnce(LEventIdEnum eventId, Span&& args) {
        m_root.OnEvent_AndClearArgsAtOnce(eventId, std::forward<Span>(args));
    }
    // Takes the span by const reference, so the caller still holds it afterwards.
    void OnEvent_AndManualClearArgsAtLater(LEventIdEnum eventId, const LRVSpan& args) {
        m_root.OnEvent_AndManualClearArgsAtLater(eventId, args);
    }

private:
    RootHolder& m_root;
};

}  // namespace Zorlo
