/*
 * Steps one soldier's position in whole centimetres. Once the target, the speeds and the running
 * state are set, OnRun goes straight toward the target, while OnNewRun closes x and z separately.
 * Both advance a knock or repel first: OnRun adds it to its own move, OnNewRun lets it replace the
 * move. The owner hears of the phases of a knock or repel through UpdateBaseState.
 */
#include "battle/view/army/UISoldierMoveCtrl.h"

#include <cstdlib>

#include "battle/view/army/UISpecSoldierObject.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/Units.pb.h"

namespace Zorlo {

namespace {

constexpr int32_t kMSPerSecond = 1000;
constexpr float kCMPerMetre = 100;

/// The straight line's step, as the battle's vectors take it: a direction in metres rounded to hundredths,
/// and each component back to whole centimetres.
XVector3 StepAlong(const XVector3& from, const XFVector3& direction, float centimetres) {
    return from + direction * centimetres / kCMPerMetre;
}

/// One axis of the per-axis step: the whole remaining distance when it is shorter than the step.
int32_t AxisStep(int32_t distance, int32_t step) {
    // With a step of 10, a distance of 7 gives 7 and one of -25 gives -10, so the axis lands on
    // its target without passing it.
    if (std::abs(distance) < step)
        return distance;
    return distance <= 0 ? -step : step;
}

}  // namespace

int32_t UISoldierMoveCtrl::WaitTime() {
    static const int32_t waitTime = Config::CfgBattleSysParamsExtend::SoldierBackTime().valueint();
    return waitTime;
}

void UISoldierMoveCtrl::Init(UISpecSoldierObject& owner) {
    m_state = LMoveCtrlState::STATE_NONE;
    m_subMoveType = SubMoveType::None;
    m_subSpeed = 0;
    m_subASpeed = 0;
    m_subStopTime = 0;
    m_owner = &owner;
    m_currPos = owner.GetPosition();
    m_zSpeed = owner.GetCfgUnit() ? owner.GetCfgUnit()->movespeed() : 0;
    m_subDir = XVector3::zero;
}

void UISoldierMoveCtrl::Destroy() {
    // A knock under way is not cleared, so a later step may still run it; hence the checks of
    // `m_owner` in OnRunSubSpeed.
    m_owner = nullptr;
    m_state = LMoveCtrlState::STATE_NONE;
}

bool UISoldierMoveCtrl::OnRun(int32_t timeIntervalMS) {
    // Comes before the state check, so that a stopped soldier still finishes its knock.
    OnRunSubSpeed(timeIntervalMS);
    if (m_state != LMoveCtrlState::STATE_RUNNING)
        return false;
    float step = static_cast<float>(timeIntervalMS) * static_cast<float>(m_zSpeed) / kMSPerSecond;
    const XVector3 toTarget = m_targetPos - m_currPos;
    // A step longer than the way left is cut to it: 300 cm/s over 100 ms makes 30, cut to 12 when
    // 12 remain. The squares are doubles because a float is exact for whole numbers only up to
    // 16777216, the square of 4096.
    if (static_cast<double>(step) * static_cast<double>(step) >
        static_cast<double>(MathX::SqrDistance(m_currPos, m_targetPos)))
        step = static_cast<float>(MathX::FixToInt(toTarget.magnitude()));
    m_currPos = StepAlong(m_currPos, toTarget.normalized(), step);
    return true;
}

bool UISoldierMoveCtrl::OnNewRun(int32_t timeIntervalMS) {
    if (OnRunSubSpeed(timeIntervalMS) || m_state != LMoveCtrlState::STATE_RUNNING)
        return false;
    constexpr float kPerMS = 0.001f;
    const int32_t stepX = MathX::FixToInt(static_cast<float>(m_xSpeed * timeIntervalMS) * kPerMS);
    const int32_t stepZ = MathX::FixToInt(static_cast<float>(m_zSpeed * timeIntervalMS) * kPerMS);
    // Each axis arrives on its own, and y is left alone.
    m_currPos.x += AxisStep(m_targetPos.x - m_currPos.x, stepX);
    m_currPos.z += AxisStep(m_targetPos.z - m_currPos.z, stepZ);
    return true;
}

bool UISoldierMoveCtrl::OnRunSubSpeed(int32_t timeIntervalMS) {
    if (m_subMoveType == SubMoveType::None)
        return false;
    const bool isBack = m_subMoveType == SubMoveType::Back;
    // A throw of 300 that slows by 50 rises for five steps, at 250 down to 50. The sixth reaches 0
    // and turns it, and from the seventh it falls at 50, 100 and so on.
    if (isBack)
        m_subSpeed = MathX::Max(m_subSpeed - m_subASpeed, 0);
    else if (m_subDir == XVector3::up)
        m_subSpeed -= m_subASpeed;
    else
        m_subSpeed += m_subASpeed;

    if (m_subSpeed != 0 && m_subDir != XVector3::zero) {
        const int32_t distance = m_subSpeed * timeIntervalMS / kMSPerSecond;
        m_currPos = StepAlong(m_currPos, m_subDir.normalized(), static_cast<float>(distance));
    }

    if (m_subSpeed <= 0) {
        m_subSpeed = 0;
        if (isBack) {
            m_subDir = XVector3::zero;
            m_subASpeed = 0;
            if (m_owner)
                m_owner->UpdateBaseState(LBaseState::STATE_IDLE);
        } else {
            m_subDir = XVector3::down;  // The top of the throw.
        }
    }

    // The pause counts from the step that stops the repel: with a WaitTime of 200 and steps of 66
    // ms, the fourth ends it. That step sets idle above and then move here, so the order matters.
    if (isBack && m_subSpeed == 0) {
        m_subStopTime += timeIntervalMS;
        if (m_subStopTime >= WaitTime()) {
            m_subStopTime = 0;
            m_subMoveType = SubMoveType::None;
            if (m_owner)
                m_owner->UpdateBaseState(LBaseState::STATE_MOVE);
        }
    } else if (!isBack && m_currPos.y <= 0) {
        // The last fall may pass the ground: from 5, a fall of 15 gives -10, which is set back to
        // 0.
        EndSubMove();
        m_currPos.y = 0;
        if (m_owner)
            m_owner->UpdateBaseState(LBaseState::STATE_IDLE);
    }
    return true;
}

void UISoldierMoveCtrl::EndSubMove() {
    m_subDir = XVector3::zero;
    m_subSpeed = 0;
    m_subASpeed = 0;
    m_subMoveType = SubMoveType::None;
}

void UISoldierMoveCtrl::SubMove(SubMoveType type, int32_t speed, int32_t aSpeed, int32_t dirt) {
    // A knock during another is dropped, not queued, and the pause after a repel still counts as
    // one.
    if (m_subMoveType != SubMoveType::None || type == SubMoveType::None)
        return;
    if (type == SubMoveType::Back)
        m_subDir = dirt <= 0 ? XVector3::forward : XVector3::back;
    else
        m_subDir = XVector3::up;
    m_subSpeed = speed;
    m_subASpeed = aSpeed;
    m_subMoveType = type;
}

}  // namespace Zorlo
