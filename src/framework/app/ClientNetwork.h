/// The client's network, as the frame loop, the pauses and the logout drive it: the network manager's two
/// frame steps, the heartbeat on the main connection at each pause and resume, the sessions' end, and the
/// battles' messages.
#pragma once

#include "framework/app/Subsystems.h"

namespace Zorlo {

struct ClientNetwork final : Subsystems::Network {
    /// Also gives battles the manager's sends and closes.
    ClientNetwork();

    void OnRun() override;
    void OnRunLater() override;
    void CheckRelogin() override;
    void ClearOnlyFromEngine() override;
};

}  // namespace Zorlo
