/// What the network layer shows the player: the busy overlay while it waits for a server, short notices and
/// the warning box. The interface lies above this layer and plugs itself in here; a hook that is not set
/// shows nothing. Main thread only.
#pragma once

#include <string>

#include "engine/base/Delegate.h"
#include "framework/core/WarningType.h"

namespace Zorlo {

struct NetWindowHooks {
    using WarningCallback = Delegate<void(WarningResult)>;

    static NetWindowHooks& Current();

    Action ShowCushion;
    Action CloseCushion;
    Delegate<void(const std::string& msg)> ShowNotice;
    Delegate<void(const std::string& strContent, WarningType type, const WarningCallback& callback)>
        ShowWarning;
};

/// The hooks, each passed over while it is not set.
namespace NetWindow {

void ShowCushion();
void CloseCushion();
void ShowNotice(const std::string& msg);
void ShowWarning(const std::string& strContent, WarningType type,
                 const NetWindowHooks::WarningCallback& callback);

}  // namespace NetWindow

}  // namespace Zorlo
