/// The components that say what is drawn at a scene object's place.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "engine/base/Enum.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"

namespace Zorlo::Engine {

struct Material;
struct Mesh;
struct Sprite;

/// Which of the renderers below a renderer is, so that drawing it needs no cast.
ZORLO_ENUM(RendererKind, Sprite, Mesh, SkinnedMesh, Particles, Trail, Line, Text);

/// The renderers that are active and enabled are drawn by every camera whose mask has their object's layer.
/// The components of the object that are VisibilityReceivers hear when a renderer comes into view or leaves.
///
/// A renderer draws with `sharedMaterials`, which may be shared with other renderers. Materials() gives it
/// materials of its own instead, so that a change to one shows on this renderer alone.
struct Renderer : Component {
    void VisitFields(FieldVisitor& visit) override;
    /// The first shared material, or null.
    const Material* FirstMaterial() const;
    RendererKind Kind() const { return m_kind; }

    /// The renderer's own materials, which are then also its shared ones: a read puts a copy in place of
    /// each material that is not its own yet (an empty slot stays empty), so that a second read makes no
    /// copies. Its own are those that it copied and those given to SetMaterials. The renderer destroys the
    /// copies that it made when it is destroyed itself, unless another renderer draws with them.
    const std::vector<Handle<Material>>& Materials();
    /// Makes these the renderer's own materials as they are, without copying them.
    void SetMaterials(std::vector<Handle<Material>> materials);
    /// The first of Materials(); empty when there are none.
    Handle<Material> MaterialInstance();

    std::vector<Handle<Material>> sharedMaterials;
    /// Among what blends, a higher order is drawn later, over a lower one; equal orders go far to near.
    int32_t sortingOrder = 0;
    /// The baked light map that lights it, by its place in Lightmaps(); -1 for none.
    int32_t lightmapIndex = -1;
    /// Where its part of that light map lies: scale x, scale y, offset x, offset y.
    glm::vec4 lightmapScaleOffset{1, 1, 0, 0};

protected:
    explicit Renderer(RendererKind kind) : m_kind(kind) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDispose() override;

private:
    friend class RendererVisibility;

    RendererKind m_kind;
    /// The last drawing in which a camera drew it, and whether its object has been told that it is in view.
    uint64_t m_seenInDrawing = 0;
    bool m_isInView = false;
    /// For each slot, the material that counts as the renderer's own there; 0 for none.
    std::vector<ObjectId> m_ownMaterials;
    /// The copies that Materials() made.
    std::vector<Handle<Material>> m_madeCopies;
};

/// How a sprite renderer fills its rectangle. Simple shows the sprite at its own size. Sliced stretches it
/// to `size`, its borders kept at their own widths and heights. Tiled repeats the whole sprite at its own
/// size across `size`, from the left and bottom edges; the tiles at the right and top are cut where the
/// rectangle ends.
ZORLO_ENUM(SpriteDrawMode, Simple, Sliced, Tiled);

/// A sprite standing in the object's x-y plane, its pivot at the object's position, sized by its pixels
/// per unit.
struct SpriteRenderer final : Renderer {
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}
    void VisitFields(FieldVisitor& visit) override;

    Handle<Sprite> sprite;
    /// Multiplies the sprite's colours.
    Color color{1, 1, 1, 1};
    /// Mirror the picture across its vertical or horizontal axis through the pivot.
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// The rectangle that a sliced or tiled sprite fills, in metres; its pivot stands at the same fractions
    /// of it as the sprite's pivot of the sprite.
    glm::vec2 size{1, 1};

    /// What is drawn, in metres: `size` when sliced or tiled, else the sprite's pixels over its pixels per
    /// unit (0 by 0 without a sprite).
    glm::vec2 DrawnSize() const;
};

/// Names the mesh that the MeshRenderer beside it draws.
struct MeshFilter final : Component {
    void VisitFields(FieldVisitor& visit) override;

    Handle<Mesh> sharedMesh;
};

struct MeshRenderer final : Renderer {
    MeshRenderer() : Renderer(RendererKind::Mesh) {}
};

struct SkinnedMeshRenderer final : Renderer {
    SkinnedMeshRenderer() : Renderer(RendererKind::SkinnedMesh) {}
    void VisitFields(FieldVisitor& visit) override;

    Handle<Mesh> sharedMesh;
};

ZORLO_ENUM(ParticleRenderMode, Billboard, Mesh);

struct ParticleRenderer final : Renderer {
    ParticleRenderer() : Renderer(RendererKind::Particles) {}
    void VisitFields(FieldVisitor& visit) override;

    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    /// Each particle's shape in the mode Mesh.
    Handle<Mesh> mesh;
};

/// A band that a moving object leaves behind: a point each time it has moved `minVertexDistance`, each
/// point dropped `time` seconds of game time after it was laid. The band runs from the object through its
/// points and turns its face to the camera; its width and colour go from the start values at the object to
/// the end values at a point `time` seconds old. Becoming active clears what an earlier use left.
struct TrailRenderer final : Renderer {
    TrailRenderer() : Renderer(RendererKind::Trail) {}
    void VisitFields(FieldVisitor& visit) override;

    /// Forgets every point laid so far.
    void Clear();
    /// The points laid, oldest first, in the world; the object's own place follows them when drawn.
    int32_t PositionCount() const { return static_cast<int32_t>(m_points.size()); }
    /// Throws for an index outside the list.
    glm::vec3 GetPosition(int32_t index) const;

    /// Seconds a point lasts.
    float time = 5;
    /// Metres.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    /// Metres the object moves before a new point is laid.
    float minVertexDistance = 0.1f;
    /// Without it no point is laid, and those laid age away.
    bool emitting = true;

private:
    friend class FrameDrawer;

    struct Point {
        glm::vec3 position{0};
        /// Game time when it was laid.
        double laidAt = 0;
    };

    void OnEnable() override;
    void OnLateUpdate() override;
    /// Drops the points older than `time`.
    void Age(double now);

    std::vector<Point> m_points;
};

/// A band through its points that turns its face to the camera, its width and colour running from the
/// first point's values to the last's.
struct LineRenderer final : Renderer {
    LineRenderer() : Renderer(RendererKind::Line) {}
    void VisitFields(FieldVisitor& visit) override;

    int32_t PositionCount() const { return static_cast<int32_t>(positions.size()); }
    /// Grows or shrinks the list of points; new ones are at the origin.
    void SetPositionCount(int32_t count);
    /// Throws for an index outside the list.
    void SetPosition(int32_t index, glm::vec3 position);

    /// In the world, or in the object's space without useWorldSpace.
    std::vector<glm::vec3> positions{glm::vec3(0), glm::vec3(0)};
    bool useWorldSpace = true;
    /// In metres.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
};

}  // namespace Zorlo::Engine
