/*
 * Keeps a player's identity, chief and heroes, and carries them through a byte stream.
 * CreateHeroData fills the hero map from ids and levels, and Deserialize fills it from a stream.
 * Serialize and Deserialize must list the same fields in the same order, since the stream has no
 * field names.
 */
#include "battle/flow/field/LBattlePlayer.h"

#include <fmt/format.h>

#include "battle/flow/GInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "config/PBData.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

LBattlePlayer::LBattlePlayer(LHolder& holder)
    : m_chiefObjectId(GInterface::kFirstChiefId), m_holder(holder) {}

void LBattlePlayer::CreateHeroData(int32_t heroId, int32_t level, int32_t starLv) {
    // The row is looked up by hero and level together, so a known hero at a level without a row is
    // refused too.
    if (!Config::PBData::BattleOldUnitDic().ContainsKey(Config::PBData::GenKey(heroId, level))) {
        m_holder.Logger().LogError(
            fmt::format("CreateHeroData error, can't find UnitData, unitId:{},level:{}", heroId, level));
        return;
    }
    const HeroData heroData{
        .baseID = heroId, .level = static_cast<uint8_t>(level), .heroStar = static_cast<uint8_t>(starLv)};
    m_battleHeroDic.TryAdd(heroId, {heroId, heroData});
}

void LBattlePlayer::Destroy() {
    m_battleHeroDic.Clear();
    m_aiId = 0;
}

void LBattlePlayer::Serialize(ByteArray& byteArray) const {
    byteArray.Write(static_cast<int32_t>(m_playerType));
    byteArray.Write(m_userID);
    // The view points into a temporary string, which lives until Write has returned.
    byteArray.Write(std::string_view(m_userName.value_or("")));
    byteArray.Write(m_level);
    byteArray.Write(static_cast<int32_t>(m_battleSide));
    byteArray.Write(m_battleHeroDic.Count());
    for (const auto& [heroId, hero] : m_battleHeroDic)
        hero.Serialize(byteArray);
    byteArray.Write(m_chiefObjectId);
    byteArray.Write(m_chiefObjectKey);
}

void LBattlePlayer::Deserialize(ByteArrayReadOnly& byteArray) {
    m_playerType = static_cast<LPlayerType>(byteArray.ReadInt());
    m_userID = byteArray.ReadInt();
    m_userName = byteArray.ReadString();
    m_level = byteArray.ReadInt();
    m_battleSide = static_cast<LBattleSide>(byteArray.ReadInt());
    // The overrun test ends the loop when the stream runs out, however large the count that was
    // read. A count of zero or less reads no hero.
    for (int32_t left = byteArray.ReadInt(); left > 0 && !byteArray.HasOverrun(); --left) {
        LBattleHeroData hero;
        hero.Deserialize(byteArray);
        m_battleHeroDic.Set(hero.m_heroData.baseID, hero);
    }
    m_chiefObjectId = byteArray.ReadInt();
    m_chiefObjectKey = byteArray.ReadInt();
}

}  // namespace Zorlo
