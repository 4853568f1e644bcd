/// A half-line through the scene, and what a ray cast meets on it.
#pragma once

#include <limits>

#include "engine/base/Handle.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

class Collider;

/// Any length is accepted; a ray cast with this one has no end.
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

class Ray {
public:
    /// The direction is made of unit length, so that the parameter along the ray is a distance in metres.
    /// A zero direction stays zero, and such a ray meets nothing.
    Ray(Vector3 origin, Vector3 direction);

    Vector3 Origin() const { return m_origin; }
    Vector3 Direction() const { return m_direction; }
    Vector3 PointAt(float distance) const { return m_origin + m_direction * distance; }

private:
    Vector3 m_origin;
    Vector3 m_direction;
};

struct RaycastHit {
    Vector3 point{0};
    /// Of unit length, and facing the ray: a ray that starts inside a shape gets the inward normal where it
    /// leaves.
    Vector3 normal{0};
    /// From the ray's origin to the point, in metres.
    float distance = 0;
    Handle<Collider> collider;
};

}  // namespace Zorlo::Engine
