/// A bone of a model that swings after a movement: its first child marks the tip, which a Verlet step pulls
/// back toward the bone's rest direction, damps, weighs down and keeps out of its colliders. Presentation
/// only, in metres and frame time.
#pragma once

#include <vector>

#include "engine/scene/Transform.h"

namespace Zorlo {

struct SpringCollider;

class SpringBone final : public Engine::Component {
public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    /// One simulation step of `deltaSeconds`.
    void Force(float deltaSeconds);
    /// Eases the aimed rotation a tenth of the way back toward the bone's animated pose, and shows it.
    void Resume();

    const Engine::Vector3& CurrTipPos() const { return currTipPos; }
    const Engine::Vector3& PrevTipPos() const { return prevTipPos; }
    float SpringLength() const { return springLength; }
    /// Tip positions in the world, as a test or an editor sets them.
    void SetTipPositions(Engine::Vector3 current, Engine::Vector3 previous);

    // Settings: the model's asset or SpringManager::Init replace them.

    /// The bone's rest direction in its own space.
    Engine::Vector3 boneAxis{-1, 0, 0};
    /// The tip's collision radius, metres.
    float radius = 0.05f;
    float stiffnessForce = 0.01f;
    float dragForce = 0.4f;
    /// A constant force on the tip: a light gravity.
    Engine::Vector3 springForce{0, -0.0001f, 0};
    std::vector<Handle<SpringCollider>> colliders;
    /// Has an editor draw the tip.
    bool debug = true;

private:
    static constexpr float kForceBlend = 0.8f;
    static constexpr float kResumeBlend = 0.1f;

    void OnCreate() override;
    void OnStart() override;
    /// Puts the tip back at springLength from the bone.
    void KeepLength();

    float springLength = 0;
    Handle<Engine::Transform> thisTransform;
    Engine::Vector3 currTipPos{0};
    Engine::Vector3 prevTipPos{0};
    Handle<Engine::Transform> child;
    Engine::Quaternion springRotation = Engine::kNoRotation;
};

}  // namespace Zorlo
