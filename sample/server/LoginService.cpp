/*
 * Checks a login request, and on success hands out the actor id with a new token from the
 * accounts, which the game server later looks up.
 */
#include "server/LoginService.h"

#include <fmt/format.h>

#include "framework/core/proto/ParseProto.h"
#include "net/proto/vemra/AccountAndWorldMap.pb.h"
#include "net/proto/vemra/Commands.pb.h"
#include "server/Accounts.h"
#include "server/ServerLog.h"

namespace Zorlo::SampleServer {

namespace {

// The first failed check decides the code: an empty id with an unknown type gives `ErrLoginidLen`.
// `player` may be null, which counts only after the request itself has passed.
Vemra::ErrorCode Refusal(const Vemra::LoginReq& request, const Player* player) {
    if (request.kloginid().empty())
        return Vemra::ErrLoginidLen;
    if (request.klogintype().empty())
        return Vemra::ErrLogintypeLen;
    if (request.klogintype() != Accounts::kGuestLogin)
        return Vemra::ErrNologintype;
    return player ? Vemra::ErrSuccess : Vemra::ErrFailure;
}

}  // namespace

std::optional<std::vector<Frame>> LoginService::Answer(int32_t msgId, ByteSpan body) {
    if (msgId != Vemra::CmdLogin)
        return std::nullopt;
    const auto request = ParseProto<Vemra::LoginReq>(body);
    const Player* player = m_accounts.FindByLogin(request.kloginid());
    Vemra::LoginRes response;
    response.set_ierrorno(Refusal(request, player));
    // `Refusal` gives `ErrSuccess` only for a player that was found, so the dereferences below
    // need no check of their own.
    if (response.ierrorno() == Vemra::ErrSuccess) {
        response.set_iactorid(player->actorId);
        response.set_ktoken(m_accounts.IssueToken(*player));
        LogLine(fmt::format("{}: actor {} logged in", Name(), player->actorId));
    } else {
        LogLine(
            fmt::format("{}: refused a login with {}", Name(), Vemra::ErrorCode_Name(response.ierrorno())));
    }
    return std::vector{Frame(Vemra::CmdLogin, response)};
}

}  // namespace Zorlo::SampleServer
