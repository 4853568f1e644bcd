/*
 * Forwards the client's network steps to the network manager and, on construction, points the
 * battles' send and close hooks at it too. It keeps no state of its own and fetches the manager
 * anew on each call.
 */
#include "framework/app/ClientNetwork.h"

#include "battle/flow/parts/BattleHooks.h"
#include "framework/core/facades/XInterface.h"
#include "net/NetworkMgr.h"

namespace Zorlo {

ClientNetwork::ClientNetwork() {
    BattleHooks& hooks = BattleHooks::Current();
    hooks.Send = [](const AnyMessage& message, XConnectType connectType) {
        XInterface::NetworkMgr().Send(message, connectType);
    };
    hooks.Close = [](XConnectType connectType) { XInterface::NetworkMgr().Close(connectType); };
}

void ClientNetwork::OnRun() { XInterface::NetworkMgr().OnRun(); }

void ClientNetwork::OnRunLater() { XInterface::NetworkMgr().OnRunLater(); }

void ClientNetwork::CheckRelogin() {
    // Pause and resume arrive here alike, so both pass the same break reason.
    XInterface::NetworkMgr().CheckRelogin(XConnectType::SOCKET_MAIN, BreakReason::APPLICATION_PAUSE);
}

void ClientNetwork::ClearOnlyFromEngine() { XInterface::NetworkMgr().ClearOnlyFromEngine(); }

}  // namespace Zorlo
