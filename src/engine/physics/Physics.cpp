#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

namespace {

/// Shows `take` each meeting with a collider on the mask's layers, in the order the colliders joined.
template <class Take>
void VisitHits(const Ray& ray, float maxDistance, LayerMask mask, Take take) {
    for (const Handle<Collider>& handle : Collider::InWorld()) {
        const Collider* collider = handle.Get();
        if (!collider || !MaskIncludes(mask, collider->Owner().Layer()))
            continue;
        if (std::optional<RaycastHit> hit = collider->Raycast(ray, maxDistance))
            take(*hit);
    }
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    std::optional<RaycastHit> nearest;
    // Strictly nearer, so that the first to join wins a tie, as in RaycastAll.
    VisitHits(ray, maxDistance, mask, [&](const RaycastHit& hit) {
        if (!nearest || hit.distance < nearest->distance)
            nearest = hit;
    });
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    VisitHits(ray, maxDistance, mask, [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

}  // namespace Zorlo::Engine
