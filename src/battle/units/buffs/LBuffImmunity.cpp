/*
 * Gives the carrier the immunity ids of the buff's row and takes the same ids back at the end,
 * from a copy kept in the buff.
 */
#include "battle/units/buffs/LBuffImmunity.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "config/proto/Buffs.pb.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

LBuffImmunity::LBuffImmunity(LHolder& holder)
    : LBuff(holder), m_ids(decltype(m_ids)::allocator_type(holder.ScriptPool())) {}

bool LBuffImmunity::SetData() {
    m_ids.assign(Row().immunityids().begin(), Row().immunityids().end());
    // An empty list is logged but does not refuse the buff.
    if (m_ids.empty())
        XLog::LogError("Immunity Id is null !  buffId:" + std::to_string(GetBuffId()));
    Carrier()->AddImmunityBuff(m_ids);
    return true;
}

void LBuffImmunity::Undo(LFightObject& carrier) { carrier.RemoveImmunityBuff(m_ids); }

// Deserialize must read in this order: the ids, then the end time.
void LBuffImmunity::Serialize(ByteArray& bytes) const {
    WriteIds(bytes, m_ids);
    bytes.Write(GetEndTimeMS());
}

void LBuffImmunity::Deserialize(ByteArrayReadOnly& bytes) {
    const std::vector<int32_t> ids = ReadIds(bytes);
    m_ids.assign(ids.begin(), ids.end());
    UpdateEndTime(bytes.ReadInt());
}

}  // namespace Zorlo
