/*
 * Moves the camera rig, by tweens for the sweep and the shakes and by small steps each frame for
 * the rest. Init must come first, since it supplies the rig and the bounds; DoBattleBeginShowMove
 * then runs the sweep, and its end starts the following. Following and dragging share one
 * destination, which CaculateCamera clamps and approaches every frame while either is on; a drag
 * switches the following off. A shake holds that step back until its path is done, and a paused
 * battle stops both per-frame steps.
 */
#include "battle/view/camera/BattleCameraMove.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "battle/flow/GInterface.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/agency/IServerAgency.h"
#include "battle/flow/holders/GHolder.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/ILHeroObject.h"
#include "battle/view/ViewListener.h"
#include "battle/view/camera/CameraArmies.h"
#include "battle/view/camera/CameraHolder.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Stages.pb.h"
#include "engine/platform/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/Unbox.h"
#include "framework/core/log/XLog.h"
#include "framework/scene/MusicMgr.h"
#include "framework/scene/SceneTouchData.h"

namespace Zorlo {

namespace {

namespace Params = Config::CfgBattleSysParamsExtend;

// The factors from the integers of the configuration to metres and seconds: 250 becomes 2.5 m, and
// 1500 becomes 1.5 s.
constexpr float kCentimetre = 0.01f;
constexpr float kMillisecond = 0.001f;
/// The opening sweep's wait and its four legs.
constexpr int32_t kShowAnimationSteps = 5;
/// How far short of a row the sweep slows to glide over it, in metres.
constexpr float kDwellDistance = 0.1f;
/// Squared metres within which the rig counts as arrived.
constexpr float kArrivedSquared = 1e-10f;

// Equal bounds, which the mover gets when there is no camera row, turn every ordinary value into
// that one number.
float Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }

/// The scene depth, in metres, of a hero.
float SceneDepthOf(const ILHeroObject& hero) { return hero.GetPosition().ToEngineVector3().z; }

/// The index of `value` in a parameter's list, or -1.
template <class List>
int32_t IndexOf(const List& list, int32_t value) {
    // The first match wins, so a repeated value yields its lowest index.
    for (int32_t i = 0; i < list.size(); ++i) {
        if (list.Get(i) == value)
            return i;
    }
    return -1;
}

}  // namespace

BattleCameraMove::BattleCameraMove() : m_holder(LInterface::DefaultUIHolder()) {}

void BattleCameraMove::Init(Engine::Transform& cameraTrans, Engine::Vector3 initPos, float minX, float maxX,
                            float minZ, float maxZ, float dragSpeed) {
    m_cameraTrans = cameraTrans;
    m_dragSpeed = dragSpeed;
    m_destinationPos = initPos;
    m_minX = minX;
    m_maxX = maxX;
    m_minZ = minZ;
    m_maxZ = maxZ;
    m_canMove = true;
    m_bShowAnimation = true;
    // A second call refreshes the rig, destination and bounds above but does not register the
    // handlers again.
    if (std::exchange(m_bListening, true))
        return;
    ColdEvent::RegisterEvent(ColdEventId::SceneTouch_Drag, Bind<&BattleCameraMove::OnTouchDrag>(*this));
    GHolder& holder = CameraHolder();
    holder.RegisterEvent(ColdEventId::ShakeCamera,
                         ViewListener<&BattleCameraMove::OnBattleShakeCamera>(*this));
    holder.RegisterEvent(ColdEventId::EmbattleEnd, ViewListener<&BattleCameraMove::OnBattleStart>(*this));
}

void BattleCameraMove::OnDestroy() {
    // The tween moves the rig, which is another object than this component's, so it is stopped
    // here explicitly.
    if (m_cameraMoveTween)
        m_cameraMoveTween->Kill();
    m_cameraMoveTween = nullptr;
    if (!std::exchange(m_bListening, false))
        return;
    ColdEvent::UnregisterEvent(ColdEventId::SceneTouch_Drag, Bind<&BattleCameraMove::OnTouchDrag>(*this));
    GHolder& holder = CameraHolder();
    holder.UnregisterEvent(ColdEventId::ShakeCamera, Bind<&BattleCameraMove::OnBattleShakeCamera>(*this));
    holder.UnregisterEvent(ColdEventId::EmbattleEnd, Bind<&BattleCameraMove::OnBattleStart>(*this));
}

