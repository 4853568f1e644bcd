/// The session of the chat server's connection.
#pragma once

#include "net/XSession.h"

namespace Zorlo {

class XChatSession final : public XSession {
public:
    XChatSession() : XSession(XConnectType::SOCKET_CHAT_SERVER) {}
};

}  // namespace Zorlo
