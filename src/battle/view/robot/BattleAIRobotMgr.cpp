/*
 * Keeps the robots of a battle: creation appends one, each rendered frame runs them in that order,
 * and the battle's begin and end both drop them.
 */
#include "battle/view/robot/BattleAIRobotMgr.h"

#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/view/robot/BattleAIRobot.h"

namespace Zorlo {

BattleAIRobotMgr::BattleAIRobotMgr(IUIHolder& holder) : m_holder(holder) {}

BattleAIRobotMgr::~BattleAIRobotMgr() = default;

// Robots are destroyed before the list lets go of them, since a shared pointer elsewhere, such as
// the copy in OnRun, can keep one alive past the clear.
void BattleAIRobotMgr::ClearSelf() {
    for (const std::shared_ptr<BattleAIRobot>& robot : m_aiRobots)
        robot->Destroy();
    m_aiRobots.clear();
}

void BattleAIRobotMgr::CreateOneAIRobot(const LBattlePlayer& battlePlayer) {
    if (m_holder.Root().IsRecBattleReport())
        return;
    m_aiRobots.push_back(
        std::make_shared<BattleAIRobot>(m_holder, battlePlayer.m_battleSide, battlePlayer.m_aiId));
}

void BattleAIRobotMgr::OnRun(int32_t deltaTimeMS) {
    // Creation tests only for a report, so a client replay can still hold robots; this keeps them
    // idle.
    if (m_holder.Root().IsRecBattleReport() || m_holder.Root().IsClientReplay())
        return;
    // A robot's card may end the battle, and the battle's end empties the list: each robot is pinned.
    for (const std::shared_ptr<BattleAIRobot>& robot : std::vector(m_aiRobots))
        robot->OnRun(deltaTimeMS);
}

}  // namespace Zorlo
