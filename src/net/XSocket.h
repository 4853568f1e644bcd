/// The socket of a session: what it receives goes to the network manager's queue, which the main thread
/// dispatches once a frame, and a broken connection's report waits there behind its last messages. While
/// that queue is deep the connection reads nothing.
#pragma once

#include "net/XSocketPipe.h"

namespace Zorlo {

class XSocket final : public XSocketPipe {
public:
    using XSocketPipe::XSocketPipe;
    ~XSocket() override;

private:
    void OnReceived(std::span<CmdNetMsg> protos) override;
    void OnReceiveEnd(Action release) override;
    size_t ReceiveRoom() override;
    bool HoldReceiving(Action resume) override;
};

}  // namespace Zorlo
