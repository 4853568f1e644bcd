/*
 * Answers questions about a side's zone through UnitArea, which makes the zone on demand, and
 * drops chief and zone together at the begin, the end and the destruction of a battle.
 */
#include "battle/flow/field/LSideInfo.h"

namespace Zorlo {

void LSideInfo::DoBegin() {
    ClearDestroyed();
    Forget();
}

void LSideInfo::Destroy() {
    Forget();
    XEventDispatcher::Destroy();
}

void LSideInfo::Forget() {
    m_chiefObj.reset();
    m_unitArea.reset();
}

const LBirthPlace* LSideInfo::UnitArea() const {
    // A failed look is not remembered, so the next question tries again.
    if (!m_unitArea && LBirthPlace::IsInLayout(m_holder)) {
        m_unitArea = std::make_unique<LBirthPlace>(m_holder, m_battleSide);
        // Needed at once, since a zone that has not begun throws when asked about a position.
        m_unitArea->DoBegin();
    }
    return m_unitArea.get();
}

bool LSideInfo::InBirthScope(XVector3 pos) const { return UnitArea() && m_unitArea->InBirthScope(pos); }

bool LSideInfo::InSkillScope(XVector3 pos, int32_t skillDist) const {
    return UnitArea() && m_unitArea->InSkillScope(pos, skillDist);
}

int32_t LSideInfo::GetSkillFarthestZSize() const {
    return UnitArea() ? m_unitArea->GetSkillFarthestZSize() : 0;
}

std::shared_ptr<LFightObject> LSideInfo::GetForeFrontObject() const {
    return UnitArea() ? m_unitArea->GetForeFrontObject() : nullptr;
}

}  // namespace Zorlo
