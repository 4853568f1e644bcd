/*
 * Fills in the basic facts of an army from its hero record, which must exist; ids and level are
 * copied once, so later changes to the record leave them alone.
 */
#include "battle/units/armies/LArmyInfo.h"

#include "battle/flow/records/HeroInfo.h"
#include "engine/base/Errors.h"

namespace Zorlo {

LArmyInfo::LArmyInfo(LHolder& holder, int32_t userId, LBattleSide battleSide,
                     std::shared_ptr<HeroInfo> heroInfo)
    : m_holder(holder), m_userId(userId), m_battleSide(battleSide), m_heroData(std::move(heroInfo)) {
    if (!m_heroData)
        throw NullError("An army needs a hero record.");
    m_heroId = m_heroData->Id;
    m_heroLevel = m_heroData->Level;
    m_soldierId = m_heroData->Soldier.Id;
}

}  // namespace Zorlo
