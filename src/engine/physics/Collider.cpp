#include "engine/physics/Collider.h"

#include "engine/scene/ActiveList.h"

namespace Zorlo::Engine {

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    if (!IsActiveAndEnabled() || ray.Direction() == Vector3(0))
        return std::nullopt;
    std::optional<RaycastHit> hit = Intersect(ray);
    // Written so that a limit that is not a number lets nothing through.
    if (!hit || !(hit->distance <= maxDistance))
        return std::nullopt;
    hit->collider = const_cast<Collider*>(this);
    return hit;
}

const std::vector<Handle<Collider>>& Collider::InWorld() { return ActiveList<Collider>::Members(); }

void Collider::OnEnable() { ActiveList<Collider>::Join(*this); }

void Collider::OnDisable() { ActiveList<Collider>::Leave(*this); }

}  // namespace Zorlo::Engine
