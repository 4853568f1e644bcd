#include "engine/graphics/Mesh.h"

#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void Mesh::VisitFields(FieldVisitor& visit) {
    visit("vertices", vertices);
    visit("uv", uv);
    visit("uv2", uv2);
    visit("colors", colors);
    visit("triangles", triangles);
}

void Mesh::CheckFields() const {
    if (!uv.empty() && uv.size() != vertices.size())
        throw ResourceError("uv: expected one entry per vertex");
    if (!uv2.empty() && uv2.size() != vertices.size())
        throw ResourceError("uv2: expected one entry per vertex");
    if (!colors.empty() && colors.size() != vertices.size())
        throw ResourceError("colors: expected one entry per vertex");
    if (triangles.size() % 3 != 0)
        throw ResourceError("triangles: expected three indices per triangle");
    for (const int32_t index : triangles) {
        if (index < 0 || index >= std::ssize(vertices))
            throw ResourceError("triangles: there is no vertex " + std::to_string(index));
    }
}

}  // namespace Zorlo::Engine
