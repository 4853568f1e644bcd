/// The components that say what is drawn at a scene object's place.
#pragma once

#include <vector>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

namespace Zorlo::Engine {

struct Material;
struct Mesh;
struct Sprite;

struct Renderer : Component {
    void VisitFields(FieldVisitor& visit) override;

    std::vector<Handle<Material>> sharedMaterials;
    /// Among renderers drawn together, a greater order is drawn later.
    int32_t sortingOrder = 0;
};

struct SpriteRenderer final : Renderer {
    void VisitFields(FieldVisitor& visit) override;

    Handle<Sprite> sprite;
};

/// Names the mesh that the MeshRenderer beside it draws.
struct MeshFilter final : Component {
    void VisitFields(FieldVisitor& visit) override;

    Handle<Mesh> sharedMesh;
};

struct MeshRenderer final : Renderer {};

struct SkinnedMeshRenderer final : Renderer {
    void VisitFields(FieldVisitor& visit) override;

    Handle<Mesh> sharedMesh;
};

ZORLO_ENUM(ParticleRenderMode, Billboard, Mesh);

struct ParticleRenderer final : Renderer {
    void VisitFields(FieldVisitor& visit) override;

    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    /// Each particle's shape in the mode Mesh.
    Handle<Mesh> mesh;
};

struct TrailRenderer final : Renderer {};

}  // namespace Zorlo::Engine
