/*
 * Forwards to one process-wide event channel, with the event id cast to an integer. Removing and
 * sending look the channel up through ExistingProcessWide and do nothing when it gives null.
 */
#include "framework/core/events/ColdEvent.h"

#include "engine/base/ProcessWide.h"
#include "framework/core/events/LocalEventChannel.h"

namespace Zorlo::ColdEvent {

CmdHandlerPtr RegisterEvent(ColdEventId eventId, const EventListener& callback) {
    return ProcessWide<LocalEventChannel>().Register(CmdType::Event, static_cast<int32_t>(eventId), callback);
}

void UnregisterEvent(ColdEventId eventId, const EventListener& callback) {
    if (auto* channel = ExistingProcessWide<LocalEventChannel>())
        channel->Unregister(static_cast<int32_t>(eventId), callback);
}

void SendEvent(ColdEventId eventId, const EventPtr& args) {
    // An event sent without a channel is dropped, not queued.
    if (auto* channel = ExistingProcessWide<LocalEventChannel>())
        channel->Dispatch(static_cast<int32_t>(eventId), args);
}

}  // namespace Zorlo::ColdEvent
