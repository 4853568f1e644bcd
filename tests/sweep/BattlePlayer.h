/// The player of a swept battle: side A's big skills are in the player's hands, as in a battle that the
/// client shows, and the start file's inputs are the player's own, each sent through the battle's agency once
/// the agency has granted the frame that it carries. The battle records them, with that frame, as it records
/// whatever its player does.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"

namespace google::protobuf {
class Message;
}

namespace Zorlo {

class RootHolder;
struct CPushBeginWar;

namespace Sweep {

struct PlayerInput {
    int32_t frame = 0;  ///< Of the agency: the input goes once this many frames have been granted.
    int32_t uniqueId = 0;
    std::shared_ptr<google::protobuf::Message> message;
    bool isAutoSwitch = false;  ///< Side A's way of using big skills.
};

/// The inputs of the start record's BattleMsg, read as a replay of the record reads them, in the order in
/// which that replay plays them: by frame, then by unique id. An input of an id that is not played, or one
/// that is cut short, is left out, as the replay leaves it out.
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

private:
    void AfterLogicFrame(RootHolder& root);
    void TakeBigSkills();

    RootHolder& m_holder;
    Delegate<void(RootHolder&)> m_before;
    std::vector<PlayerInput> m_inputs;
    size_t m_next = 0;
    bool m_hasTakenBigSkills = false;
    bool m_hasSwitchedAuto = false;
};

}  // namespace Sweep

}  // namespace Zorlo
