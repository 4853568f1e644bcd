/// The hits that skill, buff and bullet scripts land, and the knocks that throw units away. Each hit runs the
/// hurt events' scripts, which may kill either side or change the list it came from.
#include <fmt/core.h>

#include "battle/flow/events/GameEvent_PlayCommonEffect.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/buffs/LBuff.h"
#include "battle/units/hurt/LCalcuFormulaUtils.h"
#include "battle/units/hurt/LSkillHurtBatchInfo.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldSkill.h"
#include "script/values/XTable.h"

namespace Zorlo::LScriptHldSkill {

namespace {

/// A hit made up by a script counts as one of the skill's first level.
constexpr int32_t kScriptHitLevel = 1;
/// What SkillHurtHpConstantValue and SkillHurtHpPercent take when the script gives no damage type.
constexpr int32_t kNoDamageType = 0;

constexpr std::string_view kNoTargets = "Handle_SkillHurtHp failed, targetObj not exist ";

/// The units of the list that the owner may hit, in its order, in the holder's pool.
template <class MayHit>
LSkillHurtUtils::Targets Hittable(LHolder& holder, const XTable<LFightObject>& list, MayHit mayHit) {
    LSkillHurtUtils::Targets targets{LSkillHurtUtils::Targets::allocator_type(holder.ScriptPool())};
    targets.reserve(list.GetAll().size());
    for (const std::shared_ptr<LFightObject>& unit : list.GetAll()) {
        if (unit && mayHit(*unit))
            targets.push_back(unit);
    }
    return targets;
}

/// The view clears the muzzle flash of the owner's cast, which hits nobody.
void ClearGunfire(LFightObject& owner) {
    if (!owner.holder().NeedUIDisplay())
        return;
    const auto effects = std::make_shared<GameEvent_PlayCommonEffect>();
    effects->m_argList.push_back({.m_effectType = Config::EffectGunfire, .m_bClear = true});
    owner.SendEvent(effects->eventId(), effects);
}

/// A hit of that many soldiers, which bypasses the damage formulas but not the shields and events.
void LandFixedHit(LHolder& holder, LFightObject* attacker, LFightObject& target, int32_t skillId,
                  int32_t number, int32_t type, bool cleave, bool playBehitEffect) {
    const auto hit = holder.Make<LSkillHurtHpInfo>(holder);
    hit->Init(skillId, kScriptHitLevel, attacker, &target);
    hit->SetHpHurtVal(number, Config::PhaseTypePrepare);
    hit->SetDamageType(type);
    hit->SetIsCleaveDmg(cleave);
    LSkillHurtUtils::OnSkillHurtHp(holder, attacker, &target, *hit, skillId, playBehitEffect);
}

}  // namespace

void Handle_SkillHurtHp(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        int32_t argsLength, LRVSpan args) {
    const UnitsRef targetSelector = args[0].GetValue<XTable<LFightObject>>();
    const int32_t skillId = args[1].GetInt();
    if (!targetSelector)
        return rc.Error(script, "", handleObj, lco, kNoTargets);
    const int32_t damageType = argsLength > 2 ? args[2].GetInt() : LSkillHurtUtils::kAsConfigured;
    const int32_t percent = argsLength > 3 ? args[3].GetInt() : LSkillHurtUtils::kAsConfigured;
    Handle_SkillHurtHp_Real(script, handleObj, lco, rc, targetSelector, skillId, damageType, percent);
}

void Handle_SkillHurtHp_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const UnitsRef& targetSelector, int32_t skillId,
                             int32_t damageType, int32_t percent) {
    if (!targetSelector)
        return rc.Error(script, "", handleObj, lco, kNoTargets);
    // Each target is asked with its own skill of that id, which the hit does not use.
    const LBaseObject* const fromObj = As<LBaseObject>(handleObj);
    LSkillHurtUtils::Targets targets =
        Hittable(script.holder(), *targetSelector, [&](const LFightObject& unit) {
            return !unit.IsDeath() && unit.CanBeAttack(fromObj, unit.GetFightSkillById(skillId).get());
        });
    LFightObject& owner = OwnerAs<LFightObject>(handleObj, kNoFightOwner);
    const std::shared_ptr<LFightSkill> skill = owner.GetFightSkillById(skillId);

    if (!skill || !targets.empty() || skill->GetCfgSkill()->autointerrupt() == 0) {
        LSkillHurtUtils::SkillHurtHp(script.holder(), owner, std::move(targets), skillId, damageType,
                                     percent);
        return rc.Finish();
    }
    // A skill that interrupts itself has nothing left to do once nobody is in its way.
    script.Release();
    rc.ExeState = LScriptExecRc::EXECUTE_RESULT_EXIT;
    ClearGunfire(owner);
}

