/*
 * Keeps callbacks by event id and calls them either at once or through a queue that the main
 * thread empties. Call walks the live list by serial number, looking it up afresh after each
 * callback. Post notes the serials of the present listeners under the lock and schedules Drain,
 * which takes one delivery at a time and calls its listener with the lock released. Serials come
 * from one counter for all ids, which Clear does not reset, so an old delivery cannot match a new
 * listener.
 */
#include "framework/core/events/ListenerTable.h"

#include "framework/core/facades/XInterface.h"

namespace Zorlo {

namespace {

auto FindListener(auto& listeners, const EventListener& listener) {
    return std::ranges::find(listeners, listener, &Registration<EventListener>::callback);
}

}  // namespace

bool ListenerTable::Add(int32_t eventId, EventListener listener) {
    const std::scoped_lock lock(m_lock);
    // An existing list keeps its firstSerial. A new one is always given an entry below, which
    // moves the counter on, so a later list of the same id gets a higher firstSerial.
    m_dicListener.TryAdd(eventId, {m_nextSerial, {}});
    auto& entries = m_dicListener[eventId].entries;
    if (FindListener(entries, listener) != entries.end())
        return false;
    entries.push_back({m_nextSerial++, std::move(listener)});
    return true;
}

void ListenerTable::Remove(int32_t eventId, const EventListener& listener) {
    // Declared before the lock, so it is destroyed after the lock is released. The emptied list
    // stays in the map, and HasList stays true.
    EventListener dropped;
    const std::scoped_lock lock(m_lock);
    Listeners* listeners = m_dicListener.Find(eventId);
    if (!listeners)
        return;
    if (const auto entry = FindListener(listeners->entries, listener); entry != listeners->entries.end()) {
        dropped = std::move(entry->callback);
        listeners->entries.erase(entry);
    }
}

void ListenerTable::RemoveAll(int32_t eventId) {
    Listeners dropped;
    const std::scoped_lock lock(m_lock);
    if (Listeners* listeners = m_dicListener.Find(eventId)) {
        dropped = std::move(*listeners);
        m_dicListener.Remove(eventId);
    }
}

void ListenerTable::Clear() {
    XMap<int32_t, Listeners> dropped;
    const std::scoped_lock lock(m_lock);
    std::swap(dropped, m_dicListener);
}

void ListenerTable::Call(int32_t eventId, const EventPtr& evt) {
    const Listeners* listeners = m_dicListener.Find(eventId);
    if (!listeners)
        return;
    // A callback may drop the hub's reference to the table, or whatever holds the event that the
    // caller passed by reference.
    const std::shared_ptr<ListenerTable> pinnedTable = shared_from_this();
    const EventPtr pinnedEvent = evt;

    const uint64_t firstSerial = listeners->firstSerial;
    uint64_t serial = firstSerial;
    // With serials 4, 7 and 9, the search after 4 starts at 5. If 4's callback removed 7, it finds
    // 9. A listener added by then gets a higher serial and is called in this send too.
    for (; listeners && listeners->firstSerial == firstSerial; listeners = m_dicListener.Find(eventId)) {
        const auto entry = FirstFrom(listeners->entries, serial);
        if (entry == listeners->entries.end())
            return;
        // Decided before the call, so that a last listener that registers itself anew ends the send.
        const bool isLast = entry + 1 == listeners->entries.end();
        serial = entry->serial + 1;
        entry->callback(pinnedEvent);
        if (isLast)
            return;
    }
}

void ListenerTable::Post(int32_t eventId, const EventPtr& evt) {
    {
        const std::scoped_lock lock(m_lock);
        const Listeners* listeners = m_dicListener.Find(eventId);
        if (!listeners || listeners->entries.empty())
            return;
        // Listeners that register after this point are not in the queue for this event.
        for (const auto& entry : listeners->entries)
            m_concreateQueue.push_back({eventId, entry.serial, evt});
    }
    ScheduleDrain();
}

void ListenerTable::ScheduleDrain() {
    // The bound pointer keeps the table alive until the drain has run.
    XInterface::CallActionAtMainThread(Bind<&ListenerTable::Drain>(shared_from_this()));
}

void ListenerTable::Drain() {
    try {
        // The failing delivery has already left the queue, so the new drain goes on with the next
        // one.
        while (const std::optional<Delivery> delivery = TakeDelivery())
            Deliver(*delivery);
    } catch (...) {
        // What is still queued must not depend on another send coming along.
        ScheduleDrain();
        throw;
    }
}

std::optional<ListenerTable::Delivery> ListenerTable::TakeDelivery() {
    const std::scoped_lock lock(m_lock);
    if (m_concreateQueue.empty())
        return std::nullopt;
    Delivery delivery = std::move(m_concreateQueue.front());
    m_concreateQueue.pop_front();
    return delivery;
}

void ListenerTable::Deliver(const Delivery& delivery) const {
    const Listeners* listeners = m_dicListener.Find(delivery.eventId);
    if (!listeners)
        return;
    const auto entry = FirstFrom(listeners->entries, delivery.serial);
    // FirstFrom may return a later entry: if 7 has left, it finds 9, which must not be called in
    // its place.
    if (entry != listeners->entries.end() && entry->serial == delivery.serial)
        entry->callback(delivery.evt);
}

}  // namespace Zorlo
