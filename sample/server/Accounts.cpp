/*
 * Holds the players in memory and maps each actor id to its latest token, so a login found by id
 * can later be matched again by token alone.
 */
#include "server/Accounts.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "net/proto/vemra/Commands.pb.h"

namespace Zorlo::SampleServer {

namespace {

constexpr int kTokenWords = 4;  // 128 bits

/// Unguessable, so that only the login's own client enters with it.
std::string NewToken() {
    std::random_device entropy;
    std::string token;
    // Zero padding fixes each word at eight digits: a draw of 0x2a becomes "0000002a", and four
    // draws make 32 characters.
    for (int word = 0; word < kTokenWords; ++word)
        token += fmt::format("{:08x}", entropy());
    return token;
}

}  // namespace

Accounts::Accounts() {
    m_players.push_back({.loginId = "sample",
                         .actorId = 1,
                         .name = "Sample",
                         .mapId = 1,
                         .currency = {{Vemra::Ediamond, 500}, {Vemra::Ecoin, 20000}, {Vemra::Ewood, 8000}}});
}

const Player* Accounts::FindByLogin(std::string_view loginId) const {
    const auto found = std::ranges::find(m_players, loginId, &Player::loginId);
    // The pointer stays valid because m_players is filled only in the constructor.
    return found == m_players.end() ? nullptr : &*found;
}

std::string Accounts::IssueToken(const Player& player) { return m_tokens[player.actorId] = NewToken(); }

const Player* Accounts::FindByToken(std::string_view token) const {
    if (token.empty())
        return nullptr;
    for (const auto& [actorId, issued] : m_tokens) {
        // Dereferenced without an end check, so tokens must be issued only for players in
        // m_players.
        if (issued == token)
            return &*std::ranges::find(m_players, actorId, &Player::actorId);
    }
    return nullptr;
}

}  // namespace Zorlo::SampleServer
