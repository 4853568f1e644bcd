/*
 * Fills and rescales the record of one hit. Init takes both units and the damage type from the
 * skill's row, later setters overwrite the type and the two soldier counts, and CalcuDamagePercent
 * applies the factor once the hit is about to land. The record shares ownership of the units until
 * CutLinks drops them.
 */
#include "battle/units/hurt/LSkillHurtHpInfo.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "config/PBData.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

void LSkillHurtHpInfo::Init(int32_t skillId, int32_t /*level*/, LFightObject* atkObj, LFightObject* hurtObj) {
    m_atkObj = Shared(atkObj);
    m_hurtObj = Shared(hurtObj);
    m_cfgSkill = Config::PBData::SkillDic().TryGetValue(skillId);
    if (m_cfgSkill)
        m_damageType = m_cfgSkill->damagetype();
    else
        m_holder.Logger().LogError("SkillInfo init Error ! SkillId is not Exist ! SkillID:" +
                                   std::to_string(skillId));
}

void LSkillHurtHpInfo::CutLinks() {
    m_atkObj = nullptr;
    m_hurtObj = nullptr;
}

void LSkillHurtHpInfo::SetDamageType(int32_t type) {
    if (type >= 0)
        m_damageType = static_cast<Config::ECDamageType>(type);
}

int32_t LSkillHurtHpInfo::GetHpHurtVal(Config::ECCalcPhaseType hurtType) const {
    return hurtType == Config::PhaseTypePrepare ? m_beforeSheildHurtHp : m_hurtHp;
}

void LSkillHurtHpInfo::SetHpHurtVal(int32_t val, Config::ECCalcPhaseType hurtType) {
    m_hurtHp = val;
    if (hurtType == Config::PhaseTypePrepare)
        m_beforeSheildHurtHp = val;
}

void LSkillHurtHpInfo::SetDamagePercent(int32_t percent) {
    if (percent >= 0)
        m_damagePercent = static_cast<float>(percent) * XDefine::UNIT_ONE_PERCENT;
}

// Scales the count that would land and writes the result over both counts: 7 soldiers at a factor
// of 0.5 become 3 in each. The factor stays set, so a second call would scale the hit again.
void LSkillHurtHpInfo::CalcuDamagePercent() {
    // Plain truncation, without FixToInt's nudge.
    if (m_damagePercent != 1)
        SetHpHurtVal(SaturatingCast<int32_t>(m_damagePercent * static_cast<float>(m_hurtHp)),
                     Config::PhaseTypePrepare);
}

}  // namespace Zorlo
