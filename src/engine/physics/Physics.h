/// Ray casts against the colliders in the world.
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Ray.h"
#include "engine/scene/Layers.h"

namespace Zorlo::Engine::Physics {

/// The nearest meeting within maxDistance with a collider whose object is on one of the mask's layers.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimitedDistance,
                                  LayerMask mask = kAllLayers);

/// Every such meeting, one per collider, nearest first; at equal distances the collider that joined the
/// world first comes first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimitedDistance,
                                   LayerMask mask = kAllLayers);

}  // namespace Zorlo::Engine::Physics
