/// The session of the battle server's connection.
#pragma once

#include "net/XSession.h"

namespace Zorlo {

class XBattleSession final : public XSession {
public:
    XBattleSession() : XSession(XConnectType::SOCKET_CROSS_BATTLE) {}

    void OnReconnComplete(bool connected) override;
    /// Tells the player that the battle's connection is lost, and logs out once they have seen it.
    void OnReconnTermination();
};

}  // namespace Zorlo
