/*
 * Lands a finished record on the target's army. OnSkillHurtHp checks the two units and builds a
 * LandingHit, whose Land scales the record, passes it through the shields, shows it to the
 * scripts, and only then settles how many soldiers are taken or healed. The order matters, because
 * scripts may change the record or kill a unit, so type, count and life are read after they have
 * run. The army's loss comes before the kill reward, the knock and the effects, which depend on
 * whether the target is still alive.
 */
#include <fmt/core.h>

#include <algorithm>

#include "battle/flow/events/FlyText.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/hurt/CameraShake.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LStateCan.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/Effects.pb.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo::LSkillHurtUtils {

namespace {

/// A filled record on its way into the target's army. It holds all that it touches, since scripts run in the
/// middle of it, and a hero that dies lets go of its army.
class LandingHit {
public:
    LandingHit(LHolder& holder, LFightObject& attacker, LFightObject& target, LSkillHurtHpInfo& record)
        : m_holder(holder),
          m_attacker(Shared(attacker)),
          m_target(Shared(target)),
          m_targetArmy(target.GetArmyObject()),
          m_record(Shared(record)) {}

    void Land(bool playBehitEffect) {
        // Scaling comes before the shields, so that they are asked about the hit at its final
        // percentage.
        m_record->CalcuDamagePercent();
        PassShields();
        TellScripts();
        // A script may have killed either side. The hit then ends here, with its events raised but
        // no soldiers lost, no text and no credit.
        if (m_attacker->IsDeath() || m_target->IsDeath())
            return;

        m_type = m_record->DamageType();
        // Immunity skips Settle altogether, and with it the drain, the credit and the kill event.
        // The text and the army still receive the hit, as 0.
        const int32_t soldiers = IsImmune() ? 0 : Settle(m_record->GetHpHurtVal(Config::PhaseTypeAfter));
        PopHurtNum(m_holder, *m_target, soldiers, FlyText(), false);
        m_targetArmy->DoHurt(soldiers, m_type);

        const Config::CfgSkill* const skill = m_record->GetCfgSkill().get();
        // Asked after DoHurt, which may have killed the target. A kill on the attacker's own side
        // earns nothing and goes on to the branch for shaking soldiers.
        if (m_target->IsDeath() && m_target->GetBattleSide() != m_attacker->GetBattleSide())
            RewardKill();
        else if (skill)
            ShakeSoldiers(*skill);
        // Played for a killed target too, provided that the skill has a row and the caller wants
        // the effect.
        if (skill && playBehitEffect) {
            PlayHitEffect(skill->hiteffect());
            ShakeCameraForSkill(m_holder, *skill, Config::ShakePSkillHit);
        }
    }

private:
    void PassShields() {
        int32_t unshielded = 0;
        m_target->CalShieldSubAttr(*m_attacker, Config::PhaseTypeAfter, *m_record, unshielded);
        // PhaseTypeAfter replaces just the count that will land. If 70 of 100 soldiers get past
        // the shields, the record keeps 100 as the count before them.
        m_record->SetHpHurtVal(unshielded, Config::PhaseTypeAfter);
    }

    /// The attacker does not hear of splash, or its scripts would splash that again.
    void TellScripts() {
        LEventMgr& events = m_holder.EventMgr();
        // The listeners share one record, so what the attacker's scripts change is seen by the
        // target's, then by the battle's, and in the end by Land.
        LRVRun args{m_record};
        if (!m_record->IsCleaveDmg())
            events.OnEvent_AndManualClearArgsAtLater(LEventIdEnum::EVENT_UNIT_ATTACK, m_attacker.get(), args);
        events.OnEvent_AndManualClearArgsAtLater(LEventIdEnum::EVENT_UNIT_BEHURT, m_target.get(), args);
        events.OnEvent_AndManualClearArgsAtLater(LEventIdEnum::EVENT_UNIT_ATTACK, &m_holder.BattleServerMgr(),
                                                 args);
    }

    bool IsImmune() const {
        switch (m_type) {
            case Config::DamageRealDmg: return false;
            case Config::DamageCure: return !m_target->StateCan(LStateCan::STATECAN_CURE);
            case Config::DamageMag: return !m_target->StateCan(LStateCan::STATECAN_BEMAGIC_HURT);
            // Normal and physical hits end up here, and so does a type number that the enumeration
            // lacks.
            default: return !m_target->StateCan(LStateCan::STATECAN_BEPHYISCS_HURT);
        }
    }

    /// The soldiers that the hit really takes or heals, which the attacker is credited with.
    int32_t Settle(int32_t soldiers) {
        // A negative count, which a script can set, is logged and then treated like 0 by the next
        // check: no drain, no credit, no loss.
        if (soldiers < 0) {
            const auto& skill = m_record->GetCfgSkill();
            XLog::LogError(fmt::format("无效计算 SkillId:{} hurtVal:{} dmgType:{}", skill ? skill->id() : 0,
                                       soldiers, Config::ECDamageType_Name(m_type)));
        }
        if (soldiers <= 0)
            return 0;
        // The drain goes by the full count, before it is cut to what the target has left. It is
        // also credited before the hit itself.
        if (m_type == Config::DamageNormalAtk || m_type == Config::DamagePhy)
            Drain(soldiers);
        // A cure brings back no more than the army has hurt: 80 on an army with 50 hurt soldiers
        // heals 50.
        if (m_type == Config::DamageCure)
            soldiers = std::min(soldiers, m_targetArmy->HurtSoldierNum());
        else if (soldiers > m_targetArmy->soldierNum())
            soldiers = Overkill();
        Credit(m_targetArmy.get(), soldiers, m_type);
        return soldiers;
    }

