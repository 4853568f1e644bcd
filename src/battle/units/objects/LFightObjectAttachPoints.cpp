// The points of a unit's model where effects attach and hits land.
#include "battle/flow/holders/LHolder.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LAttachPoints.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/proto/ProtoEnumName.h"
#include "math/MathX.h"

namespace Zorlo {

void LFightObject::InitAttackPoints() {
    // An existing table is kept and filled again, so a repeated call is fine.
    if (!m_attachPoints)
        m_attachPoints.emplace();
    LAttachPoints::Init2DAttachDict(m_holder, *m_attachPoints, m_cfgUnitId);
}

XVector3 LFightObject::GetAttachDiffPos(Config::ECAttachId attachId) const {
    if (!m_attachPoints) {
        // A removed unit may be asked without its points and quietly gets zero; for others it is
        // an error. An id missing from the table also gives zero, but without a log entry.
        if (!m_isRemoved)
            XLog::LogError("AttachPoints is null." + ProtoEnumName(attachId));
        return XVector3::zero;
    }
    const XVector3* offset = m_attachPoints->Find(attachId);
    return offset ? *offset : XVector3::zero;
}

// Scales on each call instead of storing the result, so the point follows a change of
// ATTR_MODEL_SCALE, such as the one a big skill makes.
XVector3 LFightObject::GetCurrAttachDiffPos(Config::ECAttachId attachId) const {
    const int32_t scalePercent = GetCurrAttr(LObjectAttr::ATTR_MODEL_SCALE).ToInt();
    return GetAttachDiffPos(attachId) * MathX::ConvertToEngineValueFromCM(scalePercent);
}

// A unit without a config row counts as BeHitAttached.
Config::ECBeHitPosType LFightObject::GetBeHitPosType() const {
    return m_cfgUnit ? m_cfgUnit->behitpostype() : Config::BeHitAttached;
}

}  // namespace Zorlo
