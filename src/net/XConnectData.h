/// Heartbeat intervals meant for each kind of connection, in ms of the frame clock. No session consults
/// them: every one sends a heartbeat after 30000 ms and gives up on its reply after 60000 ms.
#pragma once

#include <cstdint>

#include "net/XConnectType.h"

namespace Zorlo {

struct XConnectData {
    int32_t hbSendInterval = 5000;
    int32_t hbRecInterval = 10000;

    /// A type without a row of its own gets the defaults.
    static constexpr XConnectData Of(XConnectType connectType) {
        switch (connectType) {
            case XConnectType::SOCKET_MAIN: return {30000, 60000};
            case XConnectType::SOCKET_CHAT_SERVER: return {20000, 40000};
            case XConnectType::SOCKET_LOGIN:
            case XConnectType::SOCKET_CROSS_BATTLE:
            case XConnectType::SOCKET_SIZE: break;
        }
        return {};
    }
};

}  // namespace Zorlo
