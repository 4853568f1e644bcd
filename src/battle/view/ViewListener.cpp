/*
 * Wraps a listener in a catch for standard exceptions and gives the wrapper the identity of what
 * it wraps.
 */
#include "battle/view/ViewListener.h"

#include <exception>

#include "framework/core/log/XLog.h"

namespace Zorlo {

EventListener ViewListener(EventListener listener) {
    // Read first, because the capture below moves `listener` away.
    const DelegateIdentity identity = listener.Identity();
    return EventListener(
        [listener = std::move(listener)](const EventPtr& evt) {
            try {
                listener(evt);
            } catch (const std::exception& error) {
                XLog::LogError("A battle view failed on an event of its battle: ", error);
            }
        },
        identity);
}

}  // namespace Zorlo
