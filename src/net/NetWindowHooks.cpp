/*
 * Passes each request of the network layer to its hook in one process-wide set, looked up afresh
 * on every call, so a hook set later takes effect from the next call.
 */
#include "net/NetWindowHooks.h"

#include "engine/base/ProcessWide.h"

namespace Zorlo {

NetWindowHooks& NetWindowHooks::Current() { return ProcessWide<NetWindowHooks>(); }

namespace NetWindow {

void ShowCushion() {
    if (const Action& hook = NetWindowHooks::Current().ShowCushion)
        hook();
}

void CloseCushion() {
    if (const Action& hook = NetWindowHooks::Current().CloseCushion)
        hook();
}

void ShowNotice(const std::string& msg) {
    if (const auto& hook = NetWindowHooks::Current().ShowNotice)
        hook(msg);
}

void ShowWarning(const std::string& strContent, WarningType type,
                 const NetWindowHooks::WarningCallback& callback) {
    // Without a hook the callback never runs, so nothing that hangs on the player's answer
    // happens.
    if (const auto& hook = NetWindowHooks::Current().ShowWarning)
        hook(strContent, type, callback);
}

}  // namespace NetWindow

}  // namespace Zorlo
