/*
 * Fills a table of best values per capacity, one item at a time, and keeps the winning group of
 * each capacity as text beside its value. All the work happens in the constructor, so the getters
 * can be read as soon as it returns. With combinations on, the constructor calls back into the
 * robot through GetComboValue, so the robot's card list must already be in its final order.
 */
#include "battle/view/robot/AIDynamicKnapSack.h"

#include <algorithm>

#include "battle/view/robot/BattleAIRobot.h"
#include "engine/base/Errors.h"

namespace Zorlo {

// The item count is cut to the shorter of the two arrays. The members are initialised in the order
// of their declaration, and the later ones rely on the clamped limit and count.
AIDynamicKnapSack::AIDynamicKnapSack(int32_t itemCount, int32_t weightLimit,
                                     std::span<const int32_t> valueArr, std::span<const int32_t> weightArr,
                                     BattleAIRobot* aiRobot, bool bCaculateCombo)
    : m_weightLimit(std::max(weightLimit, 0)),
      m_itemCount(
          std::clamp(itemCount, 0, static_cast<int32_t>(std::min(valueArr.size(), weightArr.size())))),
      m_valueArr(valueArr.begin(), valueArr.begin() + m_itemCount),
      m_weightArr(weightArr.begin(), weightArr.begin() + m_itemCount),
      m_resultW(static_cast<size_t>(m_weightLimit) + 1, 0),
      m_resultGroup(static_cast<size_t>(m_weightLimit) + 1),
      m_ownerAiRobot(aiRobot),
      m_bCaculateCombo(bCaculateCombo) {
    DoDynamicKnapSack();
}

// Capacities are walked from the top down, so that each item goes into a group at most once.
void AIDynamicKnapSack::DoDynamicKnapSack() {
    // With limit 3, values 4 and 5 and weights 1 and 3, item 0 first takes capacities 1 to 3 with
    // value 4. Item 1 then takes capacity 3 with value 5, as group "1".
    for (int32_t i = 0; i < m_itemCount; ++i) {
        const int32_t weight = m_weightArr[i];
        if (weight < 0)
            continue;
        for (int32_t j = m_weightLimit; j >= weight; --j) {
            const std::string prev = m_resultGroup[j - weight];
            std::string text = prev.empty() ? std::to_string(i) : prev + "," + std::to_string(i);
            int32_t value = m_resultW[j - weight] + m_valueArr[i];
            // The earlier value already holds the bonus of the smaller group, so that is swapped
            // for the new group's. From 10 with a bonus of 2, an item worth 5 and a new bonus of 6
            // give 19.
            if (m_bCaculateCombo)
                value += GetComboValue(text) - GetComboValue(prev);
            // A tie takes the newer group.
            if (value >= m_resultW[j]) {
                m_resultW[j] = value;
                // One group can win several capacities, and is recorded once. This must come
                // before the text is moved away.
                m_dicValuableGroup.TryAdd(text, value);
                m_resultGroup[j] = std::move(text);
            }
        }
    }
}

int32_t AIDynamicKnapSack::GetComboValue(const std::string& group) {
    if (group.empty())
        return 0;
    if (const int32_t* cached = m_dicComboGroup.Find(group))
        return *cached;
    if (!m_ownerAiRobot)
        throw NullError("Combination values need the robot.");
    return m_dicComboGroup.Add(group, m_ownerAiRobot->GetCardComboPower(group));
}

}  // namespace Zorlo
