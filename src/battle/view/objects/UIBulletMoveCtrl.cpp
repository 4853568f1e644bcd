/*
 * Plays a shot's flight as a curve evaluated over elapsed time. Init fixes the rise and the flight
 * time and builds the curve from them, and OnRun adds each step to the clock and reads the curve
 * there. Launch sets that clock back to zero, while CheckTimeOutEnd judges the time its caller
 * passes in.
 */
#include "battle/view/objects/UIBulletMoveCtrl.h"

#include <cstdlib>

#include "battle/flow/LBattleUtils.h"

namespace Zorlo {

void UIBulletMoveCtrl::Init(const XVector3& curPos, const XVector3& targetPos, int32_t timeOut,
                            int32_t height) {
    m_curPos = curPos;
    m_targetPos = targetPos;
    m_timeoutMS = timeOut;
    m_height = height;
    m_addupLivedTimeMS = 0;

    // The height caps the spread in z, so a height below 300 flattens even a long shot. A z spread
    // of 1000 with height 500 rises 500; a spread of 200 rises 0, and its 1000 ms become 300.
    const int32_t depth = MathX::Min(std::abs(curPos.z - targetPos.z), m_height);
    if (depth >= kMinArcDepth) {
        m_riseHeight = depth;
    } else {
        // Short shots fly flat and fast.
        m_timeoutMS = static_cast<int32_t>(static_cast<float>(m_timeoutMS) * kFlatShotTimeFactor);
        m_riseHeight = 0;
    }
    m_formulaCallback =
        LBattleUtils::GetParalobaMoveCallback(m_curPos, m_targetPos, m_riseHeight, m_timeoutMS);
}

void UIBulletMoveCtrl::Launch() {
    if (m_speed == 0)
        m_speed = 1;
    m_addupLivedTimeMS = 0;
}

XVector3 UIBulletMoveCtrl::OnRun(int32_t deltaTimeMS) {
    m_addupLivedTimeMS += deltaTimeMS;
    return m_formulaCallback ? (*m_formulaCallback)(m_addupLivedTimeMS) : m_curPos;
}

void UIBulletMoveCtrl::CheckTimeOutEnd(int32_t elapsedMS) {
    if (m_timeoutMS > 0 && elapsedMS >= m_timeoutMS)
        m_state = LMoveCtrlState::STATE_RUNEND;
}

}  // namespace Zorlo
