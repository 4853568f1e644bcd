/// The states that a connection's socket reports, why its receive pipeline gives up, the states of the
/// session that supervises it, and why a link is declared broken.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

/// What the socket last reported to its session.
ZORLO_ENUM(XSBaseState, None = 0, Connecting = 1, ConnectSucc = 2, ConnectFail = 3);

/// Why a receive pipeline closed its socket. Every value but None is a failure.
ZORLO_ENUM(XSocketError, None = 0, ConRecSignalErr = 1, ConnErr = 2, ConnTimeoutErr = 3, RecMsgErr = 4,
           SendMsgErr = 5);

/// The session's state machine.
ZORLO_ENUM(XSupState, None = 0, ConnectSucc = 1, ConnectAlert = 2, WaitReconnect = 3, Reconnect = 4,
           Reconnect_Show = 5, Death = 6, TimeoutAndDeath = 7);

ZORLO_ENUM(BreakReason, UNDEFINED = 0, SEND_HEATBEAT_FAILED = 1, REC_HEATBEAT_TIMEOUT = 2, RPC_TIMEOUT = 3,
           SEND_MSG_FAILED = 4, APPLICATION_PAUSE = 5, TEST_RELOAD = 6, BE_KICK_OUT = 7);

/// How a send went. A body too long for a frame is refused before anything is sent.
enum class SendOutcome { Started, TooLong, NotStarted };

}  // namespace Zorlo
