/// A free-look camera controller that keeps the camera at a steady height over the ground of a 3D scene: a
/// drag slides its target across the ground in the camera's own axes, the camera eases toward the target,
/// and with FixedHeight it follows the ground's height under and around the target, at a steady rate of
/// steps whatever the frame rate. Only a scene that carries it uses it. Main thread only.
#pragma once

#include "engine/physics/Ray.h"
#include "framework/core/events/IEvent.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

class FixedHeightCamera final : public XBehaviour {
public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Slides the target by a drag's screen movement; a zero movement changes nothing.
    void Move(Engine::Vector2 delta);
    void SetTargetPos(const Engine::Vector3& position) { target = position; }
    /// Follows the ground once: the average height of what the nine rays around the target meet, when any.
    void FollowGround();

    Engine::Vector3 Target() const { return target; }

    /// Height above the ground, found at start.
    float height = 0;
    float Speed = 0.3f;
    /// The share of the way to the target that the camera goes each frame.
    float Smooth = 0.2f;
    /// Spacing of the rays around the target.
    float Interval = 2;
    bool FixedHeight = false;
    /// Ground lower than this is not followed.
    float MiniHeight = 5;

    static constexpr float kRayLength = 1000;
    /// Game seconds of one step of the ground's following.
    static constexpr double kPhysicsStepSeconds = 0.02;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnDrag(const EventPtr& event);

    Engine::Vector3 target{0};
    Engine::Vector3 m_fixPoint{0};
    float m_currY = 0;
    // Game time not yet taken by a step of the ground's following.
    double m_unsteppedSeconds = 0;
    Handle<Engine::Transform> m_Transform;
};

}  // namespace Zorlo
