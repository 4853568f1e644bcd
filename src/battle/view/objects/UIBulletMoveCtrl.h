/// The flight of a soldier's arrow or shell: an arc from the shooter to the landing point over a flight
/// time, flat and faster for a short shot.
#pragma once

#include <optional>

#include "battle/flow/Parabola.h"
#include "battle/units/movement/LMoveCtrlState.h"
#include "math/XVector3.h"

namespace Zorlo {

class UIBulletMoveCtrl {
public:
    /// A shot whose spread in z is below this, in cm, flies flat in this fraction of its flight time.
    static constexpr int32_t kMinArcDepth = 300;
    static constexpr float kFlatShotTimeFactor = 0.3f;

    /// From `curPos` to `targetPos` in `timeOut` ms, rising at most `height` cm.
    void Init(const XVector3& curPos, const XVector3& targetPos, int32_t timeOut, int32_t height);
    void Launch();
    /// Advances the flight and answers where the shot is now: the start before any curve is set.
    XVector3 OnRun(int32_t deltaTimeMS);

    void UpdateSpeed(int32_t speed) { m_speed = speed; }
    void UpdateTargetPos(const XVector3& target) { m_targetPos = target; }
    /// Marks the end of the flight once `elapsedMS` has reached a positive flight time.
    void CheckTimeOutEnd(int32_t elapsedMS);
    void Destroy() {}

    LMoveCtrlState GetState() const { return m_state; }
    int32_t GetSpeed() const { return m_speed; }
    int32_t GetTimeOutMS() const { return m_timeoutMS; }
    int32_t GetRiseHeight() const { return m_riseHeight; }
    int32_t GetElapsedMS() const { return m_addupLivedTimeMS; }

private:
    LMoveCtrlState m_state = LMoveCtrlState::STATE_NONE;
    XVector3 m_curPos;
    XVector3 m_targetPos;
    std::optional<Parabola> m_formulaCallback;
    int32_t m_speed = 0;
    int32_t m_timeoutMS = 0;
    int32_t m_addupLivedTimeMS = 0;
    int32_t m_height = 0;      ///< The bullet row's highest arc, cm.
    int32_t m_riseHeight = 0;  ///< The arc that this shot takes, cm.
};

}  // namespace Zorlo
