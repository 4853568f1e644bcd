/*
 * Brings a ray's direction to unit length once, at construction.
 */
#include "engine/physics/Ray.h"

#include <glm/geometric.hpp>

namespace Zorlo::Engine {

Ray::Ray(Vector3 origin, Vector3 direction) : m_origin(origin), m_direction(0) {
    const float length = glm::length(direction);
    // A NaN length fails this too, leaving the direction zero.
    if (length > 0)
        m_direction = direction / length;
}

}  // namespace Zorlo::Engine
