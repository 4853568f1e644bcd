/// The players that the sample server knows, and the tokens that their logins were given. The login server
/// gives a token, and the game server lets in whoever brings it. Used on the socket thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zorlo::SampleServer {

struct Player {
    std::string loginId;
    int32_t actorId = 0;
    std::string name;
    int32_t mapId = 0;
    /// Amounts by `Vemra.ECurrencyType`.
    std::vector<std::pair<int32_t, int64_t>> currency;
};

class Accounts {
public:
    /// A login that names the player by its login id alone, as a guest on a phone does: it carries no
    /// password, so the server needs no secret.
    static constexpr std::string_view kGuestLogin = "guest";

    /// Knows the sample's player: side A's user in the sample battles.
    Accounts();

    /// Null for an unknown login id.
    const Player* FindByLogin(std::string_view loginId) const;
    /// A fresh token for the player's entry into the game; it takes the place of the one before.
    std::string IssueToken(const Player& player);
    /// Null for a token that no login was given.
    const Player* FindByToken(std::string_view token) const;

private:
    std::vector<Player> m_players;
    std::map<int32_t, std::string> m_tokens;  ///< By actor id.
};

}  // namespace Zorlo::SampleServer
