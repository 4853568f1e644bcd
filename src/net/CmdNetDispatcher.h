/// The message handlers of one connection.
#pragma once

#include "framework/core/events/CmdDispatcher.h"
#include "net/CmdNetMsg.h"

namespace Zorlo {

class CmdNetDispatcher : public CmdDispatcher {
public:
    using CmdDispatcher::Dispatch;
    void Dispatch(CmdNetMsg&& netMsg);
};

}  // namespace Zorlo
