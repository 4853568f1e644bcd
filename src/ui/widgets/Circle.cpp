/*
 * Builds a triangle fan as a mesh at the object's start and recolours it every frame. DrawCircle
 * creates the components and the geometry and leaves the renderer in meshRenderer, which is how
 * OnUpdate finds what to tint.
 */
#include "ui/widgets/Circle.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::UI {

namespace {

/// A whole turn in radians, in single precision.
constexpr float kTurn = 6.2831855f;

}  // namespace

void Circle::OnStart() { DrawCircle(kStartRadius, kStartSegments, GetTransform().Position()); }

void Circle::DrawCircle(float radius, int32_t segments, Engine::Vector3 centerCircle) {
    // Checked before any component is added, so a rejected call leaves the object as it was; it
    // also keeps the step below from dividing by zero.
    if (segments < 1)
        throw std::invalid_argument("A circle needs a segment at least.");
    Engine::MeshFilter& filter = Owner().AddComponent<Engine::MeshFilter>();
    // Overwritten by each call, so OnUpdate tints the renderer of the latest one.
    meshRenderer = Owner().AddComponent<Engine::MeshRenderer>();

    std::vector<Engine::Vector3> vertices;
    vertices.reserve(static_cast<size_t>(segments) + 1);
    // The centre takes index 0, which leaves the rim points at indices 1 to `segments`.
    vertices.emplace_back(centerCircle);
    // The angle grows step by step, as a float, so the last point falls where the rounding takes it.
    const float step = kTurn / static_cast<float>(segments);
    float angle = 0;
    for (int32_t k = 1; k <= segments; ++k) {
        vertices.emplace_back(centerCircle.x + std::cos(angle) * radius,
                              centerCircle.y + std::sin(angle) * radius, 0);
        angle += step;
    }
    std::vector<int32_t> triangles;
    triangles.reserve(static_cast<size_t>(segments) * 3);
    // Each triangle joins the centre to a rim point and the one before it. With 10 segments these
    // are (0, 2, 1) to (0, 10, 9), and (0, 1, 10) closes the ring with the same winding.
    for (int32_t k = 2; k <= segments; ++k)
        triangles.insert(triangles.end(), {0, k, k - 1});
    triangles.insert(triangles.end(), {0, 1, segments});

    Engine::Mesh& mesh = Engine::Object::Create<Engine::Mesh>();
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    filter.sharedMesh = mesh;
}

// Reads `color` afresh each frame, so a change to the field shows without redrawing the mesh.
void Circle::OnUpdate() {
    if (!meshRenderer)
        return;
    if (const Handle<Engine::Material> material = meshRenderer->MaterialInstance())
        material->SetColor(Engine::Material::kColor, color);
}

void Circle::VisitFields(Engine::FieldVisitor& visit) {
    visit("line", line);
    visit("n", n);
    visit("r", r);
    visit("color", color);
    visit("meshRenderer", meshRenderer);
}

}  // namespace Zorlo::UI
