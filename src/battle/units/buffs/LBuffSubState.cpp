#include "battle/units/buffs/LBuffSubState.h"

#include <utility>

#include "battle/units/objects/LFightObject.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"

namespace Zorlo {

// A script may set the state of a buff that has one already. The new state is counted before the old one is
// dropped, so that a state which stays is never let go on the way, and the buff's end frees the unit.
bool LBuffSubState::SetData(int32_t stateId, int32_t /*skillLevel*/, float buffAttr, float levelUp) {
    const auto carrier = Carrier();
    carrier->AddSubState(stateId);
    if (std::exchange(m_isSet, true))
        carrier->RemoveSubState(m_stateId);
    m_stateId = stateId;
    m_buffAttr = buffAttr;
    m_levelUpAttr = levelUp;
    return true;
}

void LBuffSubState::Undo(LFightObject& carrier) { carrier.RemoveSubState(m_stateId); }

void LBuffSubState::Serialize(ByteArray& bytes) const {
    bytes.Write(m_stateId);
    bytes.Write(GetEndTimeMS());
}

void LBuffSubState::Deserialize(ByteArrayReadOnly& bytes) {
    m_stateId = bytes.ReadInt();
    UpdateEndTime(bytes.ReadInt());
}

}  // namespace Zorlo
