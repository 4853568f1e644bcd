/// A sphere collider: a ball about a point of its object.
#pragma once

#include "engine/physics/Collider.h"

namespace Zorlo::Engine {

class SphereCollider final : public Collider {
public:
    /// In the object's local space; the radius in its units.
    Vector3 center{0};
    float radius = 0.5f;

    /// The ball in the world: the centre placed by the transform, and the radius stretched by the
    /// transform's largest stretch along any of its axes, so a stretched object keeps a round ball.
    Vector3 WorldCenter() const;
    float WorldRadius() const;

    void VisitFields(FieldVisitor& visit) override;

private:
    std::optional<RaycastHit> Intersect(const Ray& ray) const override;
};

}  // namespace Zorlo::Engine
