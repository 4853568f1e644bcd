/*
 * Raises a shield on the carrier from its config row, lets hits use up its value and takes it down
 * when the buff ends. SetData stores the row, enters the shield and its immunities with the
 * carrier and counts each time in m_raisedCount, by which Undo takes them back. SubVal only lowers
 * the value; ending a spent shield is left to the next Advance. The filters need the stored row,
 * so they work only from a successful SetData until Undo.
 */
#include "battle/units/buffs/LBuffShield.h"

#include <algorithm>

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "config/PBData.h"
#include "config/proto/Buffs.pb.h"
#include "config/proto/Effects.pb.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/SaturatingCast.h"

namespace Zorlo {

using namespace Config;

namespace {

// The config lists hold plain integers, so the enum value is cast before the search.
template <class Enum>
bool Lists(const google::protobuf::RepeatedField<int32_t>& list, Enum value) {
    return std::ranges::find(list, static_cast<int32_t>(value)) != list.end();
}

}  // namespace

LBuffShield::LBuffShield(LHolder& holder)
    : LBuff(holder),
      m_angleType(AngleTypeAll),
      m_calcPhaseType(PhaseTypeAfter),
      m_calcReduceType(ReduceTypeFull) {}

bool LBuffShield::SetData(int32_t skillLevel, float val, float valLvUp) {
    if (IsRefused())
        return false;
    m_shieldId = Row().affectshieldid();
    // The level counts in full here: with val 100 and valLvUp 20, level 1 gives 120 and level 3
    // gives 160. The cast clamps a result that does not fit an int32_t.
    m_val = SaturatingCast<int32_t>(static_cast<float>(skillLevel) * valLvUp + val);
    const RowPtr<CfgBattleShield>& row = PBData::BattleShieldDic().TryGetValue(m_shieldId);
    if (!row) {
        m_holder.Logger().LogError(
            fmt::format("LBuffShield SetData err, can't find shieldId:{}", m_shieldId));
        return false;
    }

    m_cfgShield = row;
    m_shieldType = row->shieldtype();
    m_angleType = row->angletype();
    m_calcPhaseType = row->calcphasetype();
    m_calcReduceType = row->calcreducetype();
    m_order = row->order();
    // The immunities come from the buff's row, not the shield's. A second raise therefore assigns
    // the same ids, and Undo can remove them once for each raise.
    m_immunityIds.assign(Row().immunityids().begin(), Row().immunityids().end());

    const auto carrier = Carrier();
    ++m_raisedCount;
    carrier->AddShield(*this);
    carrier->AddImmunityBuff(m_immunityIds);
    return true;
}

// With 100 left, a hit of 130 empties the shield and 30 comes back; a hit of 40 leaves 60 and 0
// comes back. The argument must not be negative, as that would add to the value.
int32_t LBuffShield::SubVal(int32_t subVal) {
    const int32_t absorbed = std::min(m_val, subVal);
    m_val -= absorbed;
    return subVal - absorbed;
}

LBuffState LBuffShield::Advance(int32_t deltaTimeMS) {
    // Only a shield of the value type is spent at 0; for other types the value is no store to use
    // up. The constructor's ReduceTypeFull keeps a shield without a row from ending this way.
    const bool isUsedUp = m_calcReduceType == ReduceTypeValue && m_val <= 0;
    return isUsedUp ? LBuffState::STATE_FORCEEND : LBuff::Advance(deltaTimeMS);
}

// A script may raise a shield that its record has raised already: it is then in the carrier's list and counts
// its immunities once for each time, and its end takes all of them back.
void LBuffShield::Undo(LFightObject& carrier) {
    // The end effect is read from m_cfgShield, so it has to be played before the reset below.
    PlayEndEffect();
    // A count of 2 makes two passes, and a count of 0, as after loading, still makes one.
    for (int32_t left = std::max(m_raisedCount, 1); left > 0; --left) {
        carrier.RemoveImmunityBuff(m_immunityIds);
        carrier.RemoveShield(*this);
    }
    m_raisedCount = 0;
    m_cfgShield.reset();
}

void LBuffShield::PlayEndEffect() {
    const int32_t effectId = m_cfgShield ? m_cfgShield->endeffectid() : 0;
    // An id of 0 or one without a row means that no end effect is played.
    const RowPtr<CfgEffect> effect = effectId > 0 ? PBData::EffectDic().TryGetValue(effectId) : nullptr;
    if (!effect)
        return;
    const auto carrier = Carrier();
    // The effect runs for its own row's timeout, as the buff has no time of its own left to give.
    if (!m_holder.BattleServerMgr().CreateEffect(nullptr, *carrier, effectId, carrier->GetPosition(),
                                                 effect->timeoutms(), carrier->GetBattleSide(),
                                                 carrier.get()))
        m_holder.Logger().LogError(fmt::format("BuffShield PlayEndEffet Error ! EffectID:{}", effectId));
}

bool LBuffShield::isContainUnitType(ECUnitType unitType) const {
    return Lists(ShieldRow().unitlist(), unitType);
}

bool LBuffShield::isContainSkillHurtType(ECDamageType hurtType) const {
    return Lists(ShieldRow().hurttypelist(), hurtType);
}

bool LBuffShield::isContainAttackType(LSkillAttackType attackType) const {
    return Lists(ShieldRow().skillattacktypelist(), attackType);
}

bool LBuffShield::isContainSkillIndex(LSkillIndex skillIndex) const {
    return Lists(ShieldRow().skillindexlist(), skillIndex);
}

// The end time is in the record twice.
void LBuffShield::Serialize(ByteArray& bytes) const {
    bytes.Write(m_shieldId);
    bytes.Write(m_val);
    bytes.Write(GetEndTimeMS());
    WriteIds(bytes, m_immunityIds);
    bytes.Write(GetEndTimeMS());
}

// The last integer is the repeated end time. It is read and dropped so that the next record starts
// at the right byte.
void LBuffShield::Deserialize(ByteArrayReadOnly& bytes) {
    m_shieldId = bytes.ReadInt();
    m_val = bytes.ReadInt();
    UpdateEndTime(bytes.ReadInt());
    m_immunityIds = ReadIds(bytes);
    bytes.ReadInt();
}

const CfgBattleShield& LBuffShield::ShieldRow() const {
    if (!m_cfgShield)
        throw NullError("The shield is not up.");
    return *m_cfgShield;
}

}  // namespace Zorlo
