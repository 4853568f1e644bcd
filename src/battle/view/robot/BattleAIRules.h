/// The rules by which the card-playing robot values a card or a group of cards. Each works its power out
/// once, when it is made; a power of 0 adds nothing.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "battle/flow/LBattleSide.h"

namespace Zorlo {

namespace Config {
class CfgBattleAIRobot;
}  // namespace Config

class GHolder;
class LFightObject;
struct LCardInfo;

class IBattleAIRuleBase {
public:
    virtual ~IBattleAIRuleBase() = default;
    virtual int32_t GetPower() const = 0;
};

/// A rule of no power, kept for rules to come.
class BattleAIRuleBase {
public:
    int32_t GetPower() const { return 0; }
};

/// A card whose race counters the target's: the race-restraint table's factor times RestrainPower.
class BattleAIRuleRestrain final : public IBattleAIRuleBase {
public:
    BattleAIRuleRestrain(const LCardInfo& card, const LFightObject* target,
                         const Config::CfgBattleAIRobot& cfg);
    int32_t GetPower() const override { return m_power; }

private:
    int32_t m_power = 0;
};

/// An area attacker against a crowd: AoePower as soon as one enemy has enough others alive within the first
/// AoeParams row's radius. The rule wants at least two rows.
class BattleAIRuleAoe final : public IBattleAIRuleBase {
public:
    BattleAIRuleAoe(const LCardInfo& card, const std::vector<std::shared_ptr<LFightObject>>& enemies,
                    const Config::CfgBattleAIRobot& cfg);
    int32_t GetPower() const override { return m_power; }

private:
    int32_t m_power = 0;
};

/// A group that mixes tanks and shooters gains ComboPower, and again when it brings more of what the side
/// has too few of, counting a shooter as 1.5 tanks.
class BattleAIRuleCombo final : public IBattleAIRuleBase {
public:
    static constexpr float Shooter_Tank_Ratio = 1.5f;

    /// `group` holds indexes into `candidates`, joined by ",".
    BattleAIRuleCombo(std::string_view group, const std::vector<std::shared_ptr<LCardInfo>>& candidates,
                      const Config::CfgBattleAIRobot& cfg, int32_t tankCount, int32_t shooterCount);
    int32_t GetPower() const override { return m_power; }

private:
    int32_t m_power = 0;
};

/// A chief's skill. Nothing values one yet, so its power is 0 and the robot never plays such a card.
class BattleAIRuleSkill final : public IBattleAIRuleBase {
public:
    BattleAIRuleSkill(GHolder& holder, LBattleSide side) : m_holder(holder), m_battleSide(side) {}
    int32_t GetPower() const override { return m_power; }

    /// Whether the area of the card's skill around one of the living targets passes the first hurt (or
    /// treat) row of the config. Without such a row, no target does.
    bool ShouldUseSkillByHpAndMenace(const std::vector<std::shared_ptr<LFightObject>>& lstTargetObjS,
                                     const Config::CfgBattleAIRobot& cfgAiRobot, const LCardInfo& selfCard,
                                     bool bHurt) const;

private:
    GHolder& m_holder;
    LBattleSide m_battleSide;
    int32_t m_power = 0;
};

/// Whether the card's row gives it that robot role. A card without a row has none.
bool CardHoldsAiType(const LCardInfo& card, int32_t aiType);

}  // namespace Zorlo
