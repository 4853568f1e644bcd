#include "battle/view/spring/SpringBone.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/view/spring/SpringCollider.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

/// Below this, in the cosine's distance from -1, two directions count as opposite.
constexpr float kOpposite = 1e-6f;

/// The interpolation of quaternions along the straight line between them, normalised: the shorter way round.
Quaternion NormalisedLerp(Quaternion from, Quaternion to, float t) {
    if (glm::dot(from, to) < 0)
        to = -to;
    const Quaternion mixed = from * (1 - t) + to * t;
    const float length = glm::length(mixed);
    return length > 0 ? mixed / length : to;
}

/// The direction of `vector`, or zero for a vector without one.
Vector3 DirectionOf(Vector3 vector) {
    const float length = glm::length(vector);
    return length > 0 ? vector / length : Vector3(0);
}

/// The shortest turn that takes direction `from` onto direction `to`.
Quaternion FromToRotation(Vector3 from, Vector3 to) {
    from = DirectionOf(from);
    to = DirectionOf(to);
    if (glm::length(from) == 0 || glm::length(to) == 0)
        return Engine::kNoRotation;
    const float cosine = glm::dot(from, to);
    if (cosine < -1 + kOpposite) {
        // Opposite directions: half a turn about any axis across them.
        Vector3 axis = glm::cross(Vector3(1, 0, 0), from);
        if (glm::length(axis) < kOpposite)
            axis = glm::cross(Vector3(0, 1, 0), from);
        axis = DirectionOf(axis);
        return {0, axis.x, axis.y, axis.z};
    }
    const Vector3 axis = glm::cross(from, to);
    return glm::normalize(Quaternion(1 + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

void SpringBone::VisitFields(Engine::FieldVisitor& visit) {
    visit("boneAxis", boneAxis);
    visit("radius", radius);
    visit("stiffnessForce", stiffnessForce);
    visit("dragForce", dragForce);
    visit("springForce", springForce);
    visit("colliders", colliders);
    visit("debug", debug);
}

void SpringBone::OnCreate() { thisTransform = GetTransform(); }

void SpringBone::OnStart() {
    const Engine::Transform& bone = GetTransform();
    springRotation = bone.Rotation();
    if (bone.ChildCount() == 0)
        return;
    child = bone.Child(0);
    const Vector3 tip = child->Position();
    springLength = glm::distance(bone.Position(), tip);
    currTipPos = tip;
    prevTipPos = tip;
}

void SpringBone::SetTipPositions(Vector3 current, Vector3 previous) {
    currTipPos = current;
    prevTipPos = previous;
}

void SpringBone::KeepLength() {
    const Vector3 bonePosition = thisTransform->Position();
    currTipPos = bonePosition + DirectionOf(currTipPos - bonePosition) * springLength;
}

void SpringBone::Force(float deltaSeconds) {
    // A bone without a tip has nothing to swing, and a frame without time no step to take.
    if (!child || !thisTransform || deltaSeconds <= 0)
        return;
    Engine::Transform& bone = *thisTransform;
    const float squared = deltaSeconds * deltaSeconds;

    Vector3 force = bone.Rotation() * (boneAxis * stiffnessForce) / squared;
    force += (prevTipPos - currTipPos) * dragForce / squared;
    force += springForce / squared;

    const Vector3 oldTip = currTipPos;
    currTipPos = (currTipPos - prevTipPos) + currTipPos + force * squared;
    KeepLength();

    for (const Handle<SpringCollider>& collider : colliders) {
        if (!collider)
            continue;
        const Vector3 centre = collider->GetTransform().Position();
        const float reach = radius + collider->radius;
        if (glm::distance(currTipPos, centre) <= reach) {
            currTipPos = centre + DirectionOf(currTipPos - centre) * reach;
            KeepLength();
        }
    }
    prevTipPos = oldTip;

    const Quaternion current = bone.Rotation();
    const Vector3 worldAxis = current * boneAxis;
    springRotation = FromToRotation(worldAxis, currTipPos - bone.Position()) * current;
    bone.SetRotation(NormalisedLerp(current, springRotation, kForceBlend));
}

void SpringBone::Resume() {
    if (!thisTransform)
        return;
    Engine::Transform& bone = *thisTransform;
    springRotation = NormalisedLerp(springRotation, bone.Rotation(), kResumeBlend);
    bone.SetRotation(springRotation);
}

}  // namespace Zorlo