// The sweep's end is what lets the battle's frames begin, so a sweep that cannot be laid out is left out
// and its end comes at once.
void BattleCameraMove::DoBattleBeginShowMove(Config::RowPtr<Config::CfgBattleCameraPara> para) {
    // Stored before DoPathMove, which reads the row from the member, both in its checks and for
    // the times of the legs.
    m_cameraPara = std::move(para);
    bool started = false;
    try {
        started = DoPathMove();
    } catch (const std::exception& error) {
        XLog::LogError("BattleCameraMove: the opening sweep is left out.", error);
    }
    if (started)
        return;
    // A sweep that failed half-built must not end a second time.
    if (m_cameraMoveTween)
        m_cameraMoveTween->Kill();
    OnShowMoveComplete();
}

// The checks and parameter reads come before the rig is moved, so a return of false leaves it
// where it stood.
bool BattleCameraMove::DoPathMove() {
    if (!m_cameraTrans)
        return false;
    if (!m_cameraPara || m_cameraPara->showanimation_size() < kShowAnimationSteps) {
        XLog::LogError("BattleCameraMove: the opening sweep needs a camera row with five steps.");
        return false;
    }
    const auto rearB = FindCameraArmy(m_holder, LBattleSide::BSide, false);
    const auto rearA = FindCameraArmy(m_holder, LBattleSide::ASide, false);
    const auto frontA = FindCameraArmy(m_holder, LBattleSide::ASide, true);
    if (!rearB || !rearA || !frontA) {
        XLog::LogError("BattleCameraMove: the opening sweep needs a living army on each side.");
        return false;
    }
    const auto& positionsX = Params::BtleCameraMovePosX().valuesint();
    // Group numbers count from 1, hence the range test below and the group - 1 in the lookup of x.
    const int32_t group = frontA->groupNum;
    const int32_t row =
        IndexOf(Params::BtleArmyGroupPosZ().valuesint(), std::abs(rearA->hero->GetPosition().z));
    const auto& rowDepths = Params::BtleCameraMovePosZ().valuesint();
    // The row found from the depths is used as an index into a second list, so it must fit that
    // one as well; -1 means that the rear army stands at no listed depth.
    if (group < 1 || group > positionsX.size() || row < 0 || row >= rowDepths.size()) {
        XLog::LogError("BattleCameraMove: the battle parameters have no sweep for this formation.");
        return false;
    }
    // Kept in a local until the rig has been placed, so a read that throws here changes neither
    // the rig nor the offset used for following.
    const float followDiff = static_cast<float>(Params::BtleCameraHeroPosZ().valueint()) * kCentimetre;

    const float zB = SceneDepthOf(*rearB->hero);
    const float zAr = SceneDepthOf(*rearA->hero);
    const float zAf = SceneDepthOf(*frontA->hero);
    // This x outlives the sweep: CaculateCamera steers to it for as long as a hero is followed.
    m_targetX = static_cast<float>(positionsX.Get(group - 1)) * kCentimetre;
    Engine::Transform& rig = *m_cameraTrans;
    rig.SetPosition({m_targetX, rig.Position().y, zB});
    m_followDiffPosZ = followDiff;
    // With the rear army at -8 m, a row entry of 150 and a follow offset of 2 m, the stop is -8 +
    // 1.5 = -6.5. The first leg then ends at -6.5 - 0.1 + 2 = -4.6 and the second at -4.5. With
    // the front army at -4 m, the last two legs end at -2.1 and -2.
    const float firstStop = zAr + static_cast<float>(rowDepths.Get(row)) * kCentimetre;

    const auto seconds = [this](int32_t step) {
        return static_cast<float>(m_cameraPara->showanimation(step).time()) * kMillisecond;
    };
    Engine::Sequence& sweep = Engine::NewSequence();
    // Kept before the legs are added, so that DoBattleBeginShowMove can kill a sweep whose
    // building threw.
    m_cameraMoveTween = sweep;
    sweep.AppendDelay(seconds(0));
    sweep.Append(
        Engine::MoveAxisTo(rig, Engine::Axis::Z, firstStop - kDwellDistance + m_followDiffPosZ, seconds(1)));
    // When the rear and front armies share a depth, as a lone army does with itself, the second
    // and third legs are left out and their times go unused; the last leg then goes straight to
    // the front stop.
    if (rearA->hero->GetPosition().z != frontA->hero->GetPosition().z) {
        sweep.Append(Engine::MoveAxisTo(rig, Engine::Axis::Z, firstStop + m_followDiffPosZ, seconds(2)));
        sweep.Append(
            Engine::MoveAxisTo(rig, Engine::Axis::Z, zAf - kDwellDistance + m_followDiffPosZ, seconds(3)));
    }
    sweep.Append(Engine::MoveAxisTo(rig, Engine::Axis::Z, zAf + m_followDiffPosZ, seconds(4)));
    // The handle is tested when the sweep ends, because the component may have been destroyed by
    // then.
    sweep.SetOnComplete([self = Handle<BattleCameraMove>(*this)] {
        if (self)
            self->OnShowMoveComplete();
    });
    // Set again here because the end of an earlier sweep, or the start of the fight, clears it,
    // and Pause and Resume act only while it is set.
    m_bShowAnimation = true;
    return true;
}

