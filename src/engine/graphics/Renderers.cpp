#include "engine/graphics/Renderers.h"

#include <algorithm>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Sprite.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/ActiveList.h"

namespace Zorlo::Engine {

void Renderer::VisitFields(FieldVisitor& visit) {
    visit("materials", sharedMaterials);
    visit("sortingOrder", sortingOrder);
    visit("lightmapIndex", lightmapIndex);
    visit("lightmapScaleOffset", lightmapScaleOffset);
}

const Material* Renderer::FirstMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().Get();
}

void Renderer::OnEnable() { ActiveList<Renderer>::Join(*this); }

void Renderer::OnDisable() { ActiveList<Renderer>::Leave(*this); }

void SpriteRenderer::VisitFields(FieldVisitor& visit) {
    Renderer::VisitFields(visit);
    visit("sprite", sprite);
    visit("color", color);
    visit("flipX", flipX);
    visit("flipY", flipY);
}

void LineRenderer::VisitFields(FieldVisitor& visit) {
    Renderer::VisitFields(visit);
    visit("positions", positions);
    visit("useWorldSpace", useWorldSpace);
    visit("startWidth", startWidth);
    visit("endWidth", endWidth);
    visit("startColor", startColor);
    visit("endColor", endColor);
}

void LineRenderer::SetPositionCount(int32_t count) {
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int32_t index, glm::vec3 position) {
    positions.at(static_cast<size_t>(index)) = position;
}

void MeshFilter::VisitFields(FieldVisitor& visit) { visit("mesh", sharedMesh); }

void SkinnedMeshRenderer::VisitFields(FieldVisitor& visit) {
    Renderer::VisitFields(visit);
    visit("mesh", sharedMesh);
}

void ParticleRenderer::VisitFields(FieldVisitor& visit) {
    Renderer::VisitFields(visit);
    visit("renderMode", renderMode);
    visit("mesh", mesh);
}

}  // namespace Zorlo::Engine
