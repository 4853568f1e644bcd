/// The session of the game server's connection.
#pragma once

#include "net/XSession.h"

namespace Zorlo {

class XGameSession final : public XSession {
public:
    XGameSession() : XSession(XConnectType::SOCKET_MAIN) {}

    void OnReconnComplete(bool) override {}
    void OnReconnTermination();
};

}  // namespace Zorlo
