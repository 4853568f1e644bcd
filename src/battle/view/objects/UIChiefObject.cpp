#include "battle/view/objects/UIChiefObject.h"

#include "battle/flow/records/StageInfo.h"
#include "battle/view/field/UIHolder.h"

namespace Zorlo {

void UIChiefObject::PlayBehurtEffect(const std::string& hurtEffectName) {
    UIHeroObject::PlayBehurtEffect(hurtEffectName);
    // The interface flashes the screen only for the player's own chief.
    if (m_battleSide == m_holder.StageInfo().GetRoleSide())
        m_holder.SendEvent(ColdEventId::ShowBeAttackEffect, nullptr);
}

}  // namespace Zorlo
