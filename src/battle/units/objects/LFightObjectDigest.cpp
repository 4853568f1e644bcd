// A unit's record in the battle's digest: the object's own, 58 attributes, the base state and the buff
// groups.
#include "battle/flow/holders/LHolder.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/buffs/LBuffGroup.h"
#include "battle/units/objects/LFightObject.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"

namespace Zorlo {

void LFightObject::Serialize(ByteArray& bytes) const {
    LBaseObject::Serialize(bytes);
    const LObjectAttr missing(m_holder);
    for (const auto& attr : std::span(m_attrList).subspan(LObjectAttr::ATTR_MIN))
        (attr ? *attr : missing).Serialize(bytes);
    bytes.Write(static_cast<int32_t>(m_baseState));

    bytes.Write(m_buffGroupList.Count());
    if (const auto groups = m_buffGroupList.GetValues()) {
        for (const std::shared_ptr<LBuffGroup>& group : *groups)
            group->Serialize(bytes);
    }
}

void LFightObject::Deserialize(ByteArrayReadOnly& bytes) {
    LBaseObject::Deserialize(bytes);
    for (auto& attr : std::span(m_attrList).subspan(LObjectAttr::ATTR_MIN)) {
        attr = std::make_shared<LObjectAttr>(m_holder);
        attr->Deserialize(bytes);
    }
    m_baseState = static_cast<LBaseState>(bytes.ReadInt());

    // The count is not trusted beyond the bytes that are there.
    for (int32_t left = bytes.ReadInt(); left > 0 && bytes.Remaining() > 0; --left) {
        auto group = m_holder.Make<LBuffGroup>(m_holder, *this);
        group->Deserialize(bytes);
        m_buffGroupList.RegisterItem(std::move(group));
    }
}

}  // namespace Zorlo