    /// The army is handed a negative cure, and so regains nothing. Recorded battles rely on that.
    void Drain(int32_t soldiers) {
        // A drain attribute of 0.1 and a hit of 200 soldiers give -20. A result that truncates to
        // 0 is not passed on.
        const int32_t drained =
            (-m_attacker->GetCurrAttr(LObjectAttr::ATTR_HERO_DRAIN_LIFE) * soldiers).ToInt();
        if (const std::shared_ptr<LArmyObject> army = m_attacker->GetArmyObject(); army && drained < 0)
            Credit(army.get(), army->DoHurt(drained, Config::DamageCure), Config::DamageCure);
    }

    int32_t Overkill() {
        // Read before the event below, so that scripts which change the army do not alter the
        // count returned. A hit of 500 on 300 living soldiers returns 300, or 299 if the target
        // cannot die at the moment.
        const int32_t living = m_targetArmy->soldierNum();
        if (!m_target->StateCan(LStateCan::STATECAN_DEATH))
            return living - 1;
        // Raised while the army still has its soldiers, since DoHurt runs after Settle has
        // returned.
        m_holder.EventMgr().OnEvent_AndManualClearArgsAtLater(LEventIdEnum::EVENT_SKILL_KILL_HERO,
                                                              &m_holder.BattleServerMgr(), LRVRun{m_record});
        return living;
    }

    void Credit(const LArmyObject* receiver, int32_t soldiers, Config::ECDamageType type) {
        m_holder.Core().KdaMgr().CalcBothHeroDetail(m_attacker->GetArmyObject().get(), receiver,
                                                    m_attacker->GetBattleSide(), soldiers, type);
    }

    FlyTextType FlyText() const {
        // A crit wins over the type, so a critical cure shows the crit text as well.
        if (m_record->IsCrit())
            return FlyTextType::Crit;
        switch (m_type) {
            case Config::DamageNormalAtk:
                return m_attacker->IsBattleSide(LBattleSide::ASide) ? FlyTextType::NorASide
                                                                    : FlyTextType::NorBSide;
            case Config::DamagePhy:
            case Config::DamageMag:
            case Config::DamageRealDmg: return FlyTextType::Skill;
            case Config::DamageCure: return FlyTextType::Cure;
            default: return FlyTextType::NorBSide;
        }
    }

    void RewardKill() {
        m_attacker->AddAnger(Config::CfgBattleSysParamsExtend::KillAngerGet().valueint(), true);
        if (const std::shared_ptr<LArmyObject> army = m_attacker->GetArmyObject())
            army->ResetHeroPosIndex();
        // The held pointer is needed here, because the dead hero no longer leads to its army.
        m_targetArmy->ResetHeroPosIndex();
    }

    void ShakeSoldiers(const Config::CfgSkill& skill) {
        if (skill.has_atksoldier()) {
            const Config::CfgSoldierAffect& affect = skill.atksoldier();
            // The signed distance along z, positive when the attacker has the greater z, from
            // which the army can tell the side of the blow.
            const int32_t attackerAhead = m_attacker->GetPosition().z - m_target->GetPosition().z;
            m_targetArmy->SoldierAffect(affect.affecttype(), affect.speed(), affect.force(), attackerAhead);
        }
        if (skill.hurtoffeffect().affecttype() != Config::AffectNone && !m_target->IsDestroyed())
            KnockByHit(*m_target, *m_attacker, skill.hurtoffeffect());
    }

    void PlayHitEffect(int32_t effectId) {
        const Config::CfgEffect* const row = Config::PBData::EffectDic().TryGetValue(effectId).get();
        // An effect number of 0 or less, or one without a row, passes in silence. Just a failed
        // creation is logged.
        if (effectId <= 0 || !row)
            return;
        if (!m_holder.BattleServerMgr().CreateEffect(nullptr, *m_target, effectId, m_target->GetPosition(),
                                                     row->timeoutms(), m_target->GetBattleSide(),
                                                     m_target.get()))
            m_holder.Logger().LogError("BeHit Effect is Null ! EffectID:" + std::to_string(effectId));
    }

    LHolder& m_holder;
    const std::shared_ptr<LFightObject> m_attacker;
    const std::shared_ptr<LFightObject> m_target;
    const std::shared_ptr<LArmyObject> m_targetArmy;
    const std::shared_ptr<LSkillHurtHpInfo> m_record;
    Config::ECDamageType m_type{};  ///< As the scripts have left it.
};

bool Lives(const LFightObject* unit) { return unit && !unit->IsDeath(); }

}  // namespace

void OnSkillHurtHp(LHolder& holder, LFightObject* atkHeroObj, LFightObject* hurtHeroObj,
                   LSkillHurtHpInfo& hurtHpInfo, int32_t /*skillId*/, bool playBehitEffect) {
    // The target needs an army, as the loss is taken from it. The attacker may be without one, so
    // the code that credits or rewards it has to allow for null.
    if (Lives(atkHeroObj) && Lives(hurtHeroObj) && hurtHeroObj->GetArmyObject())
        LandingHit(holder, *atkHeroObj, *hurtHeroObj, hurtHpInfo).Land(playBehitEffect);
}

}  // namespace Zorlo::LSkillHurtUtils
