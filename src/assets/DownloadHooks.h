/// What the asset manager asks of the layers above it while a bundle is not yet on the device. A hook that is
/// not set is skipped.
#pragma once

#include <string_view>

#include "engine/base/Delegate.h"

namespace Zorlo {

struct DownloadHooks {
    /// The updater is to fetch this bundle next.
    Delegate<void(std::string_view bundleName)> SetPriorFile;
    /// The window that covers the game while a load waits. It may be shown again while it is open.
    Action ShowDownloadCushion;
    Action CloseDownloadCushion;
};

}  // namespace Zorlo
