/// How a view listens on a battle's hubs. The logic sends its view events in the middle of its own steps, and
/// a listener's error would otherwise unwind through them: a fault in the picture would change the battle
/// that it shows. A view's listener logs its error instead, and the send goes on.
#pragma once

#include "engine/base/Errors.h"
#include "framework/core/events/IEvent.h"

namespace Zorlo {

/// `listener`, guarded. It equals `listener`, so either form unregisters it.
EventListener ViewListener(EventListener listener);

/// The same for a method of a view.
template <auto Method>
EventListener ViewListener(Detail::Owner<Method>& view) {
    return ViewListener(Bind<Method>(view));
}

/// The event's record as the kind its id promises; a record of another kind is the sender's fault.
template <class Record>
Record& RecordOf(const EventPtr& evt) {
    auto* record = dynamic_cast<Record*>(evt.get());
    if (!record)
        throw CastError("The event carries no " + TypeName(typeid(Record)) + ".");
    return *record;
}

}  // namespace Zorlo
