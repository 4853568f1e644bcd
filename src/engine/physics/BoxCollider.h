/// A box collider: a block whose faces are square to its object's local axes.
#pragma once

#include "engine/physics/Collider.h"

namespace Zorlo::Engine {

struct Mesh;

class BoxCollider final : public Collider {
public:
    /// Both in the object's local space. A side of 0 makes a flat box, which rays still meet.
    Vector3 center{0};
    Vector3 size{1};

    /// Encloses the mesh's vertices exactly; an empty mesh gives a point at the origin.
    void FitTo(const Mesh& mesh);

    void VisitFields(FieldVisitor& visit) override;

private:
    std::optional<RaycastHit> Intersect(const Ray& ray) const override;
};

}  // namespace Zorlo::Engine
