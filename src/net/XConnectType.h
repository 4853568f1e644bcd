/// The client's connections: to the game, login, battle and chat servers. SOCKET_SIZE is their number.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(XConnectType, SOCKET_MAIN = 0, SOCKET_LOGIN = 1, SOCKET_CROSS_BATTLE = 2, SOCKET_CHAT_SERVER = 3,
           SOCKET_SIZE = 4);

}  // namespace Zorlo
