#include "framework/app/ClientNetwork.h"

#include "framework/core/facades/XInterface.h"
#include "net/NetworkMgr.h"

namespace Zorlo {

void ClientNetwork::OnRun() { XInterface::NetworkMgr().OnRun(); }

void ClientNetwork::OnRunLater() { XInterface::NetworkMgr().OnRunLater(); }

void ClientNetwork::CheckRelogin() {
    XInterface::NetworkMgr().CheckRelogin(XConnectType::SOCKET_MAIN, BreakReason::APPLICATION_PAUSE);
}

void ClientNetwork::ClearOnlyFromEngine() { XInterface::NetworkMgr().ClearOnlyFromEngine(); }

}  // namespace Zorlo
