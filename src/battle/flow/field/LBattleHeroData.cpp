/*
 * Writes a hero to a byte stream as its id followed by its record, and reads the two back in that
 * order.
 */
#include "battle/flow/field/LBattleHeroData.h"

#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"

namespace Zorlo {

void LBattleHeroData::Serialize(ByteArray& byteArray) const {
    byteArray.Write(m_heroID);
    m_heroData.Serialize(byteArray);
}

void LBattleHeroData::Deserialize(ByteArrayReadOnly& byteArray) {
    m_heroID = byteArray.ReadInt();
    m_heroData.Deserialize(byteArray);
}

}  // namespace Zorlo
