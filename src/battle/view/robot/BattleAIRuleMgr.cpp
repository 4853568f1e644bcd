/*
 * Refreshes the battlefield data, counts the own tanks and shooters in it, and makes rules from
 * the result. InitBattleSceneData has to run first, because the restraint, area and combination
 * rules read the target, the enemies and the counts that it leaves behind. Each call makes a new
 * rule, which the caller owns.
 */
#include "battle/view/robot/BattleAIRuleMgr.h"

#include "battle/flow/parts/IUIHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "config/proto/Cards.pb.h"
#include "engine/base/Errors.h"

namespace Zorlo {

namespace {

constexpr int32_t kTank = 2;
constexpr int32_t kShooter = 3;

}  // namespace

void BattleAIRuleMgr::InitBattleSceneData(LBattleSide side) {
    // The base call fills m_selfFightObj, so the count must follow it; the other way round it
    // would count the units of the previous refresh.
    BattleAIStageBase::InitBattleSceneData(side);
    InitTankAndShooterCount();
}

void BattleAIRuleMgr::InitTankAndShooterCount() {
    m_tankCount = 0;
    m_shooterCount = 0;
    for (const std::shared_ptr<LFightObject>& unit : m_selfFightObj) {
        // A unit that holds both roles adds to the tanks only.
        if (HoldsAiType(unit->GetAiType(), kTank))
            ++m_tankCount;
        else if (HoldsAiType(unit->GetAiType(), kShooter))
            ++m_shooterCount;
    }
}

const Config::CfgBattleAIRobot& BattleAIRuleMgr::Cfg() const {
    if (!m_cfgAiRobot)
        throw NullError("The robot's rules need its config row.");
    return *m_cfgAiRobot;
}

std::unique_ptr<IBattleAIRuleBase> BattleAIRuleMgr::GetRestrainRule(const LCardInfo& card) const {
    // The rule reads the raw target pointer only while it is being made, so it may outlive the
    // target. The pointer is null until a refresh has picked a target, and the power is then 0.
    return std::make_unique<BattleAIRuleRestrain>(card, m_targetObj.get(), Cfg());
}

std::unique_ptr<IBattleAIRuleBase> BattleAIRuleMgr::GetAoeRule(const LCardInfo& card) const {
    return std::make_unique<BattleAIRuleAoe>(card, m_enemyFigthObj, Cfg());
}

std::unique_ptr<IBattleAIRuleBase> BattleAIRuleMgr::GetSkillRule(const LCardInfo& /*card*/,
                                                                 LBattleSide side) const {
    return std::make_unique<BattleAIRuleSkill>(m_holder, side);
}

std::unique_ptr<IBattleAIRuleBase> BattleAIRuleMgr::GetComboRule(
    std::string_view strIndex, const std::vector<std::shared_ptr<LCardInfo>>& lstCanUseCard) const {
    return std::make_unique<BattleAIRuleCombo>(strIndex, lstCanUseCard, Cfg(), m_tankCount, m_shooterCount);
}

}  // namespace Zorlo
