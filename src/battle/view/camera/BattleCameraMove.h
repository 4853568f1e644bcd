/// The mover of the battle camera's rig. It sits on the camera's object but moves the rig, and the camera,
/// a child of the rig, goes with it. It plays the opening sweep from the opponent's rear to the own front,
/// whose end declares the local player ready; then it follows the hero of side A's frontmost army, lets
/// the player drag the view over the ground, and shakes the rig when the battle asks.
#pragma once

#include <memory>
#include <vector>

#include "config/Rows.h"
#include "config/Table.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "framework/core/events/IEvent.h"

namespace Zorlo {

class ILHeroObject;
class IUIHolder;

class BattleCameraMove final : public Engine::Component {
public:
    /// How fast the rig closes on a followed hero: the share of the way per second.
    static constexpr float kFollowRate = 3;
    /// The shake path's points per whole second of its length, and the decay of each swing.
    static constexpr int32_t kShakePointsPerSecond = 12;
    static constexpr float kShakeFirstSwing = 0.5f;
    static constexpr float kShakeDecay = 0.9f;
    /// The length of each step of ShakeMove, in seconds.
    static constexpr float kShakeStepSeconds = 0.05f;

    BattleCameraMove();

    /// Takes the rig and where it heads first, in metres, with the bounds of that destination and the
    /// rate of a drag (the share of the way per second), and listens for drags, shakes and the start of
    /// the fight until the component is destroyed.
    void Init(Engine::Transform& cameraTrans, Engine::Vector3 initPos, float minX, float maxX, float minZ,
              float maxZ, float dragSpeed);

    /// Plays the opening sweep of that camera row. A row without five steps, a missing battle parameter or
    /// a side without a living army leaves the sweep out; the player is declared ready all the same.
    void DoBattleBeginShowMove(Config::RowPtr<Config::CfgBattleCameraPara> para);

    /// A hero to follow; null changes nothing.
    void SetFollowTarget(std::shared_ptr<ILHeroObject> go);

    /// The follow and drag step of a frame.
    void CaculateCamera();

    /// The sweep, while it runs.
    void Pause();
    void Resume();
    void OnBattleEnd();

    /// Moves the rig along z toward `targetZ` at `speed` metres a second, from the next frame on.
    void LinerMove(float targetZ, float speed);
    void LinerMoveEnd();
    /// The destination becomes the rig's position.
    void ResetDestinationPos();
    /// Brings the destination within the bounds.
    void ResetTargetPos();
    /// Steps the rig through the offsets from `index` on, each from where the one before ended, in
    /// kShakeStepSeconds each.
    void ShakeMove(int32_t index, std::vector<Engine::Vector3> path);

    bool IsShaking() const { return m_bShaking; }
    bool IsDraging() const { return m_bDraging; }
    bool IsFollowing() const { return m_bFollowing; }
    bool IsShowingAnimation() const { return m_bShowAnimation; }
    bool IsLinearMoving() const { return m_bLinearMoveing; }
    const std::shared_ptr<ILHeroObject>& FollowTarget() const { return m_currentHeroObj; }
    Engine::Vector3 DestinationPos() const { return m_destinationPos; }
    float TargetX() const { return m_targetX; }
    float FollowDiffPosZ() const { return m_followDiffPosZ; }
    /// The sweep, until it is over or the component goes.
    Handle<Engine::Sequence> CameraMoveTween() const { return m_cameraMoveTween; }

private:
    void OnUpdate() override;
    void OnDestroy() override;

    void OnTouchDrag(const EventPtr& evt);
    void OnBattleShakeCamera(const EventPtr& evt);
    void OnBattleStart(const EventPtr& evt);

    /// False, with a line in the log, when the sweep cannot be laid out.
    bool DoPathMove();
    void OnShowMoveComplete();
    void HandleCameraDrag(Engine::Vector2 delta);
    void UpdateLinearMove();
    void ClampDestination();

    IUIHolder* m_holder;
    Handle<Engine::Transform> m_cameraTrans;
    bool m_canMove = false;
    bool m_bShaking = false;
    bool m_bDraging = false;
    bool m_bFollowing = false;
    bool m_bListening = false;
    std::shared_ptr<ILHeroObject> m_currentHeroObj;
    Engine::Vector3 m_destinationPos{0};
    float m_dragSpeed = 30;
    float m_minX = 0;
    float m_maxX = 0;
    float m_minZ = -10;
    float m_maxZ = 10;
    Config::RowPtr<Config::CfgBattleCameraPara> m_cameraPara;
    Handle<Engine::Sequence> m_cameraMoveTween;
    bool m_bShowAnimation = false;
    float m_targetX = 0;
    float m_followDiffPosZ = 0;
    float m_speed = 0;
    bool m_bLinearMoveing = false;
    float m_moveStartZ = 0;
    float m_moveEndZ = 0;
};

}  // namespace Zorlo
