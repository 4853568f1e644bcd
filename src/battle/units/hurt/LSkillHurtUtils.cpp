/*
 * Works out how many soldiers a skill hit takes or heals. SkillHurtHp walks the targets and calls
 * DoSingleHurtHpEX on them in turn, which makes a record, lets CalcuDodge settle the dodge or the
 * buffs, has CalcuDamage turn damage points into soldiers, and hands the record to OnSkillHurtHp
 * to land. The dodge is drawn from the battle's shared random source, so adding, dropping or
 * moving a draw shifts the later ones. WillDeathBySkillHurtHp stands apart: it estimates on a
 * record of its own and lands nothing.
 */
#include "battle/units/hurt/LSkillHurtUtils.h"

#include <fmt/core.h>

#include <algorithm>

#include "battle/flow/events/FlyText.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/buffs/LBuff.h"
#include "battle/units/hurt/LCalcuFormulaUtils.h"
#include "battle/units/hurt/LSkillHurtBatchInfo.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/objects/LStateCan.h"
#include "battle/units/skills/LBulletObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "config/Decimals.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo::LSkillHurtUtils {

namespace {

namespace Formulas = LCalcuFormulaUtils;
using A = LObjectAttr;

constexpr float kPercent = XDefine::UNIT_ONE_PERCENT;
/// A foreseen hit of this much counts as lethal, whatever the target has left.
constexpr int32_t kLethalHurt = 100000;

/// A bullet strikes in the name of its owner, as long as that one lives.
std::shared_ptr<LFightObject> AttackerBehind(LFightObject& source) {
    if (const LBulletObject* const bullet = As<LBulletObject>(&source)) {
        if (const auto& owner = bullet->GetOwner(); owner && !owner->IsDeath())
            return owner;
    }
    // A bullet whose owner is gone or dead stands for itself. SkillHurtHp then ends its loop
    // unless that source counts as a hero.
    return Shared(source);
}

bool CanDodge(const LFightObject& target, const LFightSkill& skill) {
    // The type comes from the skill's row, not from the record, so a damage type passed to
    // SkillHurtHp has no say in whether the hit can be dodged.
    const Config::ECDamageType type = skill.GetCfgSkill()->damagetype();
    return type != Config::DamageMag && type != Config::DamageRealDmg && type != Config::DamageCure &&
           target.StateCan(LStateCan::STATECAN_DODGE);
}

/// The draw starts at 0, so even a rate of 0 dodges once in a hundred.
bool DrawDodge(LHolder& holder, const LFightObject& attacker, const LFightObject& target) {
    const Fix64 rate = Formulas::CalcuArmyDodgeRate(holder, attacker, target);
    // The rate is a fraction: 0.25 becomes 25, and the draws from 0 to 25 dodge. The comparison
    // includes the rate itself.
    return Fix64(holder.Core().Random().Range(0, XDefine::BATTLE_DODGE_MAX)) <= rate * Fix64::Hundred;
}

Fix64 RawDamage(LHolder& holder, LSkillHurtHpInfo& hit, const LArmyObject& attacker,
                const LArmyObject& target, const LFightSkill& skill) {
    // Goes by the record's type, which CalcuDamage must have set before. A script or caller can
    // pass a number with no case here, and such a hit is logged and counts as 0.
    switch (hit.DamageType()) {
        case Config::DamageNormalAtk:
            return Formulas::CalcuNormalAttackDamage(holder, hit, &attacker, &target);
        case Config::DamagePhy: return Formulas::CalcuPhySkillDamage(holder, hit, &attacker, target, skill);
        case Config::DamageMag: return Formulas::CalcuMagSkillDamage(holder, hit, &attacker, &target, skill);
        case Config::DamageRealDmg:
            return Formulas::CalcuRealDmgSkillValue(holder, hit, &attacker, &target, skill);
        case Config::DamageCure: return Formulas::CalcuHealSkillValue(holder, hit, &attacker, &target, skill);
        default:
            holder.Logger().LogError(
                fmt::format("Skill DamageType is Error !!!  Skill ID;{}", skill.GetSkillId()));
            return 0;
    }
}

/// Without leadership the quotient is infinite, so any damage at all saturates.
int32_t SoldiersLost(LHolder& holder, const LArmyObject& target, int32_t damage) {
    // Damage is in points of leadership, and the army's starting strength says how many soldiers a
    // point is worth. With 1000 starting soldiers and a leadership of 5000 a point is 0.2
    // soldiers, so 250 damage costs 50. Losses during the battle do not change the ratio.
    const int32_t leadership =
        MathX::FixToInt(static_cast<float>(Formulas::CalcuArmyLeadership(holder, &target).ToInt()));
    const float soldiersPerPoint =
        static_cast<float>(target.soldierInitNum()) / static_cast<float>(leadership);
    return MathX::FixToInt(soldiersPerPoint * static_cast<float>(damage));
}

float WholeAttr(const LFightObject& unit, int32_t id) {
    return static_cast<float>(unit.GetCurrAttr(id).ToInt());
}

// The bonus in percentage points: what the attacker's hero adds to the damage dealt plus what the
// target's hero adds to the damage received, so 20 and -5 give 15. Normal and physical hits share
// a pair of attributes. Real damage gets no bonus, nor does a hit where either army has no hero.
float BonusPercent(Config::ECDamageType type, const LArmyObject& attacker, const LArmyObject& target) {
    if (!attacker.HeroObj() || !target.HeroObj())
        return 0;
    const auto sum = [&](int32_t dealt, int32_t received) {
        return WholeAttr(*target.HeroObj(), received) + WholeAttr(*attacker.HeroObj(), dealt);
    };
    switch (type) {
        case Config::DamageNormalAtk:
        case Config::DamagePhy: return sum(A::ATTR_HERO_PHY_DMG_ADD, A::ATTR_HURT_PHY_DMG_ADD);
        case Config::DamageMag: return sum(A::ATTR_HERO_MAG_DMG_ADD, A::ATTR_HURT_MAG_DMG_ADD);
        case Config::DamageCure: return sum(A::ATTR_HERO_CURE_ADD, A::ATTR_HURT_CURE_ADD);
        default: return 0;
    }
}

bool Stands(const LArmyObject* army) { return army && !army->IsDestroyed(); }

}  // namespace

