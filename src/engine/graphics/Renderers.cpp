#include "engine/graphics/Renderers.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Sprite.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void Renderer::VisitFields(FieldVisitor& visit) {
    visit("materials", sharedMaterials);
    visit("sortingOrder", sortingOrder);
}

void SpriteRenderer::VisitFields(FieldVisitor& visit) {
    Renderer::VisitFields(visit);
    visit("sprite", sprite);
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
