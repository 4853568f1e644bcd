/// The listeners of one event hub. It is shared, so that a send outlives a listener that ends the hub.
#pragma once

#include <list>
#include <mutex>
#include <optional>

#include "framework/core/containers/XMap.h"
#include "framework/core/events/IEvent.h"
#include "framework/core/events/Registration.h"

namespace Zorlo {

/// Post is for any thread and the rest for the main thread. Dropping a listener may run any code, the
/// table's own end included, so that is always an operation's last act, outside the lock.
class ListenerTable : public std::enable_shared_from_this<ListenerTable> {
public:
    bool Add(int32_t eventId, EventListener listener);
    void Remove(int32_t eventId, const EventListener& listener);
    void RemoveAll(int32_t eventId);
    void Clear();

    /// True from an id's first registration until RemoveAll or Clear, even if no listener is left.
    bool HasList(int32_t eventId) const { return m_dicListener.ContainsKey(eventId); }

    /// Calls the id's listeners now. RemoveAll or Clear ends the call, whoever registers afterwards.
    void Call(int32_t eventId, const EventPtr& evt);
    /// Has the id's present listeners called at the main thread's next hand-off.
    void Post(int32_t eventId, const EventPtr& evt);

private:
    struct Listeners {
        /// Tells the list from an earlier one of the same id.
        uint64_t firstSerial = 0;
        std::vector<Registration<EventListener>> entries;
    };

    /// Names its listener by serial: one that has left by the time of the drain may no longer exist.
    struct Delivery {
        int32_t eventId;
        uint64_t serial;
        EventPtr evt;
    };

    void ScheduleDrain();
    void Drain();
    std::optional<Delivery> TakeDelivery();
    void Deliver(const Delivery& delivery) const;

    /// Guards the queue, and the listeners against Post. The main thread reads the listeners without it.
    std::mutex m_lock;
    XMap<int32_t, Listeners> m_dicListener;
    std::list<Delivery> m_concreateQueue;
    uint64_t m_nextSerial = 0;
};

}  // namespace Zorlo
