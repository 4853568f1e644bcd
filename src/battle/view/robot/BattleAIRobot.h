/// A robot that plays one side's cards in a displayed battle. Every few seconds of battle time it values the
/// cards that it can play within its planning horizon, finds the most valuable group that the forage it
/// expects will pay for, asks where each card goes, and hands the cards over, the first at once and each
/// further one 200 ms of rendered time after the one before.
///
/// It is not part of the simulation: it goes by rendered time and the wall clock, and draws its chances from
/// them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "battle/view/robot/BattleAIPosSelector.h"
#include "battle/view/robot/BattleAIRuleMgr.h"
#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"

namespace Zorlo {

class LBattlePlayer;
struct XVector3;

ZORLO_ENUM(EAIRobotType, EAI_Normal = 1);

class BattleAIRobot {
public:
    using CardList = std::vector<std::shared_ptr<LCardInfo>>;
    /// Where the cards go: the battle's card entry, unless a test puts another in.
    using CardHandler = Delegate<bool(GHolder&, const LCardInfo&, const XVector3&, LBattleSide)>;

    static constexpr int32_t MIN_FORGE_UNIT = 5;
    /// The gap between two cards of one decision, in milliseconds.
    static constexpr int32_t kCardGapMS = 200;
    static inline bool m_bLog = false;

    /// Plays for the master of `side`, by the robot row `aiId`. Without that row it only counts time.
    BattleAIRobot(IUIHolder& holder, LBattleSide side, int32_t aiId);

    /// One rendered frame of `deltaTimeMS`: decides once more than IntervalTime seconds of battle time have
    /// passed since the last decision.
    void OnRun(int32_t deltaTimeMS);
    /// Decides, and hands over the group it chose. A weak group waits for LimitTime since the last card.
    void ApplyCard();
    /// The candidates of the most valuable group, strongest first, and its value; empty when there is none.
    CardList GetBestCardGroup(int32_t& power);
    /// One entry per copy that the hand can play within `times` milliseconds and `forage`.
    CardList GetAllCanUseCard(int32_t times, int32_t forage);
    int32_t GetCardPowerInStage(const LCardInfo& card) const;
    /// The combination power of a group of the last candidates.
    int32_t GetCardComboPower(const std::string& preCards) const;
    /// The forage that the robot plans with.
    int32_t ExpectedForage() const;
    void SetAiType(EAIRobotType type) { m_eType = type; }
    void Destroy();

    LBattleSide BattleSide() const { return m_battleSide; }
    EAIRobotType AiType() const { return m_eType; }
    int32_t PlanTime() const { return m_planTime; }
    BattleAIRuleMgr& RuleMgr() { return m_aiRuleMgr; }
    BattleAIPosSelector& PosSelector() { return m_aiPosSelector; }
    void SetCardHandler(CardHandler handler) { m_cardHandler = std::move(handler); }

private:
    const CardList& Hand() const;

    IUIHolder& m_holder;
    LBattleSide m_battleSide;
    std::shared_ptr<LBattlePlayer> m_player;
    EAIRobotType m_eType = EAIRobotType::EAI_Normal;
    int32_t m_lastCheckTime = 0;
    int32_t m_lastApplyCardTime = 0;
    int32_t m_planTime = 0;
    BattleAIRuleMgr m_aiRuleMgr;
    BattleAIPosSelector m_aiPosSelector;
    Config::RowPtr<Config::CfgBattleAIRobot> m_cfgAiRobot;
    CardList m_lstCanUse;
    int32_t m_addupLivedTimeMS = 0;
    CardHandler m_cardHandler;
};

}  // namespace Zorlo
