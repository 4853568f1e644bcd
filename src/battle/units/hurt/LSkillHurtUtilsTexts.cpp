/*
 * Sends the events from which the displayed battle draws its rising texts. Each text fills
 * arguments taken through the holder and sends them from the unit concerned. A battle without a
 * display returns before that, so the callers need not ask.
 */
#include "battle/flow/events/ObjectEvents.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "battle/units/objects/LFightObject.h"

namespace Zorlo::LSkillHurtUtils {

void PopHurtNum(LHolder& holder, LFightObject& fightObj, int32_t realHpHurtVal, FlyTextType flyType,
                bool /*isSelf*/) {
    if (!holder.NeedUIDisplay())
        return;
    const auto args = BattleEventArgs_ShowFlyText::Take(holder);
    args->m_damage = realHpHurtVal;
    args->m_type = flyType;
    fightObj.SendEvent(ColdEventId::FightObj_ShowFlyText, args);
}

void PopAffectText(LHolder& holder, LFightObject& fightObj) {
    // Immunity has no number to show, so this goes out as a plain hit text with a damage of 0.
    PopHurtNum(holder, fightObj, 0, FlyTextType::NorBSide, false);
}

void PopBuffAffectText(LHolder& holder, LFightObject& fightObject, int32_t buffId, int32_t iconId,
                       FlyTextEffect effectType) {
    if (!holder.NeedUIDisplay())
        return;
    const auto args = BattleEventArgs_AddBuffEffect::Take(holder);
    args->m_buffId = buffId;
    args->m_iconId = iconId;
    args->effectType = effectType;
    fightObject.SendEvent(ColdEventId::FightObj_AddBuffEffect, args);
}

}  // namespace Zorlo::LSkillHurtUtils
