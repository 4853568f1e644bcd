/// The game server: a client enters with the actor id and the token of its login, and is told about its
/// player; a client that lost its connection comes back with the token alone.
#pragma once

#include "server/FrameService.h"

namespace Zorlo::SampleServer {

class Accounts;

class GameService final : public FrameService {
public:
    explicit GameService(const Accounts& accounts) : m_accounts(accounts) {}

    std::string_view Name() const override { return "game server"; }
    /// `CmdEnterGame`: `Vemra.EnterGameReq`, answered with `Vemra.EnterGameRes` and, once in, `CmdInGame`
    /// with `Vemra.InGameRes`. `CmdReconnectGame`: `Vemra.ReconnectGameReq`, answered with
    /// `Vemra.ReconnectGameRes`.
    std::optional<std::vector<Frame>> Answer(int32_t msgId, ByteSpan body) override;

private:
    std::vector<Frame> EnterGame(ByteSpan body) const;
    std::vector<Frame> ReconnectGame(ByteSpan body) const;

    const Accounts& m_accounts;
};

}  // namespace Zorlo::SampleServer