// Runs as the callback of a finished sweep, or directly when there was none. The sound comes last
// and in its own try, so a missing one cannot hold back the notice that the player is ready.
void BattleCameraMove::OnShowMoveComplete() {
    m_bShowAnimation = false;
    m_cameraMoveTween = nullptr;
    // With no hero left on side A this passes null, which SetFollowTarget ignores, and following
    // is not switched on.
    SetFollowTarget(FindFrontHero(m_holder, LBattleSide::ASide));
    GHolder& holder = CameraHolder();
    holder.ServerAgencyShadow().NotifyPlayerReady(holder.StageInfo().GetRoleMaster().get());
    try {
        GUInterface::MusicMgr().Play(Params::BtleShoutSoundId().valueint(), 0, true);
    } catch (const std::exception& error) {
        XLog::LogError("BattleCameraMove: the shout after the sweep is not played.", error);
    }
}

void BattleCameraMove::SetFollowTarget(std::shared_ptr<ILHeroObject> go) {
    if (!go)
        return;
    m_currentHeroObj = std::move(go);
    m_bFollowing = true;
}

void BattleCameraMove::Pause() {
    if (m_cameraMoveTween && m_bShowAnimation)
        m_cameraMoveTween->Pause();
}

void BattleCameraMove::Resume() {
    if (m_cameraMoveTween && m_bShowAnimation)
        m_cameraMoveTween->Play();
}

void BattleCameraMove::OnBattleEnd() {
    // The flag is not asked here, so the sweep halts even after OnBattleStart has cleared it;
    // Resume would not restart it then.
    if (m_cameraMoveTween)
        m_cameraMoveTween->Pause();
}

// Only the flag is lowered; a sweep that is still running goes on to its end.
void BattleCameraMove::OnBattleStart(const EventPtr& /*evt*/) { m_bShowAnimation = false; }

void BattleCameraMove::OnUpdate() {
    // Asked every frame, so a pause also reaches the sweep when nobody calls Pause. Leaving the
    // pause does not restart the tween here; that takes Resume.
    if (LInterface::DefaultBattle().InPausing()) {
        if (m_cameraMoveTween)
            m_cameraMoveTween->Pause();
        return;
    }
    // The linear move runs second, so its z is the one that stands when both act in the same
    // frame.
    CaculateCamera();
    UpdateLinearMove();
}

// Only the destination is bounded, not the rig, and its height is left alone.
void BattleCameraMove::ClampDestination() {
    m_destinationPos.x = Clamp(m_destinationPos.x, m_minX, m_maxX);
    m_destinationPos.z = Clamp(m_destinationPos.z, m_minZ, m_maxZ);
}

