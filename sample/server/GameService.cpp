/*
 * Lets players into the game by the token that their login issued, looking them up in the accounts
 * shared with the login server. `Answer` picks the handler by message id, and each handler parses
 * the body, finds the player and returns the frames to send in order.
 */
#include "server/GameService.h"

#include <fmt/format.h>

#include "framework/core/proto/ParseProto.h"
#include "net/proto/vemra/AccountAndWorldMap.pb.h"
#include "net/proto/vemra/Commands.pb.h"
#include "server/Accounts.h"
#include "server/ServerLog.h"

namespace Zorlo::SampleServer {

namespace {

Vemra::InGameRes InGame(const Player& player) {
    Vemra::InGameRes message;
    message.set_kname(player.name);
    message.set_imapid(player.mapId);
    for (const auto& [type, count] : player.currency) {
        Vemra::CurrencyPair& pair = *message.add_currency();
        pair.set_etype(static_cast<Vemra::ECurrencyType>(type));
        pair.set_count(count);
    }
    return message;
}

}  // namespace

std::optional<std::vector<Frame>> GameService::Answer(int32_t msgId, ByteSpan body) {
    switch (msgId) {
        case Vemra::CmdEnterGame: return EnterGame(body);
        case Vemra::CmdReconnectGame: return ReconnectGame(body);
        // No answer at all makes the connection drop the client, unlike a refusal, which is a
        // normal reply and leaves it open.
        default: return std::nullopt;
    }
}

std::vector<Frame> GameService::EnterGame(ByteSpan body) const {
    const auto request = ParseProto<Vemra::EnterGameReq>(body);
    const Player* player = m_accounts.FindByToken(request.ktoken());
    Vemra::EnterGameRes response;
    // The token must belong to the very actor that asks: the token of actor 7 sent with id 8 is
    // refused like an unknown one.
    if (!player || player->actorId != request.iactorid()) {
        LogLine(fmt::format("{}: refused to let actor {} in without its token", Name(), request.iactorid()));
        response.set_ierrorno(Vemra::ErrToken);
        return {Frame(Vemra::CmdEnterGame, response)};
    }
    LogLine(fmt::format("{}: actor {} entered the game", Name(), player->actorId));
    response.set_itime(ServerSeconds());
    // The client gets the reply to its request first, then its player's name, map and currencies.
    return {Frame(Vemra::CmdEnterGame, response), Frame(Vemra::CmdInGame, InGame(*player))};
}

std::vector<Frame> GameService::ReconnectGame(ByteSpan body) const {
    const auto request = ParseProto<Vemra::ReconnectGameReq>(body);
    const Player* player = m_accounts.FindByToken(request.ktoken());
    Vemra::ReconnectGameRes response;
    if (player) {
        LogLine(fmt::format("{}: actor {} came back", Name(), player->actorId));
    } else {
        LogLine(fmt::format("{}: refused a reconnection without a known token", Name()));
        // Only a refusal sets an error number.
        response.set_ierrorno(Vemra::ErrToken);
    }
    return {Frame(Vemra::CmdReconnectGame, response)};
}

}  // namespace Zorlo::SampleServer
