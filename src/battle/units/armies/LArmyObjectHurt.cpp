// How an army loses soldiers and gets them back.
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/objects/LStateCan.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/Decimals.h"
#include "config/proto/Units.pb.h"
#include "math/MathX.h"
#include "script/events/LEventMgr.h"

namespace Zorlo {

namespace Params = Config::CfgBattleSysParamsExtend;

void LArmyObject::SetSoldierInitNum(int32_t value) {
    // The cap must be raised first: SetSoldierNum limits the count to it, and against a cap still
    // at 0 a new army would be destroyed at once.
    m_soldierInitNum = value;
    SetSoldierNum(value);
}

void LArmyObject::SetSoldierNum(int32_t value) {
    if (IsDestroyed())
        return;
    const int32_t count = std::max(0, std::min(value, m_soldierInitNum));
    // Compared before the count is overwritten, as the difference is the loss. From here on a loss
    // needs a hero, or AddAngerForLoss throws.
    if (count < m_soldierNum)
        AddAngerForLoss(m_soldierNum - count);
    m_soldierNum = count;
    // Needs the new count, which CalcuModelNum reads. An army outside a group keeps its models.
    if (m_armyGroup)
        KeepModels(CalcuModelNum());
    if (count == 0)
        Destroy();
}

void LArmyObject::AddAngerForLoss(int32_t lost) {
    const Config::RowPtr<Config::CfgUnit> cfgHero = GetHeroCfgUnit();
    if (!cfgHero)
        throw NullError("The army " + ToString() + " has no hero row.");
    // Losing 100 of 1000 soldiers at a row value of 2 gives 0.2, which is 200 anger if the maximum
    // is 1000.
    const Fix64 fullAngers = Config::ToFix64(cfgHero->hangerreply()) * lost / m_soldierInitNum;
    Hero().AddAnger(fullAngers * Params::MaxAngerValue().valueint(), true);
}

int32_t LArmyObject::DoHurt(int32_t hurtValue, Config::ECDamageType dmgType) {
    // The loss can destroy the army, and its dying hero lets go of it, yet the statistics and the
    // HUD still use it below.
    const std::shared_ptr<LArmyObject> pin = Shared(*this);
    int32_t changed = 0;
    if (dmgType >= Config::DamageNormalAtk && dmgType <= Config::DamageRealDmg)
        changed = TakeHurt(hurtValue);
    else if (dmgType == Config::DamageCure)
        changed = Cure(hurtValue);

    if (changed != 0) {
        m_holder.Core().KdaMgr().UpdateArmyHurtNum(this);
        UpdateHud(true);
    }
    return changed;
}

int32_t LArmyObject::TakeHurt(int32_t hurtValue) {
    const std::shared_ptr<LHeroObject> hero = Shared(Hero());
    hero->OnBeHpHurt(0);
    if (hurtValue <= 0)
        return 0;

    // Taken before the loss, so the blow is judged by the share that was living when it fell.
    const float woundRatio = WoundRatio();
    int32_t lost = hurtValue;
    // A hit of 500 on 300 soldiers costs all 300 if the hero can die now, or else 299, which
    // leaves one.
    if (lost >= m_soldierNum) {
        if (hero->StateCan(LStateCan::STATECAN_DEATH)) {
            lost = m_soldierNum;
            const float deadRate = Config::PBData::Value(Params::DeadHurtRate().valuefloat());
            m_hurtSoldierNum -= MathX::FixToInt(deadRate * static_cast<float>(m_soldierInitNum));
            m_holder.EventMgr().OnEvent(LEventIdEnum::EVENT_UNIT_FINALATTACK, hero.get());
        } else {
            lost = m_soldierNum - 1;
        }
    }
    // Must precede SetSoldierNum, which may destroy the army and report it to the statistics; the
    // wounded have to be counted by then.
    m_hurtSoldierNum += MathX::FixToInt(woundRatio * static_cast<float>(lost));
    SetSoldierNum(m_soldierNum - lost);
    return lost;
}

/// The share of a loss that is only wounded. It falls as the army thins and as the battle goes on.
float LArmyObject::WoundRatio() const {
    const LHeroObject& hero = Hero();
    const auto livedSeconds =
        SaturatingCast<int32_t>(static_cast<float>(hero.GetAddupLivedTimeMS()) * 0.001f);
    const float decay = Config::PBData::Value(Params::HurtSoldierB().valuefloat());
    // With half the soldiers living, a decay of 0.01 and 20 seconds, the fall is 0.1. A full army
    // has no fall, however long it has lived.
    const float fall = (1 - LivingShare()) * decay * static_cast<float>(livedSeconds);
    const float ratio = hero.GetCurrAttr(LObjectAttr::ATTR_HERO_INJURT_COE).ToFloat() - fall;
    return ratio > 0 ? std::min(ratio, 1.0f) : 0;
}

int32_t LArmyObject::Cure(int32_t num) {
    if (num < 0)
        return 0;
    const int32_t cured = std::min(m_hurtSoldierNum, num);
    // The count stops at the initial number, but all the cured leave the wounded: 950 of 1000 with
    // 80 cured becomes 1000, and 80 is returned.
    SetSoldierNum(m_soldierNum + cured);
    m_hurtSoldierNum -= cured;
    return cured;
}

}  // namespace Zorlo
