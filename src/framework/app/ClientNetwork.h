/// The client's network, as the frame loop, the pauses and the logout drive it: the network manager's two
/// frame steps, the heartbeat on the main connection at each pause and resume, and the sessions' end.
#pragma once

#include "framework/app/Subsystems.h"

namespace Zorlo {

struct ClientNetwork final : Subsystems::Network {
    void OnRun() override;
    void OnRunLater() override;
    void CheckRelogin() override;
    void ClearOnlyFromEngine() override;
};

}  // namespace Zorlo
