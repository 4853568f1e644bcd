/*
 * Hands the local player the heroes that the map layout places on side A, and derives a unit's
 * level and star from the master's level alone.
 */
#include "battle/flow/agency/LBattleAgency.h"

#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/records/StageInfo.h"
#include "config/PBData.h"
#include "config/proto/Units.pb.h"

namespace Zorlo {

void LBattleAgency::InitFirstBattleBindData() {
    for (const MapUnitData& unit : m_holder.MapDataMgr().GetCurMapData().m_lisUnit) {
        const auto row = Config::PBData::BattleOldUnitDic().TryGetValue(
            Config::PBData::GenKey(unit.m_unitId, unit.m_level));
        if (!row || row->unittype() != Config::UtHero || unit.m_battleSide != LBattleSide::ASide)
            continue;
        // Looked up only when a side A hero turns up, so a layout without one needs no local
        // player.
        LBattlePlayer* const player = m_holder.StageInfo().GetRoleMaster().get();
        if (!player)
            throw NullError("The battle has no local player to lead the layout's heroes.");
        player->CreateHeroData(unit.m_unitId, unit.m_level, player->m_level);
    }
}

int32_t LBattleAgency::CalAiUnitLevel(int32_t masterLv, int32_t /*unitId*/, int32_t& starLv) const {
    // Both results are the master's level, whatever the unit: 12 gives level 12 and star 12.
    starLv = masterLv;
    return masterLv;
}

}  // namespace Zorlo
