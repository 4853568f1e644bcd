/// How a view listens on a battle's hubs. The logic sends its view events in the middle of its own steps, and
/// a listener's error would otherwise unwind through them: a fault in the picture would change the battle
/// that it shows. A view's listener logs its error instead, and the send goes on.
#pragma once

#include "framework/core/events/IEvent.h"

namespace Zorlo {

/// `listener`, guarded. It equals `listener`, so either form unregisters it.
EventListener ViewListener(EventListener listener);

/// The same for a method of a view.
template <auto Method>
EventListener ViewListener(Detail::Owner<Method>& view) {
    return ViewListener(Bind<Method>(view));
}

}  // namespace Zorlo
