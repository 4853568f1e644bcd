/// The client's updater, as the start-up and the frame loop drive it: the update machine, with the asset
/// manager asking it for the bundles that loads wait for, and the platform restarting the application.
#pragma once

#include "framework/app/Subsystems.h"

namespace Zorlo {

struct ClientUpdater final : Subsystems::Updater {
    /// When the start-up has loaded the hot-update layer's data, at every start and relogin.
    void Init() override;
    void OnRun() override;
};

}  // namespace Zorlo