std::shared_ptr<LSkillHurtBatchInfo> SkillHurtHp(LHolder& holder, LFightObject& srcObj, Targets targetObjList,
                                                 int32_t skillID, int32_t damageType, int32_t percent) {
    if (targetObjList.empty() || srcObj.IsDeath())
        return nullptr;
    // Keeps the source alive to the end of the call, since the scripts that run during a hit may
    // remove it from the battle.
    const std::shared_ptr<LFightObject> source = Shared(srcObj);
    const std::shared_ptr<LFightSkill> skill = source->GetFightSkillById(skillID);
    if (!skill) {
        holder.Logger().LogError(
            fmt::format("SkillHurtHp failed,fightSkill is null,skillId:{} {}", skillID, source->ToString()));
        return nullptr;
    }
    if (source->GetUnitType() != Config::UtHero && source->GetUnitType() != Config::UtBullet)
        return nullptr;

    auto batch = holder.ScriptPool().Make<LSkillHurtBatchInfo>(targetObjList.size(), holder.ScriptPool());
    for (size_t index = 0; index < targetObjList.size(); ++index) {
        // A plain pointer is enough here, because the list was taken by value and owns its units
        // throughout the loop.
        LFightObject* const target = targetObjList[index].get();
        // Asked again for each target, since an earlier hit may have killed the bullet's owner.
        const std::shared_ptr<LFightObject> attacker = AttackerBehind(*source);
        if (!target || !target->IsHero() || !attacker->IsHero())
            return nullptr;
        (*batch)[index] =
            DoSingleHurtHpEX(holder, *attacker, *target, skillID, 0, damageType, *skill, percent);
    }
    return batch;
}

