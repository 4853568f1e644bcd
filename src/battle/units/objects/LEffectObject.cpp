/*
 * Runs a visual effect from its config row to its removal. Init has to succeed before the first
 * OnRun, since it sets the time limit, which is 0 until then. Each frame either runs the base step
 * or, once the time is up or the owner has died, asks the battlefield to remove the effect.
 */
#include "battle/units/objects/LEffectObject.h"

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "config/PBData.h"
#include "config/proto/Effects.pb.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

namespace {

/// A muzzle flash keeps pace with its owner's attacks.
float AnimSpeed(const Config::CfgEffect& row, const LBaseObject* owner) {
    if (row.effecttype() != Config::EffectGunfire || !owner || !owner->IsFightObject())
        return 1;
    const auto& unit = static_cast<const LFightObject&>(*owner);
    // An interval percent of 0.5, which is attacking twice as often, gives a speed of 2.
    return unit.IsHeroOrMonster() ? 1 / unit.GetAtkIntervalPercent() : 1;
}

}  // namespace

LEffectObject::LEffectObject(LHolder& holder) : LBaseObject(holder) {
    m_objectType = LObjectType::TYPE_EFFECT;
    m_unitType = Config::UtEffect;
}

bool LEffectObject::Init(const LBaseObject& srcObj, int32_t effectId, LBattleSide battleSide,
                         XVector3 effectPos, int32_t timeoutMS, LBaseObject* owner) {
    m_cfgEffect = Config::PBData::EffectDic().TryGetValue(effectId);
    if (!m_cfgEffect) {
        m_holder.Logger().LogError(fmt::format("effectId not found:{}", effectId));
        return false;
    }
    m_cfgUnitId = m_cfgEffect->effectid();
    m_owner = Shared(owner);
    m_speed = AnimSpeed(*m_cfgEffect, owner);
    SetSoloVersion(srcObj.SoloVersion());

    // With an owner, the effect goes under the owner's user id, while its solo version still comes
    // from `srcObj`.
    LBaseObject::Init((owner ? *owner : srcObj).GetUserId(), battleSide, 0);
    InitSceneObject(m_cfgEffect->templatename(), effectPos);
    m_timeOutMS = timeoutMS > 0 ? timeoutMS : m_cfgEffect->timeoutms();
    m_bDead = false;
    return true;
}

void LEffectObject::OnRun(int32_t deltaTimeMS) {
    if (m_bDead)
        return;
    if (GetAddupLivedTimeMS() >= m_timeOutMS || (m_owner && m_owner->IsDeath()))
        DoDeath();
    else
        LBaseObject::OnRun(deltaTimeMS);
}

void LEffectObject::DoDeath() {
    // The flag goes up before the removal, so a call that comes back here meanwhile does nothing.
    if (!std::exchange(m_bDead, true))
        m_holder.BattleServerMgr().RemoveObject(Config::UtEffect, m_objectKey);
}

void LEffectObject::Destroy() {
    // Keeps the effect alive to the end of this method, even if the last outside reference goes
    // meanwhile.
    const ObjectRef pinned = weak_from_this().lock();
    m_owner.reset();
    m_cfgEffect.reset();
    LBaseObject::Destroy();
}

}  // namespace Zorlo
