/// Makes the robot's rules against the battlefield as it stood at the last refresh, and counts the own
/// tanks and shooters that the combination rule weighs a group against.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "battle/view/robot/BattleAIRules.h"
#include "battle/view/robot/BattleAIStageBase.h"

namespace Zorlo {

class BattleAIRuleMgr final : public BattleAIStageBase {
public:
    using BattleAIStageBase::BattleAIStageBase;

    void InitBattleSceneData(LBattleSide side) override;
    /// A unit with the tank role is a tank; otherwise one with the shooter role is a shooter.
    void InitTankAndShooterCount();

    // The rules that weigh something need the robot's row: they throw NullError without one.

    std::unique_ptr<IBattleAIRuleBase> GetRestrainRule(const LCardInfo& card) const;
    std::unique_ptr<IBattleAIRuleBase> GetAoeRule(const LCardInfo& card) const;
    std::unique_ptr<IBattleAIRuleBase> GetSkillRule(const LCardInfo& card, LBattleSide side) const;
    std::unique_ptr<IBattleAIRuleBase> GetComboRule(
        std::string_view strIndex, const std::vector<std::shared_ptr<LCardInfo>>& lstCanUseCard) const;

    int32_t TankCount() const { return m_tankCount; }
    int32_t ShooterCount() const { return m_shooterCount; }

private:
    const Config::CfgBattleAIRobot& Cfg() const;

    int32_t m_tankCount = 0;
    int32_t m_shooterCount = 0;
};

}  // namespace Zorlo
