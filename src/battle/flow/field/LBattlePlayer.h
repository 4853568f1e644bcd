/// One of a battle's two players, as its logic sees them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "battle/flow/field/LBattleHeroData.h"
#include "framework/core/containers/XMap.h"

namespace Zorlo {

class LHolder;
struct LCardInfo;

ZORLO_ENUM(LPlayerType, MASTER = 0, MEMBER = 1);

class LBattlePlayer {
public:
    explicit LBattlePlayer(LHolder& holder);

    /// The first entry for a hero stays. A hero without a row for that level is logged and left out.
    void CreateHeroData(int32_t heroId, int32_t level, int32_t starLv);
    void SetChiefObjKey(int32_t objKey) { m_chiefObjectKey = objKey; }
    void Destroy();

    /// Everything but the robot and the cards.
    void Serialize(ByteArray& byteArray) const;
    void Deserialize(ByteArrayReadOnly& byteArray);

    LPlayerType m_playerType = LPlayerType::MASTER;
    int32_t m_aiId = 0;  ///< The robot that plays this side; 0 for a person.
    int32_t m_userID = 0;
    std::optional<std::string> m_userName;
    int32_t m_level = 1;
    LBattleSide m_battleSide = LBattleSide::None;
    int32_t m_chiefObjectId;       ///< A row of the unit table.
    int32_t m_chiefObjectKey = 0;  ///< 0 until the chief is on the field.
    std::vector<std::shared_ptr<LCardInfo>> m_CurCardData;
    XMap<int32_t, LBattleHeroData> m_battleHeroDic;  ///< By unit id.

private:
    LHolder& m_holder;
};

}  // namespace Zorlo