void Handle_SkillHurtHpConstantValue_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*,
                                          LScriptExecResult& rc, const UnitRef& targetObj, int32_t skillId,
                                          int32_t number, int32_t type, bool bCleave) {
    // Without a fight object to hit from, the hit lands nowhere.
    if (targetObj) {
        LandFixedHit(script.holder(), As<LFightObject>(handleObj), *targetObj, skillId, number, type, bCleave,
                     true);
    }
    rc.Finish();
}

void Handle_BuffHurtHpConstantValue(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                    LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    const BuffRef buff = As<LBuff>(args[0].GetObject());
    const UnitRef targetObj = args[1].GetValue<LFightObject>();
    const int32_t skillId = args[2].GetInt();
    const int32_t number = args[3].GetInt();
    const int32_t type = argsLength > 4 ? args[4].GetInt() : kNoDamageType;
    Handle_BuffHurtHpConstantValue_Real(script, handleObj, lco, rc, buff, targetObj, skillId, number, type);
}

void Handle_BuffHurtHpConstantValue_Real(ILScript& script, LScriptObject*, ILScriptLco*,
                                         LScriptExecResult& rc, const BuffRef& buff, const UnitRef& targetObj,
                                         int32_t skillId, int32_t number, int32_t type) {
    const std::shared_ptr<LFightObject>& trigger = Present(buff, "A buff's hit needs the buff.").GetTrigger();
    if (targetObj && trigger)
        LandFixedHit(script.holder(), trigger.get(), *targetObj, skillId, number, type, false, false);
    rc.Finish();
}

void Handle_SkillHurtHpPercent_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                    LScriptExecResult& rc, const UnitsRef& targetSelector, int32_t skillId,
                                    int32_t type) {
    const std::shared_ptr<LFightObject> attacker = Shared(As<LFightObject>(handleObj));
    if (!HasUnits(targetSelector) || !attacker)
        return rc.Finish();
    const std::shared_ptr<LFightSkill> skill = attacker->GetSkillById(skillId);
    if (!skill) {
        return rc.Error(
            script, "", handleObj, lco,
            fmt::format("Handle_SkillHurtHpPercent_Real failed, skillId is not exist ! skillId:{}", skillId));
    }
    // So a normal attack cannot be asked for by its own number.
    if (type == kNoDamageType)
        type = skill->GetCfgSkill()->damagetype();

    LHolder& holder = script.holder();
    // The hits' scripts may change the list.
    const XTable<LFightObject>::List units = UnitsCopy(*targetSelector);
    for (const std::shared_ptr<LFightObject>& unit : units) {
        if (!unit || unit->IsDeath())
            continue;
        const std::shared_ptr<LArmyObject>& army = unit->GetArmyObject();
        if (!army)
            throw NullError("A share of the soldiers was asked of a unit without an army.");
        const int32_t soldiers =
            LCalcuFormulaUtils::CalcuSkillPercentDmgValue(holder, *army, skill.get()).ToInt();
        LandFixedHit(holder, attacker.get(), *unit, skillId, soldiers, type, false, false);
    }
    rc.Finish();
}

void Handle_SkillHurtOff_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                              const UnitsRef& targetSelector, LDirectionType dirType, LSpeedType movePattern,
                              int32_t speed, int32_t maxTime) {
    if (!targetSelector) {
        script.holder().Logger().LogError("Handle_SkillHurtOff_Real failed, targetSelector not exists");
        return rc.Finish();
    }
    // Unlike a hit, a knock asks no skill, and leaves the dead to SkillHurtOff.
    const LBaseObject* const fromObj = As<LBaseObject>(handleObj);
    LSkillHurtUtils::Targets targets =
        Hittable(script.holder(), *targetSelector,
                 [&](const LFightObject& unit) { return unit.CanBeAttack(fromObj); });
    rc.Finish(LSkillHurtUtils::SkillHurtOff(script.holder(), As<LFightObject>(handleObj), std::move(targets),
                                            dirType, movePattern, speed, maxTime));
}

}  // namespace Zorlo::LScriptHldSkill
