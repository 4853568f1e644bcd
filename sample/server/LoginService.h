/// The login server: a client names its account and is given its actor id and a token for the game server.
#pragma once

#include "server/FrameService.h"

namespace Zorlo::SampleServer {

class Accounts;

class LoginService final : public FrameService {
public:
    explicit LoginService(Accounts& accounts) : m_accounts(accounts) {}

    std::string_view Name() const override { return "login server"; }
    /// `CmdLogin`: `Vemra.LoginReq`, answered with `Vemra.LoginRes`.
    std::optional<std::vector<Frame>> Answer(int32_t msgId, ByteSpan body) override;

private:
    Accounts& m_accounts;
};

}  // namespace Zorlo::SampleServer
