/// A buff that holds its carrier in a sub-state, such as a stun, which limits what the unit may do.
#pragma once

#include "battle/units/buffs/LBuff.h"

namespace Zorlo {

class LBuffSubState final : public LBuff {
public:
    /// The ids of the sub-states among the battle's states.
    static constexpr int32_t BuffSubStateBegin = 21;
    static constexpr int32_t BuffSubStateEnd = 42;

    explicit LBuffSubState(LHolder& holder);

    /// Puts the carrier into the state, which holds until the buff ends; a state set before holds as well.
    /// False, doing nothing, for a buff that its group refused.
    bool SetData(int32_t stateId, int32_t skillLevel, float buffAttr, float levelUp);

    int32_t GetId() const override { return m_stateId; }
    int32_t GetStateId() const { return m_stateId; }
    /// The state's strength and its rise per level. No rule of the battle reads them.
    float buffAttr() const { return m_buffAttr; }
    float levelUpAttr() const { return m_levelUpAttr; }

    void Serialize(ByteArray& bytes) const override;
    void Deserialize(ByteArrayReadOnly& bytes) override;

private:
    void Undo(LFightObject& carrier) override;

    int32_t m_stateId = 0;
    float m_buffAttr = 0;
    float m_levelUpAttr = 0;
    /// Each state that SetData has counted on the carrier, in order; in the battle's pool.
    std::vector<int32_t, ScriptPool::Allocator<int32_t>> m_heldStates;
};

}  // namespace Zorlo
