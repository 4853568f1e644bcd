/// What the application frame plugs in of the windows: its start-up, logout and capture steps, and the
/// hooks through which the network and the asset layers show their overlays.
#pragma once

#include "engine/tasks/Task.h"

namespace Zorlo {

class ABMgr;
struct DownloadHooks;
struct NetWindowHooks;

namespace WindowPlugs {

/// The start-up's asset state: builds the interface root.
void InitWindows();
/// The logout, before its teardown: shows the last frame over everything while the client restarts.
Task Capture();
/// The logout's teardown.
void ClearWindows();

/// Points the network layer's busy overlay, notice and warning box at the windows.
void PlugNetWindowHooks(NetWindowHooks& hooks);
/// Points the asset manager's download overlay at the windows; its other hook is left alone.
void PlugDownloadHooks(DownloadHooks& hooks);

}  // namespace WindowPlugs

}  // namespace Zorlo
