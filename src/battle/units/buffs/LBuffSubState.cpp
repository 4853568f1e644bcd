#include "battle/units/buffs/LBuffSubState.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"

namespace Zorlo {

LBuffSubState::LBuffSubState(LHolder& holder)
    : LBuff(holder), m_heldStates(ScriptPool::Allocator<int32_t>(holder.ScriptPool())) {}

bool LBuffSubState::SetData(int32_t stateId, int32_t /*skillLevel*/, float buffAttr, float levelUp) {
    if (IsRefused())
        return false;
    m_stateId = stateId;
    m_buffAttr = buffAttr;
    m_levelUpAttr = levelUp;
    const auto carrier = Carrier();
    m_heldStates.push_back(stateId);
    carrier->AddSubState(stateId);
    return true;
}

// A script may set the state of a buff that its record has set already. Both hold while the buff lasts, and
// its end lets go of each, the last first, so that no state outlasts the buff.
void LBuffSubState::Undo(LFightObject& carrier) {
    for (auto held = m_heldStates.rbegin(); held != m_heldStates.rend(); ++held)
        carrier.RemoveSubState(*held);
    m_heldStates.clear();
}

void LBuffSubState::Serialize(ByteArray& bytes) const {
    bytes.Write(m_stateId);
    bytes.Write(GetEndTimeMS());
}

void LBuffSubState::Deserialize(ByteArrayReadOnly& bytes) {
    m_stateId = bytes.ReadInt();
    UpdateEndTime(bytes.ReadInt());
}

}  // namespace Zorlo
