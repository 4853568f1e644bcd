// A unit's shields, and the pass that takes a hit through them.

#include <algorithm>

#include "battle/flow/events/FlyText.h"
#include "battle/units/buffs/LBuffShield.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/SendViewEvent.h"
#include "battle/units/skills/LBulletObject.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/facades/GameConst.h"
#include "math/MathX.h"
#include "math/XDefine.h"

namespace Zorlo {

using namespace Config;

namespace {

/// Who stands behind a hit: the unit that shot a bullet, and otherwise whatever struck.
const LFightObject& Attacker(LFightObject& atkObj) {
    // A bullet without an owner stands for itself.
    const auto* bullet = atkObj.GetUnitType() == UtBullet ? As<LBulletObject>(&atkObj) : nullptr;
    return bullet && bullet->GetOwner() ? *bullet->GetOwner() : atkObj;
}

// The shield must accept everything about the hit: its side, the attacker's unit type, the hurt
// type, the attack type and the skill's index. One mismatch lets the hit pass this shield by.
bool Covers(const LBuffShield& shield, const LFightObject& unit, LFightObject& atkObj,
            const LSkillHurtHpInfo& hit) {
    const LFightObject& attacker = Attacker(atkObj);
    // A "back" shield too stops what comes from the front. Stored battles were fought that way.
    const bool isOneSided = shield.GetAngleType() == AngleTypeFront || shield.GetAngleType() == AngleTypeBack;
    if (isOneSided && !unit.HasInFront(attacker.GetPosition()))
        return false;
    if (!shield.isContainUnitType(attacker.GetUnitType()) || !shield.isContainSkillHurtType(hit.DamageType()))
        return false;

    // Checked this late, a hit without a skill throws only when it meets a shield that has
    // accepted its side and types.
    const RowPtr<CfgSkill>& skill = hit.GetCfgSkill();
    if (!skill)
        throw NullError("A hit without a skill has met a shield.");
    // The index is asked of atkObj, so of the bullet itself, while the position and unit type
    // above come from its owner.
    return shield.isContainAttackType(static_cast<LSkillAttackType>(skill->atktype())) &&
           shield.isContainSkillIndex(atkObj.GetSkillIndexById(skill->id()));
}

// Takes the percentage off the hurt: 30 percent off 200 leaves 200 * 0.7 = 140.
int32_t LessPercent(int32_t hurt, int32_t percent) {
    const float share = static_cast<float>(percent) * -XDefine::UNIT_ONE_PERCENT + 1.0f;
    return MathX::FixToInt(share * static_cast<float>(hurt));
}

}  // namespace

void LFightObject::AddShield(LBuffShield& shield) {
    m_buffShieldList.push_back(Shared(shield));
    // The order decides which shield meets a hit first in CalShieldSubAttr. The sort is stable, so
    // shields of equal order stay in the order in which they were added.
    StableSort(m_buffShieldList,
               [](const auto& left, const auto& right) { return left->GetOrder() < right->GetOrder(); });
    if (GameConst::Current().GmTest)
        ShowBuffShieldVal();
}

void LFightObject::RemoveShield(LBuffShield& shield) {
    if (const auto found = std::ranges::find(m_buffShieldList, Shared(shield));
        found != m_buffShieldList.end())
        m_buffShieldList.erase(found);
    if (GameConst::Current().GmTest)
        ShowBuffShieldVal();
}

// Shows the sum of the value shields, counting no more shields of one buff than its overlap count
// allows. With a limit of 2, a third shield of the same buff adds nothing.
void LFightObject::ShowBuffShieldVal() {
    if (m_buffShieldList.empty())
        return;
    XMap<int32_t, int32_t> countByBuffId;
    int32_t total = 0;
    for (const std::shared_ptr<LBuffShield>& shield : m_buffShieldList) {
        int32_t& counted = countByBuffId.GetOrAdd(shield->GetBuffId());
        if (counted >= shield->GetOverlapCnt())
            continue;
        ++counted;
        // Percent and full shields have no amount to add, yet they use up their buff's count.
        if (shield->GetCalcReduceType() == ReduceTypeValue)
            total += shield->GetVal();
    }
    SendPlainViewEvent(*this, ColdEventId::FightObj_ShowShield, total);
}

// Every phase starts from the value before all shields.
bool LFightObject::CalShieldSubAttr(LFightObject& atkObj, ECCalcPhaseType phase, LSkillHurtHpInfo& hurtHpInfo,
                                    int32_t& needHurtVal) {
    needHurtVal = hurtHpInfo.GetHpHurtVal(PhaseTypePrepare);
    // Walking by index and holding a pointer of its own keep the pass from touching a dead
    // iterator or shield if the list changes while a shield is at work.
    for (size_t i = 0; i < m_buffShieldList.size(); ++i) {
        const std::shared_ptr<LBuffShield> shield = m_buffShieldList[i];
        if (shield->GetCalcPhaseType() != phase || !Covers(*shield, *this, atkObj, hurtHpInfo))
            continue;

        const ECCalcReduceType reduction = shield->GetCalcReduceType();
        if (reduction == ReduceTypePercent) {
            // Reductions build on each other in list order: a hit of 200 that meets two shields of
            // 50 percent goes to 100 and then to 50.
            needHurtVal = LessPercent(needHurtVal, shield->GetVal());
        } else if (reduction == ReduceTypeValue || reduction == ReduceTypeFull) {
            needHurtVal = reduction == ReduceTypeFull ? 0 : shield->SubVal(needHurtVal);
            LSkillHurtUtils::PopHurtNum(m_holder, *this, 0, FlyTextType::Block, false);
        }
        // Nothing is left to stop, so later shields are spared. The result is true only if a full
        // shield brought the hurt to 0. A value or percent shield that does so gives false, with
        // needHurtVal at 0.
        if (needHurtVal == 0)
            return reduction == ReduceTypeFull;
    }
    return false;
}

}  // namespace Zorlo
