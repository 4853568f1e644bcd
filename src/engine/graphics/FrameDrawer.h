/// Turns what the scene shows into a frame's draw list, without touching a graphics device.
///
/// Cameras draw in order of rising depth, each into its target texture or the screen, after clearing as it
/// says. A camera sees the renderers and the canvases that stand in front of it on the layers of its mask:
/// first what is opaque, grouped by material and texture, each group in the order in which it was enabled
/// (the depth buffer puts it in order); then what blends, by rising sorting order and, within one order,
/// from far to near, canvases standing at their plane distance; then the lines of the post-renderers beside
/// it; then, when a post-processing layer beside it can draw and its volumes change the picture, its final
/// pass. Canvases without a camera are drawn last, over every picture, by sorting order.
///
/// What shares a texture, a material and a way of drawing goes into one batch: neighbours in that order,
/// and of what blends also those that nothing drawn between them overlaps on the screen, which may then be
/// drawn together without changing the picture: the quads of a particle system, the soldiers of one atlas,
/// the glyphs of a text.
///
/// It notes for RendererVisibility each renderer that a camera draws.
///
/// The drawer keeps its working lists from frame to frame, so that a frame like the last allocates nothing.
#pragma once

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/ImmediateLines.h"
#include "engine/graphics/Renderers.h"
#include "engine/ui/Image.h"

namespace Zorlo::Engine {

class Canvas;
struct LineRenderer;
struct Mesh;
class MeshGraphic;
struct MeshRenderer;
struct ParticleRenderer;
struct Renderer;
struct SpriteRenderer;
struct Text;
struct TextMesh;
struct TextVertex;
struct TrailRenderer;

class FrameDrawer {
public:
    FrameDrawer() : m_lines(*this) {}
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    /// Replaces what the list held with this frame's picture.
    void Collect(DrawList& list);

    /// A camera's world-to-clip transform, for a picture drawn into a texture upside down so that its top
    /// row is the texture's first.
    static glm::mat4 ViewProjection(const Camera& camera);

private:
    friend class ImmediateLines;

    /// How the pixels of the screen that a canvas covers map into clip space.
    struct CanvasPlacement {
        float width = 1;
        float height = 1;
        /// The clip depth and w of the plane the canvas stands on.
        float clipZ = 0;
        float clipW = 1;
        float flipY = 1;
        bool depthTest = false;

        /// A corner of a quad on the canvas, from its position in the canvas's pixels before `toPixels`.
        DrawVertex Corner(glm::vec2 position, glm::vec2 uv, Color color, const glm::mat4& toPixels) const;
        /// A point of the canvas's pixels in clip space, x and y over w.
        glm::vec2 ClipPoint(glm::vec2 pixel) const;
    };

    /// Something a camera draws that must be put in order first.
    struct Item {
        const Renderer* renderer = nullptr;
        Canvas* canvas = nullptr;
        int32_t order = 0;
        /// Metres in front of the camera.
        float distance = 0;
        uint32_t sequence = 0;
    };

    /// An opaque renderer, and the material and texture that its batch is drawn with.
    struct Opaque {
        const Renderer* renderer = nullptr;
        std::pair<ObjectId, ObjectId> group;
        uint32_t sequence = 0;
    };

    /// A rectangle of clip space, x and y over w.
    struct Bounds {
        glm::vec2 low{std::numeric_limits<float>::max()};
        glm::vec2 high{std::numeric_limits<float>::lowest()};

        static Bounds Everything() {
            return {glm::vec2(std::numeric_limits<float>::lowest()),
                    glm::vec2(std::numeric_limits<float>::max())};
        }
        void Include(glm::vec2 point) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        void Include(const Bounds& other) {
            low = glm::min(low, other.low);
            high = glm::max(high, other.high);
        }
        bool Overlaps(const Bounds& other) const {
            return low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y &&
                   other.low.y <= high.y;
        }
    };

    /// Batches of one state drawn together, and what each of them and all of them cover.
    struct Run {
        std::vector<size_t> batches;
        std::vector<Bounds> pieces;
        Bounds bounds;

        bool Overlaps(const Bounds& other) const {
            return bounds.Overlaps(other) &&
                   std::ranges::any_of(pieces, [&](const Bounds& piece) { return piece.Overlaps(other); });
        }
    };

