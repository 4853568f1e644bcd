/// The 0/1 knapsack by which the robot finds its most valuable groups of cards: for each capacity up to the
/// limit, the best value and the group that reaches it, optionally with the combination bonus of each group
/// on top. Every group that ever became a capacity's best is remembered with its value, in the order found.
///
/// A group is written as the indexes of its items joined by ",", in the order they were added: "0,2,5".
#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/core/containers/XMap.h"

namespace Zorlo {

class BattleAIRobot;

class AIDynamicKnapSack {
public:
    using Groups = XMap<std::string, int32_t>;

    /// Runs the knapsack. `aiRobot` values the combinations, and may be null when `bCaculateCombo` is off. A
    /// negative limit counts as 0, and an item of negative weight never fits.
    AIDynamicKnapSack(int32_t itemCount, int32_t weightLimit, std::span<const int32_t> valueArr,
                      std::span<const int32_t> weightArr, BattleAIRobot* aiRobot, bool bCaculateCombo);

    /// Each group that was some capacity's best, with the value that it had then.
    const Groups& GetValuableGroup() const { return m_dicValuableGroup; }
    /// 0 for the empty group; otherwise the robot's combination power, worked out once per group.
    int32_t GetComboValue(const std::string& group);

    /// The best value for a capacity, and its group.
    int32_t BestValue(int32_t capacity) const { return m_resultW.at(capacity); }
    const std::string& BestGroup(int32_t capacity) const { return m_resultGroup.at(capacity); }

private:
    void DoDynamicKnapSack();

    int32_t m_weightLimit;
    int32_t m_itemCount;
    std::vector<int32_t> m_valueArr;
    std::vector<int32_t> m_weightArr;
    std::vector<int32_t> m_resultW;
    std::vector<std::string> m_resultGroup;
    Groups m_dicValuableGroup;
    Groups m_dicComboGroup;
    BattleAIRobot* m_ownerAiRobot;
    bool m_bCaculateCombo;
};

}  // namespace Zorlo
