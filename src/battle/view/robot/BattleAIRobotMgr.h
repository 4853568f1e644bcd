/// The card-playing robots of the displayed battle. The view holder owns the manager; its client field
/// makes the opponent's robot when the fight begins and runs the robots every rendered frame. Robots play
/// neither in a recorded report nor in a replay, whose cards are recorded already.
#pragma once

#include <memory>
#include <vector>

namespace Zorlo {

class BattleAIRobot;
class IUIHolder;
class LBattlePlayer;

class BattleAIRobotMgr {
public:
    explicit BattleAIRobotMgr(IUIHolder& holder);
    ~BattleAIRobotMgr();

    void DoBegin() { ClearSelf(); }
    void DoEnd() { ClearSelf(); }
    /// A robot for the player's side and robot id; none while a report is received.
    void CreateOneAIRobot(const LBattlePlayer& battlePlayer);
    void OnRun(int32_t deltaTimeMS);

    const std::vector<std::shared_ptr<BattleAIRobot>>& Robots() const { return m_aiRobots; }

private:
    void ClearSelf();

    IUIHolder& m_holder;
    std::vector<std::shared_ptr<BattleAIRobot>> m_aiRobots;
};

}  // namespace Zorlo
