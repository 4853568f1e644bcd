/// The side of an event hub that a view may use. Derive from it virtually: a battle object reaches it both
/// through its hub and through its read-only interfaces.
#pragma once

#include "framework/core/events/ColdEventId.h"
#include "framework/core/events/IEvent.h"

namespace Zorlo {

class IXEventDispatcher {
public:
    virtual ~IXEventDispatcher() = default;

    /// False, and nothing is added, when an equal listener is registered for the id.
    virtual bool RegisterEvent(ColdEventId eventId, EventListener callback) = 0;
    virtual void UnregisterEvent(ColdEventId eventId, const EventListener& callback) = 0;
    virtual void SendEvent(ColdEventId eventId, const EventPtr& evt) = 0;
};

}  // namespace Zorlo
