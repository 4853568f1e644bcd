/// The fixed layer's event bus, for the main thread. Every logout forgets its listeners.
#pragma once

#include "framework/core/events/ColdEventId.h"
#include "framework/core/events/IEvent.h"

namespace Zorlo {

class CmdHandler;

namespace ColdEvent {

/// A listener that the id already has is logged as an error, and then called twice.
std::shared_ptr<CmdHandler> RegisterEvent(ColdEventId eventId, const EventListener& callback);
/// Removes every registration of the listener for the id.
void UnregisterEvent(ColdEventId eventId, const EventListener& callback);

/// Calls the id's listeners at once, the newest first. One that fails is logged, and the rest are called.
void SendEvent(ColdEventId eventId, const EventPtr& args = nullptr);

}  // namespace ColdEvent

}  // namespace Zorlo
