/// A hero of a player that the stage's layout may bring onto the field.
#pragma once

#include "battle/flow/records/HeroData.h"

namespace Zorlo {

struct LBattleHeroData {
    int32_t m_heroID = 0;  ///< A row of the unit table.
    HeroData m_heroData;

    void Serialize(ByteArray& byteArray) const;
    void Deserialize(ByteArrayReadOnly& byteArray);
};

}  // namespace Zorlo
