/// A buff that keeps the buffs of certain sub-states off its carrier.
#pragma once

#include "battle/units/buffs/LBuff.h"

namespace Zorlo {

class LBuffImmunity final : public LBuff {
public:
    explicit LBuffImmunity(LHolder& holder);

    /// Grants the immunities of the buff's row. Always true.
    bool SetData();

    void Serialize(ByteArray& bytes) const override;
    void Deserialize(ByteArrayReadOnly& bytes) override;

private:
    void Undo(LFightObject& carrier) override;

    std::vector<int32_t, ScriptPool::Allocator<int32_t>> m_ids;  ///< In the holder's pool.
};

}  // namespace Zorlo