    void DrawCamera(Camera& camera);
    /// Joins each batch from `first` on to an earlier one of the same state where nothing between covers it.
    void MergeBatchesFrom(size_t first);
    Bounds BoundsOf(const DrawBatch& batch) const;
    void DrawOverlayCanvases();
    void BeginPass(Texture* target, int32_t width, int32_t height, CameraClear clear, Color background);
    void DrawRenderer(const Renderer& renderer);
    /// What a renderer's first material says, or else what its kind does without one.
    BlendMode BlendOf(const Renderer& renderer);
    /// Whether anything that the renderer draws may fall inside the camera's view volume; false only when
    /// all of it lies beyond one of the volume's sides.
    bool MayShow(const Renderer& renderer) const;
    /// The same for a box in the world, by its centre and three half edges that need not be square.
    bool BoxMayShow(Vector3 centre, Vector3 edgeX, Vector3 edgeY, Vector3 edgeZ) const;
    /// A box between two corners in an object's space, and one in the world along its axes.
    bool LocalBoxMayShow(const glm::mat4& toWorld, Vector3 low, Vector3 high) const;
    bool WorldBoxMayShow(Vector3 low, Vector3 high) const;
    /// The same for a text's laid-out quads in its object's space.
    bool TextMayShow(const std::vector<TextVertex>& verts, Vector2 shift, float metresPerPixel,
                     const glm::mat4& toWorld) const;
    /// A run along one side of a sprite's drawn rectangle, in metres from its edge, and the run of the
    /// sprite's pixels that it shows, counted from the sprite's left or bottom edge.
    struct Slice {
        float from = 0;
        float to = 0;
        float pixelFrom = 0;
        float pixelTo = 0;
    };

    static void SliceAxis(SpriteDrawMode mode, float drawn, float own, float pixels, float startBorder,
                          float endBorder, std::vector<Slice>& slices);
    void DrawSprite(const SpriteRenderer& renderer);
    void DrawMesh(const Renderer& renderer, const Mesh* mesh);
    void DrawMeshOnDevice(const Renderer& renderer, const Mesh& mesh);
    void DrawLine(const LineRenderer& renderer);
    void DrawParticles(const ParticleRenderer& renderer);
    void DrawParticleMeshes(const ParticleRenderer& renderer, const Mesh& mesh);
    void DrawTrail(const TrailRenderer& renderer);
    void DrawTextMesh(const TextMesh& renderer);
    /// Gives the camera's pass the final pass of its post-processing layer, when that changes anything.
    void AddFinalPass(const Camera& camera);
    void RunPostRenderers(Camera& camera);
    void DrawCanvas(Canvas& canvas, const CanvasPlacement& placement);
    void DrawGraphicsBelow(const Transform& transform, const Canvas& root, const CanvasPlacement& placement);
    void DrawImage(const Image& image, const glm::mat4& toPixels, const CanvasPlacement& placement);
    void DrawText(Text& text, const glm::mat4& toPixels, const CanvasPlacement& placement);
    void DrawMeshGraphic(MeshGraphic& graphic, const glm::mat4& toPixels, const CanvasPlacement& placement);
    /// Gives an interface graphic's batch the clip of the masks above it.
    void ClipToMasks(DrawBatch& state) const;
    /// A vertex colour of an interface graphic as the buttons above it show it.
    Color ShadeByButtons(Color color) const;
    void AddLineSegment(const Material* material, Color color, Vector3 from, Vector3 to);

    /// The batch that the next indices join: the pass's last one when it shares the state, else a new one.
    size_t BatchFor(const DrawBatch& state);
    /// A quad of four vertices in the order of its outline; two triangles.
    void AddQuad(const DrawBatch& state, const DrawVertex (&corners)[4]);
    glm::vec4 ToClip(Vector3 world) const;

    DrawList* m_list = nullptr;
    ImmediateLines m_lines;
    // The camera being drawn.
    const Camera* m_camera = nullptr;
    glm::mat4 m_viewProjection{1};
    Vector3 m_cameraPosition{0};
    Vector3 m_cameraForward{0, 0, 1};
    Vector3 m_cameraRight{1, 0, 0};
    Vector3 m_cameraUp{0, 1, 0};

    /// Materials that the camera has met and how they blend, so that their shaders' names are read once.
    static constexpr size_t kRememberedBlends = 16;
    /// The share of a box's size in clip space by which it must lie beyond a side to be left out.
    static constexpr float kCullMargin = 1e-4f;
    std::vector<std::pair<const Material*, BlendMode>> m_blends;
    size_t m_nextBlend = 0;

    std::vector<Camera*> m_cameras;
    std::vector<Item> m_items;
    std::vector<Opaque> m_opaque;
    /// BatchFor joins no batch before this one.
    size_t m_joinFrom = 0;
    std::vector<Run> m_runs;
    std::vector<uint32_t> m_mergedIndices;
    std::vector<DrawBatch> m_mergedBatches;
    std::vector<Handle<Canvas>> m_canvases;
    /// The clip of the masks above the interface graphic being drawn, when there are any.
    bool m_clips = false;
    Bounds m_clip;
    /// What the buttons above the interface graphic being drawn make of it: a tint, a grey, and a change of
    /// place and size in screen pixels.
    Color m_buttonTint{1, 1, 1, 1};
    bool m_buttonGrey = false;
    glm::mat4 m_buttonPixels{1};
    std::vector<UiVertex> m_uiVertices;
    std::vector<Slice> m_slicesX;
    std::vector<Slice> m_slicesY;
    // A trail's points, head first, and the widths and colours that go with them.
    std::vector<Vector3> m_bandPoints;
    std::vector<float> m_bandAges;
};

}  // namespace Zorlo::Engine
