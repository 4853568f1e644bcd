#include "engine/physics/SphereCollider.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

Vector3 SphereCollider::WorldCenter() const { return GetTransform().TransformPoint(center); }

float SphereCollider::WorldRadius() const {
    const Matrix& localToWorld = GetTransform().LocalToWorld();
    const float stretch =
        std::max({glm::length(Vector3(localToWorld[0])), glm::length(Vector3(localToWorld[1])),
                  glm::length(Vector3(localToWorld[2]))});
    return std::abs(radius) * stretch;
}

void SphereCollider::VisitFields(FieldVisitor& visit) {
    visit("center", center);
    visit("radius", radius);
}

// With a unit direction d and o the origin less the centre, the points at distance t solve
// t² + 2(o·d)t + o·o − r² = 0, so t = −(o·d) ± √(r² − e²), where e is the distance from the centre to the
// ray's line. Measuring e directly, instead of subtracting two large squares, keeps the test exact for
// rays that pass close by.
std::optional<RaycastHit> SphereCollider::Intersect(const Ray& ray) const {
    const Vector3 centre = WorldCenter();
    const float worldRadius = WorldRadius();
    if (worldRadius == 0)
        return std::nullopt;

    const Vector3 fromCentre = ray.Origin() - centre;
    const float along = glm::dot(fromCentre, ray.Direction());
    const Vector3 offLine = fromCentre - along * ray.Direction();
    const float halfChordSquared = worldRadius * worldRadius - glm::dot(offLine, offLine);
    if (halfChordSquared < 0)
        return std::nullopt;

    const float halfChord = std::sqrt(halfChordSquared);
    const float enter = -along - halfChord;
    const float exit = -along + halfChord;
    if (exit < 0)
        return std::nullopt;

    // From inside the ray meets the surface where it leaves, and the normal there faces back inward.
    const bool isInside = enter < 0;
    RaycastHit hit;
    hit.distance = isInside ? exit : enter;
    hit.point = ray.PointAt(hit.distance);
    const Vector3 outward = (hit.point - centre) / worldRadius;
    hit.normal = glm::normalize(isInside ? -outward : outward);
    return hit;
}

}  // namespace Zorlo::Engine