void BattleCameraMove::CaculateCamera() {
    // The shake path is made of fixed points around one origin, so a follow step in between would
    // compete with it for the rig's position.
    if (!m_canMove || m_bShaking || !m_cameraTrans)
        return;
    Engine::Transform& rig = *m_cameraTrans;
    if (m_bFollowing) {
        // A living hero is kept even when another has moved ahead of him; the front is searched
        // again only once he is dead or missing. If no one is found, the last x and z stay the
        // goal.
        if (!m_currentHeroObj || m_currentHeroObj->IsDeath())
            m_currentHeroObj = FindFrontHero(m_holder, LBattleSide::ASide);
        if (m_currentHeroObj) {
            m_destinationPos.x = m_targetX;
            m_destinationPos.z = SceneDepthOf(*m_currentHeroObj) + m_followDiffPosZ;
        }
        // Taking the rig's own height keeps the approach level.
        m_destinationPos.y = rig.Position().y;
    }
    if (!m_bDraging && !m_bFollowing)
        return;
    ClampDestination();
    const float rate = m_bFollowing ? kFollowRate : m_dragSpeed;
    // The share is of the way still left, so the rig slows as it nears. At rate 3 a frame of 0.02
    // s covers 0.06 of it; a frame of 0.5 s would give 1.5, and the cap at 1 makes it land on the
    // goal instead of passing it.
    const float share = std::min(1.0f, rate * Engine::Time::DeltaSeconds());
    const Engine::Vector3 position = glm::mix(rig.Position(), m_destinationPos, share);
    rig.SetPosition(position);
    const Engine::Vector3 left = m_destinationPos - position;
    // The approach only nears its goal, so a drag needs a tolerance to end: 1e-10 squared metres
    // is 0.00001 m. Following is not ended by arriving.
    if (glm::dot(left, left) < kArrivedSquared)
        m_bDraging = false;
}

void BattleCameraMove::OnTouchDrag(const EventPtr& evt) {
    if (!evt)
        return;
    if (const auto* data = std::any_cast<const SceneTouchData*>(&evt->data()); data && *data)
        HandleCameraDrag((*data)->delta);
}

// A stage without a camera row, or one that gives no pixels per metre, cannot turn a drag into a move.
void BattleCameraMove::HandleCameraDrag(Engine::Vector2 delta) {
    if (m_bShaking || CameraHolder().Root().inPreparation())
        return;
    const auto param = GInterface::GetMyCameraParam(CameraHolder());
    if (!param || param->pixtosceen() == 0)
        return;
    // Without this the next frame would overwrite the dragged destination with the hero's place.
    // Following stays off until SetFollowTarget gets a hero.
    m_bFollowing = false;
    // This is the camera's transform, not the rig's, so the drag goes by the directions seen on
    // the screen.
    const Engine::Transform& camera = GetTransform();
    const Engine::Vector3 moved = camera.Forward() * delta.y + camera.Right() * delta.x;
    // Height is dropped without stretching the rest: a camera looking 60 degrees down moves half
    // as far for a vertical drag as for an equal horizontal one. At 100 pixels per metre, 50
    // pixels along a level right axis make 0.5 m.
    const Engine::Vector3 ground = Engine::Vector3(moved.x, 0, moved.z) / param->pixtosceen();
    // Subtracted, so the ground goes along with the finger. Several drags in one frame add up, and
    // the bounds are applied in CaculateCamera.
    m_destinationPos -= ground;
    m_bDraging = true;
}

