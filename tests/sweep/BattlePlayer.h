/// The player of a swept battle: side A's big skills are in the player's hands, as in a battle that the
/// client shows, and the start file's inputs are the player's own, each sent through the battle's agency once
/// the agency has granted the frame that it carries. The battle records them, with that frame, as it records
/// whatever its player does; but for the cards that the player deploys, which it plays and does not record.
///
/// The player does not pause the battle: a logic-only battle runs its frames to its end in one call, which
/// never looks at the pause, so a pause there would change nothing that could be seen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Delegate.h"
#include "math/XVector3.h"

namespace google::protobuf {
class Message;
}

namespace Zorlo {

class RootHolder;
struct CPushBeginWar;

namespace Sweep {

/// A card that side A's player deploys, as a tap on it deploys it.
struct CardDeploy {
    int32_t cardId = 0;
    XVector3 birthPos;
};

struct PlayerInput {
    int32_t frame = 0;  ///< Of the agency: the input goes once this many frames have been granted.
    int32_t uniqueId = 0;
    std::shared_ptr<google::protobuf::Message> message;  ///< None for a card.
    bool isAutoSwitch = false;                           ///< Side A's way of using big skills.
    std::optional<CardDeploy> card;
};

/// The inputs of the start record's BattleMsg, read as a replay of the record reads them, in the order in
/// which that replay plays them: by frame, then by unique id. An input of an id that is not played, or one
/// that is cut short, is left out, as the replay leaves it out.
///
/// A replay skips card deploys (id 21015), since a record never keeps them; here they are the player's, each
/// a body of the message's fields as the other inputs are written: frame, unique id, actor, card id and the
/// birth place's x, y and z, little-endian 32-bit integers. The actor is side A's player, whose card it is,
/// whatever the body says. A card waits for frame 1: before it the players have not taken the field.
std::vector<PlayerInput> PlayerInputsOf(const CPushBeginWar& record);

/// Plays one battle on one holder, from before its start to its end. One at a time; it chains to whatever
/// observed the frames before it, and hands that back when it goes.
class BattlePlayer {
public:
    BattlePlayer(RootHolder& holder, std::vector<PlayerInput> inputs);
    BattlePlayer(const BattlePlayer&) = delete;
    BattlePlayer& operator=(const BattlePlayer&) = delete;
    ~BattlePlayer();

    /// Sends the inputs whose frame the agency has granted. Called once before the battle starts, for those
    /// of frame 0, and then after each of the holder's logic frames.
    void SendDue();

    /// The cards that the battle has played: those that it took in a logic frame and that the card table
    /// holds at the level that a battle plays. Every such card spends forage and brings units.
    int32_t cardsPlayed() const { return m_cardsPlayed; }
    /// The cards that the battle took and skipped, with an error each, since the card table lacks them.
    int32_t cardsSkipped() const { return m_cardsSkipped; }

private:
    void AfterLogicFrame(RootHolder& root);
    void TakeBigSkills();
    void CountTakenCards();

    RootHolder& m_holder;
    Delegate<void(RootHolder&)> m_before;
    std::vector<PlayerInput> m_inputs;
    size_t m_next = 0;
    bool m_hasTakenBigSkills = false;
    bool m_hasSwitchedAuto = false;
    struct SentCard {
        int32_t cardId = 0;
        int32_t stamp = 0;  ///< The agency's: the first logic frame after it takes the card.
    };
    /// Not taken yet.
    std::vector<SentCard> m_cardsSent;
    int32_t m_cardsPlayed = 0;
    int32_t m_cardsSkipped = 0;
};

}  // namespace Sweep

}  // namespace Zorlo
