// An object's position, size, heading and visibility.
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/movement/LLinearTween.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/SendViewEvent.h"
#include "math/CLibrary.h"
#include "math/XFVector3.h"

namespace Zorlo {

namespace {

constexpr int32_t kFullTurn = 360;

// Brings an angle into 0 to 359. The remainder keeps the sign in C++, hence the added turn: -90
// stays -90, becomes 270 and remains 270, while 450 gives 90.
int32_t DegreesWithinTurn(XAngle angle) { return (angle.degree() % kFullTurn + kFullTurn) % kFullTurn; }

// Takes x before z, so that zero faces along z: a target 100 further along x and level in z gives
// a quarter turn. Height plays no part.
XAngle HeadingTo(XVector3 from, XVector3 to) {
    const double radians = CLibrary::Atan2(to.x - from.x, to.z - from.z);
    return XAngle::CreateXAngleFromEngineRadian(static_cast<float>(radians));
}

}  // namespace

// Stores before it sends, so a listener that asks for the position gets the new one.
void LBaseObject::SetPosition(XVector3 newPos) {
    UpdatePosition(newPos);
    SendViewEvent<BattleEventArgs_SetPosition>(*this, ColdEventId::BaseObject_SetPosition,
                                               [&](auto& args) { args.m_newPos = newPos; });
}

void LBaseObject::SetSmoothMove(XVector3 fromPos, XVector3 toPos, int32_t diffTimeMS) {
    UpdatePosition(toPos);
    SendViewEvent<BattleEventArgs_SetSmoothMove>(*this, ColdEventId::BaseObject_SetSmoothMove,
                                                 [&](auto& args) {
                                                     args.m_fromPos = fromPos;
                                                     args.m_toPos = toPos;
                                                     args.m_diffTime = diffTimeMS;
                                                 });
}

void LBaseObject::SetSize(int32_t sizePercent) {
    m_size = sizePercent;
    SendViewEvent<BattleEventArgs_SetSize>(*this, ColdEventId::BaseObject_SetSize,
                                           [&](auto& args) { args.m_size = m_size; });
}

// The inverse of HeadingTo: sine goes to x and cosine to z, so 90 degrees gives about (1, 0, 0).
// It is always level.
XFVector3 LBaseObject::HeadingVector() const {
    const float radians = m_angle.ToEngineRadian();
    return {MathX::Sin(radians), 0, MathX::Cos(radians)};
}

XVector3 LBaseObject::forward() const { return HeadingVector().ToXVector3(); }

void LBaseObject::LookAt(XVector3 targetPos, int32_t speed) {
    if (IsDestroyed() || !LBattleUtils::IsMoveableFightObject(m_objectType))
        return;
    const XAngle heading = HeadingTo(m_position, targetPos);
    // A positive speed hands the turn to the tween; zero or less falls through to the turn at
    // once.
    if (const int32_t turnSpeed = TurnSpeed(speed); turnSpeed > 0) {
        LookTo(heading, turnSpeed);
        return;
    }

    if (targetPos.x == m_position.x && targetPos.z == m_position.z)
        return;
    // A tween left running would overwrite the new heading on its next step. The angle is set
    // directly because the view is sent the target position here, not the angle that SetAngle
    // would send.
    StopRotate();
    m_angle = heading;
    SendViewEvent<BattleEventArgs_LookAt>(*this, ColdEventId::BaseObject_LookAt,
                                          [&](auto& args) { args.m_targetPos = targetPos; });
}

// Passes on any explicit speed. An object that is no fight object gets kOwnTurnSpeed back
// unchanged, and as that is negative, LookAt turns it at once. The IsFightObject test also guards
// the cast below.
int32_t LBaseObject::TurnSpeed(int32_t requested) const {
    if (requested != kOwnTurnSpeed || !IsFightObject())
        return requested;
    return static_cast<const LFightObject&>(*this).GetCurrAttr(LObjectAttr::ATTR_TURN_ANGLE).ToInt();
}

void LBaseObject::LookTo(XAngle targetAngle) {
    if (IsDestroyed() || !LBattleUtils::IsMoveableFightObject(m_objectType))
        return;
    StopRotate();
    targetAngle.SetSmooth(false);
    SetAngle(targetAngle);
}

void LBaseObject::LookTo(XAngle targetAngle, int32_t speed) {
    if (IsDestroyed() || m_angle == targetAngle)
        return;
    int32_t from = DegreesWithinTurn(m_angle);
    int32_t to = DegreesWithinTurn(targetAngle);
    // Lowers the larger angle by a full turn when the direct way exceeds half a turn. From 350 to
    // 10 the gap is 340, so the tween runs from -10 to 10, 20 degrees instead of 340. A gap of
    // exactly 180 is left alone.
    if (std::abs(from - to) > kFullTurn / 2)
        (from > to ? from : to) -= kFullTurn;

    if (!m_rotateTween)
        m_rotateTween = std::make_unique<LLinearTween>(m_holder);
    // The callback is bound to this object, which also owns the tween. Each step comes back
    // through OnTurnStep to SetAngle, and so reaches the view.
    m_rotateTween->Start(from, to, speed, /*timeOutMS=*/0, Bind<&LBaseObject::OnTurnStep>(*this));
}

void LBaseObject::OnTurnStep(int32_t degrees) {
    SetAngle(XAngle::CreateXAngleFromEngineDegree(static_cast<float>(degrees)));
}

// An unchanged angle sends nothing, so a tween step that repeats a degree costs no event.
void LBaseObject::SetAngle(XAngle targetAngle) {
    if (m_angle == targetAngle)
        return;
    m_angle = targetAngle;
    SendViewEvent<BattleEventArgs_LookTo>(*this, ColdEventId::BaseObject_LookTo,
                                          [&](auto& args) { args.m_targetAngle = targetAngle; });
}

// Does nothing before the first turn. The heading stays where the turn had got to.
void LBaseObject::StopRotate() {
    if (m_rotateTween)
        m_rotateTween->Destroy();
}

void LBaseObject::SetVisible(bool bVisible, int32_t timeoutMs) {
    if (bVisible == m_bVisible) {
        // Showing an object that is already visible lifts its deadline and ignores timeoutMs, so
        // it then stays visible until it is hidden.
        if (bVisible)
            m_visibleEndTime = 0;
        return;
    }
    // A pending deadline outranks a request to hide. Shown at 5000 for 3000 ms, the object ignores
    // a hide at 6000 and goes at 8000 through OnVisibleTimeOut.
    if (!bVisible && m_visibleEndTime != 0)
        return;

    m_bVisible = bVisible;
    m_visibleEndTime = timeoutMs > 0 ? m_holder.GetBattleTimeMS() + timeoutMs : 0;
    ShowSkin(bVisible);
    // The player keeps sight of the bars of their own hidden units.
    if (m_battleSide != m_holder.StageInfo().GetRoleSide())
        ShowHpMp(bVisible);
}

void LBaseObject::OnVisibleTimeOut() {
    // Must be cleared first, since SetVisible refuses to hide while a deadline is set.
    m_visibleEndTime = 0;
    SetVisible(false, 0);
}

void LBaseObject::ShowHpMp(bool bVisible) {
    SendViewEvent<BattleEventArgs_ShowHpMp>(*this, ColdEventId::BaseObject_ShowHpMp,
                                            [&](auto& args) { args.bVisible = bVisible; });
}

void LBaseObject::ShowSkin(bool bVisible) {
    SendViewEvent<BattleEventArgs_ShowSkin>(*this, ColdEventId::BaseObject_ShowSkin,
                                            [&](auto& args) { args.bVisible = bVisible; });
}

}  // namespace Zorlo
