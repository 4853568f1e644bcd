#include "battle/units/buffs/LBuffSubState.h"

#include "battle/units/objects/LFightObject.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"

namespace Zorlo {

bool LBuffSubState::SetData(int32_t stateId, int32_t /*skillLevel*/, float buffAttr, float levelUp) {
    m_stateId = stateId;
    m_buffAttr = buffAttr;
    m_levelUpAttr = levelUp;
    Carrier()->AddSubState(stateId);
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
