/*
 * Connects an object to its listener table, and clears that table and the script waits when the
 * object is destroyed or reset. The ColdEventId overloads cast to int32_t and share one path.
 * Registration makes the table on first use and then raises a flag, which SendEvent reads before
 * it touches the pointer. SendEvent calls or queues according to the thread, while SendRecord
 * calls directly and reports whether it did.
 */
#include "framework/core/events/XEventDispatcher.h"

#include "framework/core/events/ListenerTable.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

XEventDispatcher::~XEventDispatcher() {
    // A running send or a waiting drain keeps the table, and must find nobody left to call.
    if (m_listeners)
        m_listeners->Clear();
    // In the order in which the members would go.
    if (m_scriptEventSpares) {
        m_scriptEventSpares->Bring(std::move(m_dicLocalEvent));
        m_scriptEventSpares->Bring(std::move(m_dicBattleEvent));
    }
}

void XEventDispatcher::Destroy() {
    // Marked first, so that code run by the removal already sees a destroyed hub. LazyAxis, 4,
    // does not contain StrictAxis, 1, so the local waits go as well.
    m_bDestroyed = true;
    RemoveAllEvent(TimeAxis::LazyAxis);
}

void XEventDispatcher::RemoveAllEvent(TimeAxis onlyTimeAxis) {
    // Taken out first: a listener or a wait may hold the last reference to the hub's owner.
    std::shared_ptr<ScriptEventMap> battleEvents = std::move(m_dicBattleEvent);
    std::shared_ptr<ScriptEventMap> localEvents =
        HasFlags(onlyTimeAxis, TimeAxis::StrictAxis) ? nullptr : std::move(m_dicLocalEvent);
    // Copied because the hub may be gone after Clear; from there on only locals are used.
    const std::shared_ptr<ScriptEventSpares> spares = m_scriptEventSpares;

    if (m_listeners)
        m_listeners->Clear();
    DestroyScriptEvents(std::move(battleEvents), spares.get());
    DestroyScriptEvents(std::move(localEvents), spares.get());
}

std::string XEventDispatcher::ToString() const { return TypeName(typeid(*this)); }

bool XEventDispatcher::RegisterEvent(ColdEventId eventId, EventListener callback) {
    return RegisterEvent(static_cast<int32_t>(eventId), std::move(callback));
}

bool XEventDispatcher::RegisterEvent(int32_t eventId, EventListener callback) {
    if (!callback)
        throw NullError("An event listener cannot be empty.");
    if (!m_listeners) {
        m_listeners = std::make_shared<ListenerTable>();
        // Must follow the assignment: a thread that reads true with acquire order then also sees
        // the finished table.
        m_hasListeners.store(true, std::memory_order_release);
    }
    return m_listeners->Add(eventId, std::move(callback));
}

void XEventDispatcher::UnregisterEvent(ColdEventId eventId, const EventListener& callback) {
    UnregisterEvent(static_cast<int32_t>(eventId), callback);
}

void XEventDispatcher::UnregisterEvent(int32_t eventId, const EventListener& callback) {
    if (m_listeners)
        m_listeners->Remove(eventId, callback);
}

void XEventDispatcher::RemoveEvent(int32_t eventId) {
    if (m_listeners)
        m_listeners->RemoveAll(eventId);
}

void XEventDispatcher::SendEvent(ColdEventId eventId, const EventPtr& evt) {
    SendEvent(static_cast<int32_t>(eventId), evt);
}

void XEventDispatcher::SendEvent(int32_t eventId, const EventPtr& evt) {
    ListenerTable* listeners = Listeners();
    if (!listeners)
        return;
    if (XInterface::IsMainThread())
        listeners->Call(eventId, evt);
    else
        listeners->Post(eventId, evt);
}

// True tells SendEventAndRelease to release the record. That includes an id whose list has become
// empty, since HasList still holds for it.
bool XEventDispatcher::SendRecord(int32_t eventId, const EventPtr& args) {
    if (m_bDestroyed) {
        XLog::LogError("m_holder.SendEvent Error, this:" + ToString() +
                       ", eventId:" + std::to_string(eventId));
        return false;
    }
    if (!args)
        throw NullError("There is no battle record to send.");
    if (!m_listeners || !m_listeners->HasList(eventId))
        return false;
    m_listeners->Call(eventId, args);
    return true;
}

ListenerTable* XEventDispatcher::Listeners() const {
    // The pointer is not read until the flag is seen, since the main thread may be assigning it at
    // that moment.
    return m_hasListeners.load(std::memory_order_acquire) ? m_listeners.get() : nullptr;
}

}  // namespace Zorlo
