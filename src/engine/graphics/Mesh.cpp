#include "engine/graphics/Mesh.h"

#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void Mesh::VisitFields(FieldVisitor& visit) {
    visit("vertices", vertices);
    visit("uv", uv);
    visit("triangles", triangles);
}

void Mesh::CheckFields() const {
    if (!uv.empty() && uv.size() != vertices.size())
        throw ResourceError("uv: expected one entry per vertex");
    if (triangles.size() % 3 != 0)
        throw ResourceError("triangles: expected three indices per triangle");
    for (const int32_t index : triangles) {
        if (index < 0 || index >= std::ssize(vertices))
            throw ResourceError("triangles: there is no vertex " + std::to_string(index));
    }
}

}  // namespace Zorlo::Engine
