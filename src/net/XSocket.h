/// The socket of a session: what it receives goes to the network manager's queue, which the main thread
/// dispatches once a frame, and a broken connection's report waits there behind its last messages.
#pragma once

#include "net/XSocketPipe.h"

namespace Zorlo {

class XSocket final : public XSocketPipe {
public:
    using XSocketPipe::XSocketPipe;
    ~XSocket() override;

private:
    void OnReceived(CmdNetMsg proto) override;
    void OnReceiveEnd(Action release) override;
};

}  // namespace Zorlo
