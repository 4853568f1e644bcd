/// The turn that points an object's forward axis along a direction.
#pragma once

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

namespace Zorlo {

/// With the object's up axis as near to `up` as it can be. A zero direction keeps no turn at all.
inline Engine::Quaternion LookRotation(Engine::Vector3 forward, Engine::Vector3 up = {0, 1, 0}) {
    if (glm::length(forward) == 0)
        return Engine::kNoRotation;
    return glm::quatLookAtLH(glm::normalize(forward), up);
}

/// Turns the transform to face the point.
inline void LookAt(Engine::Transform& transform, Engine::Vector3 point) {
    transform.SetRotation(LookRotation(point - transform.Position()));
}

}  // namespace Zorlo
