/// The session of the login server's connection. It handles no heartbeat replies.
#pragma once

#include "net/XSession.h"

namespace Zorlo {

class XLoginSession final : public XSession {
public:
    XLoginSession() : XSession(XConnectType::SOCKET_LOGIN) {}

    void OnReconnComplete(bool connected) override;
};

}  // namespace Zorlo
