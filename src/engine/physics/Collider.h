/// A shape on a scene object that ray casts can meet. A collider is in the world while it is active and
/// enabled, and its shape follows its object's transform, scale and rotation included. Nothing here moves
/// or pushes: the shapes answer rays, and that is all the game asks of them.
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace Zorlo::Engine {

class Collider : public Component {
public:
    /// Where this collider alone meets the ray within that distance; nothing while it is out of the world.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimitedDistance) const;

    /// The colliders in the world, in the order in which they joined it.
    static const std::vector<Handle<Collider>>& InWorld();

protected:
    Collider() = default;

    /// The first point where a ray of unit direction meets the shape at a distance of 0 or more, in world
    /// space. The collider is filled in by the caller.
    virtual std::optional<RaycastHit> Intersect(const Ray& ray) const = 0;

private:
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace Zorlo::Engine