void BattleCameraMove::OnBattleShakeCamera(const EventPtr& evt) {
    if (!evt || !m_cameraTrans)
        return;
    m_bShaking = true;
    const auto mode = Unbox<Config::ECShakeMode>(evt->data());
    // The strength arrives in hundredths: 30 gives 0.3 m, so the first swing reaches 0.15 m and
    // the next pair 0.135 m.
    const float amplitude = static_cast<float>(Unbox<int32_t>(evt->param1())) / 100;
    // Whole seconds only: 1999 gives 1, while 999 or a negative length gives 0.
    const int32_t seconds = std::max(0, Unbox<int32_t>(evt->param2()) / 1000);
    // Any other mode leaves this at zero, and the path then holds the rig at its origin.
    Engine::Vector3 direction(0);
    if (mode == Config::ShakeUpDown)
        direction.y = amplitude;
    else if (mode == Config::ShakeLeftRight)
        direction.x = amplitude;

    // The swings: 0, 0.5, 0, -0.5, 0, 0.45, 0, -0.45, ... each pair of swings 0.9 of the one before.
    const int32_t count = kShakePointsPerSecond * seconds + 1;
    const Engine::Vector3 origin = m_cameraTrans->Position();
    std::vector<Engine::Vector3> points;
    float swing = 0;
    for (int32_t i = 0; i < count; ++i) {
        float factor = 0;
        if (i == 1)
            swing = kShakeFirstSwing;
        else if (i % 4 == 1)
            swing *= kShakeDecay;
        if (i % 4 == 1)
            factor = swing;
        else if (i % 4 == 3)
            factor = -swing;
        points.push_back(origin + direction * factor);
    }
    Engine::PathTween& path =
        Engine::MoveAlongPath(*m_cameraTrans, std::move(points), static_cast<float>(seconds));
    path.SetOnComplete([self = Handle<BattleCameraMove>(*this)] {
        if (self)
            self->m_bShaking = false;
    });
}

void BattleCameraMove::LinerMove(float targetZ, float speed) {
    if (!m_cameraTrans)
        return;
    m_moveEndZ = targetZ;
    m_moveStartZ = m_cameraTrans->Position().z;
    // Equal ends have no direction, so there is nothing to run; a linear move still under way is
    // dropped too.
    if (m_moveStartZ == m_moveEndZ) {
        m_bLinearMoveing = false;
        return;
    }
    m_speed = speed;
    m_bLinearMoveing = true;
}

void BattleCameraMove::UpdateLinearMove() {
    if (!m_bLinearMoveing || !m_cameraTrans)
        return;
    Engine::Transform& rig = *m_cameraTrans;
    Engine::Vector3 position = rig.Position();
    const float at = position.z;
    // The direction comes from the stored ends, not from where the rig is now, so it cannot flip
    // during the move.
    const bool forward = m_moveStartZ < m_moveEndZ;
    if (forward ? at >= m_moveEndZ : at <= m_moveEndZ)
        return LinerMoveEnd();
    const float step = (forward ? 1.0f : -1.0f) * m_speed * Engine::Time::DeltaSeconds();
    // The ends are sorted because std::clamp needs low <= high. Going from 0 to 5 with a step of
    // 1, a rig at 4.5 lands on exactly 5, and the test above ends the move on the next frame.
    position.z =
        std::clamp(at + step, std::min(m_moveStartZ, m_moveEndZ), std::max(m_moveStartZ, m_moveEndZ));
    rig.SetPosition(position);
}

void BattleCameraMove::LinerMoveEnd() {
    m_bLinearMoveing = false;
    // Otherwise the next drag would start from the destination held before the move and pull the
    // rig back there.
    ResetDestinationPos();
}

void BattleCameraMove::ResetDestinationPos() {
    if (m_cameraTrans)
        m_destinationPos = m_cameraTrans->Position();
}

void BattleCameraMove::ResetTargetPos() { ClampDestination(); }

void BattleCameraMove::ShakeMove(int32_t index, std::vector<Engine::Vector3> path) {
    // Running past the last offset is how the chain ends. The sign is tested before the cast,
    // which would turn a negative index into a huge one.
    if (!m_cameraTrans || index < 0 || static_cast<size_t>(index) >= path.size())
        return;
    Engine::Transform& rig = *m_cameraTrans;
    // Offsets add up, since each starts from the rig's present place: 1 and then -1 along x bring
    // it back to its start.
    const Engine::Vector3 target = rig.Position() + path[static_cast<size_t>(index)];
    auto& step = Engine::MoveTo(rig, target, kShakeStepSeconds);
    // The target has been worked out above, so the path can be moved into the callback; mutable
    // lets the callback move it on to the next step.
    step.SetOnComplete([self = Handle<BattleCameraMove>(*this), index, path = std::move(path)]() mutable {
        if (self)
            self->ShakeMove(index + 1, std::move(path));
    });
}

}  // namespace Zorlo
