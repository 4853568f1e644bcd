#include "battle/units/buffs/LBuffAttr.h"

#include <algorithm>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LFightObject.h"
#include "config/proto/Buffs.pb.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/MathX.h"
#include "math/XDefine.h"

namespace Zorlo {

namespace {

// The hundredth is a float's, a little short of the true one: 10% of 1000 is 99. Digests depend on it.
Fix64 PercentOf(Fix64 value, Fix64 percent) {
    const int32_t whole = (value * percent * Fix64(XDefine::UNIT_ONE_PERCENT)).ToInt();
    return MathX::FixToInt(static_cast<float>(whole));
}

}  // namespace

LBuffAttr::LBuffAttr(LHolder& holder)
    : LBuff(holder), m_changes(decltype(m_changes)::allocator_type(holder.ScriptPool())) {}

bool LBuffAttr::SetData(int32_t skillLevel, int32_t subAttrType, Config::ECAttrChangeType valType, Fix64 val,
                        Fix64 valLvUp) {
    if (IsRefused())
        return false;
    m_attrId = Row().affectattrid();
    if (m_attrId == 0)
        m_holder.Logger().LogError(fmt::format("AttrBuff is null !!! buffId:{}", GetBuffId()));
    m_subAttrType = subAttrType;
    m_val = val;

    const auto carrier = Carrier();
    const Fix64 current = carrier->GetAttr(m_attrId, subAttrType);
    const Fix64 change = val + Fix64(std::max(skillLevel, 1) - 1) * valLvUp;
    switch (valType) {
        case Config::FixValue: m_addVal = change; break;
        case Config::PercentValue: m_addVal = PercentOf(current, change); break;
        default: m_addVal = 0;
    }
    m_changes.push_back({subAttrType, m_addVal});
    carrier->UpdateAttr(m_attrId, subAttrType, current + m_addVal);
    return true;
}

// Anger that was given or taken stays so. A script may set the change of a buff that its record has made
// already: both hold while the buff lasts, and its end takes back each, the last first.
void LBuffAttr::Undo(LFightObject& carrier) {
    if (m_attrId != LObjectAttr::ATTR_ANGER) {
        for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change) {
            carrier.UpdateAttr(m_attrId, change->subAttrType,
                               carrier.GetAttr(m_attrId, change->subAttrType) - change->addVal);
        }
    }
    m_changes.clear();
}

void LBuffAttr::Serialize(ByteArray& bytes) const {
    bytes.Write(m_attrId);
    bytes.Write(m_subAttrType);
    bytes.Write(GetVal());
    bytes.Write(GetEndTimeMS());
}

void LBuffAttr::Deserialize(ByteArrayReadOnly& bytes) {
    m_attrId = bytes.ReadInt();
    m_subAttrType = bytes.ReadInt();
    m_val = bytes.ReadInt();
    UpdateEndTime(bytes.ReadInt());
}

}  // namespace Zorlo
