/*
 * Turns a hero into a chief: sets its types, unlocks its skills at level 1, and pushes its centre
 * back behind a body enlarged to match.
 */
#include "battle/units/objects/LChiefObject.h"

#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/targets/LFightArea.h"
#include "config/proto/BattleEnums.pb.h"

namespace Zorlo {

LChiefObject::LChiefObject(LHolder& holder) : LHeroObject(holder) {
    InitType(LObjectType::TYPE_CHIEF, Config::UtChief);
}

void LChiefObject::UpdateSkill(std::span<const int32_t> skillList) {
    for (const int32_t skillId : skillList)
        UpdateSkill(skillId, /*skillLevel=*/1, /*isLock=*/false);
}

void LChiefObject::ModifyCenterAndRadius() {
    // On ASide, a radius of 200 at z = 0 becomes 50200 at z = -50000, so the front stays at z =
    // 200. A second call would shift and widen it again.
    m_position.z += m_battleSide == LBattleSide::ASide ? -N_CENTER_OFFSET : N_CENTER_OFFSET;
    for (const int32_t attr : {LObjectAttr::ATTR_RADIUS, LObjectAttr::ATTR_COLLISION})
        UpdateCurrAttr(attr, GetCurrAttr(attr) + N_CENTER_OFFSET);
    fightArea().Rebuild(*this);
}

}  // namespace Zorlo
