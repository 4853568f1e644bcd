// What shows a group's buffs. The effect object is the logic's own, and takes a key in every battle; the text
// and the tint are only for the view.

#include <algorithm>

#include "battle/flow/events/FlyText.h"
#include "battle/flow/events/ObjectEvents.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/buffs/LBuffGroup.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/SendViewEvent.h"
#include "config/PBData.h"
#include "config/proto/Buffs.pb.h"
#include "config/proto/Effects.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/MathX.h"

namespace Zorlo {

using namespace Config;

namespace {

// A bekind of 0 is what IsDebuff tests as well, so the text and the group's own answer agree.
FlyTextEffect TextEffectOf(const CfgBattleBuff& row) {
    switch (row.bufftype()) {
        case AffSubState: return FlyTextEffect::SubState;
        case AffAttr: return row.bekind() == 0 ? FlyTextEffect::Unhelpful : FlyTextEffect::Helpful;
        default: return FlyTextEffect::None;
    }
}

}  // namespace

// The group shows one effect for all its buffs, lasting as long as the longest of them: with 500,
// 2000 and 1200 ms left, it gets 2000. Once the effect object exists, a further buff only moves
// its end time, and the text and tint are not sent again.
void LBuffGroup::RefreshBuffEffect() {
    int32_t remainingMS = 0;
    m_buffList.ReadJoined([&](const LBuff& buff) {
        if (buff.IsRunning())
            remainingMS = std::max(remainingMS, buff.GetRemainingTime());
    });

    if (remainingMS == 0)
        HideEffect();
    else if (m_effectObj)
        m_effectObj->UpdateEndTimeMS(remainingMS);
    else
        ShowEffect(remainingMS);
}

void LBuffGroup::ShowEffect(int32_t remainingMS) {
    const CfgBattleBuff& row = GetCfgBattleBuff();
    if (const int32_t effectId = PickEffectId(); effectId > 0) {
        // Only a buff that ends by time gives its effect a timeout at creation. Under other rules
        // 0 is passed, and HideEffect removes the object when no running buff has time left.
        const int32_t timeoutMS = row.removerule() == RemoveTimeout ? remainingMS : 0;
        if (const RowPtr<CfgEffect> effect = PBData::EffectDic().TryGetValue(effectId))
            m_effectObj = CreateEffectObject(effect->effectid(), effect->position(), timeoutMS);
        else
            m_holder.Logger().LogError(
                fmt::format("buffgroup try to create effect ,but effect {} not in config", effectId));
    }

    // This return has to stay below the creation of the effect. Leaving earlier would save a key
    // in battles without a display, and later keys would differ from those of a battle with one.
    if (!m_holder.NeedUIDisplay())
        return;
    LSkillHurtUtils::PopBuffAffectText(m_holder, Owner(), m_buffId, row.iconid(), TextEffectOf(row));
    ShowTint(false);
}

void LBuffGroup::HideEffect() {
    // The member is emptied before the removal, so a call that comes back into the group meanwhile
    // finds no effect to remove twice.
    if (const auto effect = std::exchange(m_effectObj, nullptr))
        m_holder.BattleServerMgr().RemoveObject(UtEffect, effect->GetObjectKey());

    // The event and the tint's removal go out even without an effect object, because ShowEffect
    // can send text and tint when the row names no effect.
    SendViewEvent<BattleEventArgs_RemoveBuffEffect>(Owner(), ColdEventId::FightObj_RemoveBuffEffect,
                                                    [&](auto& args) {
                                                        args.m_buffId = m_buffId;
                                                        args.m_iconId = GetCfgBattleBuff().iconid();
                                                    });
    ShowTint(true);
}

// A colorid of 0 means that the row has no tint, and no event is sent.
void LBuffGroup::ShowTint(bool bRemove) {
    const int32_t colorId = GetCfgBattleBuff().colorid();
    if (colorId == 0)
        return;
    SendViewEvent<BattleEventArgs_UpdateColor>(Owner(), ColdEventId::FightObj_UpdateColor, [&](auto& args) {
        args.bRemove = bRemove;
        args.colorId = colorId;
    });
}

/// The entry for the owner's unit type, or else the last one for any type; 0 without either.
int32_t LBuffGroup::PickEffectId() const {
    // A negative unit type stands for any unit. With the entries (-1, 10), (3, 20) and (-1, 30), a
    // unit of type 3 gets effect 20, while one of type 5 gets 30, since later general entries
    // overwrite earlier ones.
    int32_t effectId = 0;
    for (const CfgBehitedData& entry : GetCfgBattleBuff().affectshow()) {
        if (entry.unittype() < 0)
            effectId = entry.effectid();
        else if (entry.unittype() == Owner().GetCurrAttr(LObjectAttr::ATTR_UNIT_TYPE).ToInt())
            return entry.effectid();
    }
    return effectId;
}

std::shared_ptr<LEffectObject> LBuffGroup::CreateEffectObject(int32_t effectId, ECAttachId attachIndex,
                                                              int32_t timeoutMS) {
    LFightObject& owner = Owner();
    const XVector3 offset = owner.GetCurrAttachDiffPos(attachIndex);
    // UNDEFINE_POS is the sign that the unit has no such attachment point, so it must be caught
    // before it is added to a position. The log falls back to the bare number for a value outside
    // the enum, which has no name.
    if (offset == MathX::UNDEFINE_POS) {
        const std::string attachName =
            ECAttachId_IsValid(attachIndex) ? ECAttachId_Name(attachIndex) : std::to_string(attachIndex);
        m_holder.Logger().LogError("CreateEffectObject failed!attachIndex:" + attachName);
        return nullptr;
    }
    // The place is the owner's position at this moment plus the offset. A null result is passed
    // on, and ShowEffect stores it, so the next refresh with time left tries again.
    auto effect = m_holder.BattleServerMgr().CreateEffect(
        nullptr, owner, effectId, owner.GetPosition() + offset, timeoutMS, owner.GetBattleSide(), &owner);
    if (!effect)
        m_holder.Logger().LogError(fmt::format("CreateEffectObject failed for effectId:{}", effectId));
    return effect;
}

// The pointer is null once CutLinks has run, and throwing here spares the callers a test of their
// own.
LFightObject& LBuffGroup::Owner() const {
    if (!m_owner)
        throw NullError("The buff group's battle is over.");
    return *m_owner;
}

}  // namespace Zorlo