std::shared_ptr<LSkillHurtHpInfo> DoSingleHurtHpEX(LHolder& holder, LFightObject& srcObj,
                                                   LFightObject& targetObj, int32_t skillId,
                                                   int32_t skilllevel, int32_t damageType,
                                                   const LFightSkill& fightSkill, int32_t percent) {
    // The record keeps both units readable, whoever dies.
    auto hit = holder.Make<LSkillHurtHpInfo>(holder);
    hit->Init(skillId, skilllevel, &srcObj, &targetObj);
    CalcuDodge(holder, *hit, srcObj, targetObj, fightSkill);
    // A dodged record goes back with both counts still 0. It skips the damage and the landing, so
    // no hurt event is raised for it.
    if (hit->IsDodge())
        return hit;
    // The armies are fetched after CalcuDodge, whose buffs and scripts may have killed a unit. A
    // hero that dies lets go of its army, and CalcuDamage accepts the null that this leaves.
    CalcuDamage(holder, srcObj.GetArmyObject().get(), targetObj.GetArmyObject().get(), *hit, fightSkill,
                damageType, percent);
    OnSkillHurtHp(holder, &srcObj, &targetObj, *hit, 0, true);
    // Read after the landing, so that a mark set by the scripts of that landing still counts.
    if (hit->IsFinalAttack())
        OnTargetKilled(holder, srcObj, targetObj);
    return hit;
}

void CalcuDodge(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, LFightObject& atkObj, LFightObject& hurtObj,
                const LFightSkill& fightSkill) {
    // CanDodge comes first, so a hit that cannot be dodged uses up no random number. Swapping the
    // two would shift the draws that follow.
    hurtHpInfo.SetIsDodge(CanDodge(hurtObj, fightSkill) && DrawDodge(holder, atkObj, hurtObj));
    if (!hurtHpInfo.IsDodge())
        return TryApplySkillBuffOnHurt(holder, hurtHpInfo, atkObj, hurtObj, fightSkill);
    PopHurtNum(holder, hurtObj, 0, FlyTextType::Dodge, false);
    holder.EventMgr().OnEvent_AndManualClearArgsAtLater(LEventIdEnum::EVENT_UNIT_DODGE, &hurtObj,
                                                        LRVRun{Shared(hurtHpInfo)});
}

void TryApplySkillBuffOnHurt(LHolder& holder, LSkillHurtHpInfo& /*hurtHpInfo*/, LFightObject& srcObj,
                             LFightObject& targetObj, const LFightSkill& fightSkill) {
    LBuff::ApplySkillBuffByTargetRule(holder, srcObj, &targetObj, Config::BtSkillHurt,
                                      fightSkill.GetSkillId(), fightSkill.GetSkillLevel());
}

