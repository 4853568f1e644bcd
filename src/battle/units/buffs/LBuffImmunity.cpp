#include "battle/units/buffs/LBuffImmunity.h"

#include "battle/units/objects/LFightObject.h"
#include "config/proto/Buffs.pb.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

bool LBuffImmunity::SetData() {
    m_ids.assign(Row().immunityids().begin(), Row().immunityids().end());
    if (m_ids.empty())
        XLog::LogError("Immunity Id is null !  buffId:" + std::to_string(GetBuffId()));
    Carrier()->AddImmunityBuff(m_ids);
    return true;
}

void LBuffImmunity::Undo(LFightObject& carrier) { carrier.RemoveImmunityBuff(m_ids); }

void LBuffImmunity::Serialize(ByteArray& bytes) const {
    WriteIds(bytes, m_ids);
    bytes.Write(GetEndTimeMS());
}

void LBuffImmunity::Deserialize(ByteArrayReadOnly& bytes) {
    m_ids = ReadIds(bytes);
    UpdateEndTime(bytes.ReadInt());
}

}  // namespace Zorlo