void CalcuDamage(LHolder& holder, const LArmyObject* atkObj, const LArmyObject* hurtedObj,
                 LSkillHurtHpInfo& hurtHpInfo, const LFightSkill& fightSkill, int32_t damageType,
                 int32_t percent) {
    // The percentage is merely stored here. Landing applies it through CalcuDamagePercent, so the
    // counts set below are those of the whole hit.
    hurtHpInfo.SetDamagePercent(percent);
    hurtHpInfo.SetDamageType(damageType < 0 ? fightSkill.GetCfgSkill()->damagetype() : damageType);
    // A unit without an army, or with a destroyed one, leaves a hit of 0 instead of reaching the
    // formulas, which are given both armies by reference or address.
    if (!Stands(atkObj) || !Stands(hurtedObj))
        return hurtHpInfo.SetHpHurtVal(0, Config::PhaseTypePrepare);

    const Config::ECDamageType type = hurtHpInfo.DamageType();
    const int32_t damage = RawDamage(holder, hurtHpInfo, *atkObj, *hurtedObj, fightSkill).ToInt();
    // A cure is turned into soldiers by the attacker's army, other damage by the strength and
    // leadership of the target's.
    const int32_t soldiers = type == Config::DamageCure
                                 ? Formulas::CalcuCureSkillDmgSoldierNum(holder, atkObj, damage)
                                 : SoldiersLost(holder, *hurtedObj, damage);
    // With 200 soldiers and a bonus of 15 the hit grows by 30 to 230. A bonus of -150 would give
    // -100, which the clamp below raises to 0, so a bonus cannot turn damage into a gain.
    const float bonusRate = BonusPercent(type, *atkObj, *hurtedObj) * kPercent;
    const int32_t bonus = MathX::FixToInt(bonusRate * static_cast<float>(soldiers));
    // Widened, so that a bonus cannot wrap a saturated hit round to nothing.
    const int64_t total =
        std::clamp<int64_t>(int64_t{soldiers} + bonus, 0, std::numeric_limits<int32_t>::max());
    hurtHpInfo.SetHpHurtVal(static_cast<int32_t>(total), Config::PhaseTypePrepare);
}

void OnTargetKilled(LHolder& holder, LFightObject& srcObj, LFightObject& targetObj) {
    holder.EventMgr().OnEvent_AndManualClearArgsAtLater(LEventIdEnum::EVENT_UNIT_BEKILLED, &targetObj,
                                                        LRVRun{Shared(srcObj)});
}

bool WillDeathBySkillHurtHp(LFightObject* srcObj, LFightObject& hurtedObj, int32_t skillID, int32_t skillLv,
                            int32_t index) {
    LSkillHurtHpInfo hit(hurtedObj.holder());
    hit.Init(skillID, skillLv, srcObj, &hurtedObj);
    // Without a row there is no value to estimate from, and the answer is that the target
    // survives.
    if (!hit.GetCfgSkill())
        return false;
    int32_t unshielded = 0;
    if (srcObj && hurtedObj.CalShieldSubAttr(*srcObj, Config::PhaseTypePrepare, hit, unshielded))
        return false;
    _CalcuHurtHp(srcObj, hurtedObj, hit, index);
    // The estimate is held against a fixed bar, not against the target's soldiers: 99999 is not
    // lethal even if few are left.
    return hit.GetBeforeSheildHpVal() >= kLethalHurt;
}

void _CalcuHurtHp(const LFightObject* /*fromObj*/, const LFightObject& targetObj,
                  LSkillHurtHpInfo& hurtHpInfo, int32_t /*index*/) {
    const Config::CfgSkill* const row = hurtHpInfo.GetCfgSkill().get();
    // A general attack, like a missing row, has a base of 0, so that just the flat points below
    // can add to the estimate.
    const bool hasValue = row && row->skilltype() != Config::SkillGeneralAtk;
    const int32_t base = hasValue ? Config::ToFix64(row->hurtvalue()).ToInt() : 0;
    const float scaled =
        static_cast<float>(base) * (WholeAttr(targetObj, A::ATTR_BEHURT_DEEP_PERCENT) * kPercent + 1);
    // Flat relief cannot turn the hit into a gain.
    const int32_t mostRelief = std::max(SaturatingCast<int32_t>(scaled), 0);
    // Negative points are relief, limited to the scaled value. A base of 1000 with 20 percent is
    // 1200, and points of -1500 are cut to -1200, which leaves 0. Positive points are added in
    // full.
    const int32_t points = std::max(targetObj.GetCurrAttr(A::ATTR_BEHURT_DEEP_POINT).ToInt(), -mostRelief);
    hurtHpInfo.SetHpHurtVal(MathX::FixToInt(scaled + static_cast<float>(points)), Config::PhaseTypePrepare);
}

}  // namespace Zorlo::LSkillHurtUtils
