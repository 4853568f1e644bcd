/*
 * Fills a DrawList with one frame: a pass for each camera that can draw, by rising depth, then one
 * for the overlay canvases if there are any. A camera's pass takes opaque renderers, then blended
 * renderers and its canvases in sorted order, then the lines of post renderers. The draw methods
 * append clip-space vertices through BatchFor, which extends the last batch when the state
 * matches; MergeBatchesFrom later joins blended batches that are not neighbours. The camera
 * fields, mask clip and button state are members shared by these methods, so they must be set
 * before anything that reads them runs.
 */
#include "engine/graphics/FrameDrawer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <tuple>

#include "engine/graphics/DeviceShaders.h"
#include "engine/graphics/DrawMath.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessLayer.h"
#include "engine/graphics/RendererVisibility.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextMesh.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace Zorlo::Engine {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr std::string_view kCutTopProperty = "_Offset";
/// How many runs of batches back a batch may move to join one of its kind.
constexpr size_t kMergeWindow = 64;
/// Tiles of a tiled sprite along each side at most.
constexpr float kMaxTilesPerSide = 256;
/// Points of a trail closer than this are one.
constexpr float kSamePoint = 1e-5f;

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Keeps the brightness and drops the hue, as the grey shader does to the picture.
Color Grey(Color color) {
    // A plain mean of the channels: (0.9, 0.3, 0) becomes 0.4 in all three, and alpha is kept.
    const float mean = (color.r + color.g + color.b) / 3;
    return {mean, mean, mean, color.a};
}

/// Whether a mesh holds together: whole triangles of vertices that exist. A mesh built by code may not, and
/// the device must never read past its vertices.
bool IsWhole(const Mesh& mesh) {
    // Signed, as the indices are: with 4 vertices, 0 to 3 pass, while -1 and 4 do not. A single
    // bad index rejects the whole mesh.
    const auto count = std::ssize(mesh.vertices);
    return count > 0 && !mesh.triangles.empty() && mesh.triangles.size() % 3 == 0 &&
           std::ranges::none_of(mesh.triangles,
                                [count](int32_t index) { return index < 0 || index >= count; });
}

// Does not clamp t; the line and trail code pass values from 0 to 1.
Color Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

/// A material's "_Offset", as the fraction of its picture left undrawn from the top.
float CutTopOf(const Material& material) {
    const auto found = material.floats.find(kCutTopProperty);
    // A NaN would pass through std::clamp, as both of its comparisons fail, so it counts as
    // nothing cut off, like a missing property.
    if (found == material.floats.end() || std::isnan(found->second))
        return 0;
    return std::clamp(found->second, 0.0f, 1.0f);
}

/// The state of a batch of a material's main texture, or of an override such as a sprite's.
DrawBatch StateOf(const Material* material, const Texture* texture, BlendMode blend) {
    // What is not set here keeps the defaults of DrawBatch: triangles, no depth test or write, no
    // repeat, no clip. Callers change those before asking for a batch, because the fields decide
    // which batch the vertices join.
    DrawBatch state;
    state.material = material;
    state.texture = texture;
    state.textureId = texture ? texture->Id() : 0;
    state.blend = blend;
    state.tint = material ? material->Tint() : kWhite;
    state.cutTop = material ? CutTopOf(*material) : 0;
    return state;
}

/// The state of a mesh or line drawn in the world with its first material: depth-tested, writing depth
/// only when opaque, its texture repeating.
DrawBatch WorldStateOf(const Renderer& renderer, BlendMode blend) {
    const Material* material = renderer.FirstMaterial();
    // Without a material both pointers are null and the texture id is 0, so the vertex colours
    // alone show.
    DrawBatch state = StateOf(material, material ? material->MainTexture() : nullptr, blend);
    state.depthTest = true;
    // MergeBatchesFrom changes the order of blended batches and relies on their never writing
    // depth; a blended batch that did could hide what is now drawn after it.
    state.depthWrite = state.blend == BlendMode::Opaque;
    state.repeat = true;
    return state;
}

/// The scale (x, y) and offset (z, w) of the renderer's main texture.
glm::vec4 MainTextureScaleOffset(const Renderer& renderer) {
    const Material* material = renderer.FirstMaterial();
    return material ? material->TextureScaleOffset(Material::kMainTexture) : glm::vec4(1, 1, 0, 0);
}

/// What sets an opaque renderer's batch apart: its material and its picture.
std::pair<ObjectId, ObjectId> GroupOf(const Renderer& renderer) {
    const Material* material = renderer.FirstMaterial();
    const Texture* texture = material ? material->MainTexture() : nullptr;
    if (renderer.Kind() == RendererKind::Sprite) {
        // A sprite is drawn with its own picture, not the material's, so the key must follow
        // DrawSprite. Renderers with equal keys end up side by side after sorting, where BatchFor
        // can put them in one batch.
        if (const Sprite* sprite = static_cast<const SpriteRenderer&>(renderer).sprite.Get())
            texture = sprite->texture.Get();
    }
    return {material ? material->Id() : 0, texture ? texture->Id() : 0};
}

/// A camera's world-to-camera transform: x right, y up, z forward.
glm::mat4 View(const Camera& camera) {
    const Transform& transform = camera.GetTransform();
    // The inverse of the camera's placement, read from right to left: move by minus the position,
    // then undo the rotation. The conjugate of a unit quaternion is its inverse. The scale of the
    // transform plays no part.
    return glm::mat4_cast(glm::conjugate(transform.Rotation())) *
           glm::translate(glm::mat4(1), -transform.Position());
}

/// Camera space to clip space. z over w runs from -1 at the near plane to 1 at the far plane.
glm::mat4 Projection(const Camera& camera) {
    const float nearClip = camera.nearClip;
    const float farClip = camera.farClip;
    const float depthRange = farClip - nearClip;
    glm::mat4 projection(0);
    if (camera.orthographic) {
        // The size is half the height shown: at size 5 and aspect 2, x = 10 and y = 5 land on the
        // edge at 1.
        projection[0][0] = 1 / (camera.orthographicSize * camera.Aspect());
        projection[1][1] = 1 / camera.orthographicSize;
        // With near 1 and far 5, z = 1 gives 0.5 - 1.5 = -1 and z = 5 gives 2.5 - 1.5 = 1.
        projection[2][2] = 2 / depthRange;
        projection[3][2] = -(farClip + nearClip) / depthRange;
        projection[3][3] = 1;
    } else {
        // Half of the vertical angle: at 90 degrees the tangent is 1, so a point as high as it is
        // far lands on the upper edge.
        const float focal = 1 / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        projection[0][0] = focal / camera.Aspect();
        projection[1][1] = focal;
        // With near 1 and far 5 these two entries give 1.5z - 2.5: z = 1 becomes -1 over w = 1,
        // and z = 5 becomes 5 over w = 5, which is 1.
        projection[2][2] = (farClip + nearClip) / depthRange;
        projection[3][2] = -2 * farClip * nearClip / depthRange;
        // Puts the camera-space depth into w, so that the divide shrinks what is far. A point
        // behind the camera gets a negative w, which BoundsOf looks for.
        projection[2][3] = 1;
    }
    // A texture's first row is its top, and a device fills a target from its bottom row.
    if (camera.targetTexture) {
        // glm stores columns, so entry 1 of each column makes up the y row. Canvas vertices do not
        // pass through this matrix; their placement repeats the flip with flipY.
        for (int column = 0; column < 4; ++column)
            projection[column][1] = -projection[column][1];
    }
    return projection;
}

/// Whether a camera can draw at all: a target with area, no larger than a texture may be, and a depth
/// range. A texture's size may come from a file.
bool CanDraw(const Camera& camera) {
    const int32_t width = camera.PixelWidth();
    const int32_t height = camera.PixelHeight();
    const bool fits = !camera.targetTexture || (width <= Texture::kMaxSide && height <= Texture::kMaxSide);
    // Also keeps Projection from dividing by zero: an empty depth range, an orthographic size of 0
    // or an angle of 0 would fill the matrix with infinities.
    return width > 0 && height > 0 && fits && camera.farClip > camera.nearClip &&
           (camera.orthographic ? camera.orthographicSize != 0 : camera.fieldOfView > 0);
}

/// Sorting needs numbers that compare; a distance from a file may be none.
float Comparable(float distance) { return std::isnan(distance) ? 0 : distance; }

bool DrawsWith(const Canvas& canvas, const Camera& camera) {
    return canvas.renderMode == RenderMode::ScreenSpaceCamera && canvas.worldCamera.Get() == &camera;
}

bool IsOverlay(const Canvas& canvas) {
    // A canvas without a camera falls back to the overlay whatever its mode, so it is still drawn
    // when its camera is gone.
    return canvas.renderMode == RenderMode::ScreenSpaceOverlay || !canvas.worldCamera;
}

/// Calls `visit` with the four corners of each quad of a text's layout that covers something: spaces,
/// tags, line breaks and cut-off characters have quads of no area.
template <class Visit>
void ForEachGlyphQuad(const std::vector<TextVertex>& verts, Visit visit) {
    // Corners 0 and 2 lie opposite each other, so an equal x or an equal y means no area. Fewer
    // than four vertices left at the end are not read.
    for (size_t first = 0; first + 3 < verts.size(); first += 4) {
        if (verts[first].position.x != verts[first + 2].position.x &&
            verts[first].position.y != verts[first + 2].position.y)
            visit(&verts[first]);
    }
}

}  // namespace

// Holds for each Add until the next Begin, so a post renderer may change colour or material
// between segments.
void ImmediateLines::Begin(const Material* material, Color color) {
    m_material = material;
    m_color = color;
}

void ImmediateLines::Add(Vector3 from, Vector3 to) { m_drawer.AddLineSegment(m_material, m_color, from, to); }

glm::mat4 FrameDrawer::ViewProjection(const Camera& camera) { return Projection(camera) * View(camera); }

void FrameDrawer::Collect(DrawList& list) {
    // Set only for the length of this call: the draw methods write through it, and it is null
    // again on return.
    m_list = &list;
    m_joinFrom = 0;
    list.Clear();
    list.time = static_cast<float>(Time::Seconds());
    RendererVisibility::BeginDrawing();
    // Gathered once a frame; each camera picks its own canvases from this list, and the overlay
    // pass takes its share at the end.
    Canvas::CollectInDrawingOrder(m_canvases);

    // By rising depth; cameras of equal depth keep the order in which they were enabled.
    m_cameras.clear();
    for (const Handle<Camera>& handle : ActiveList<Camera>::Members()) {
        Camera* camera = handle.Get();
        if (!camera)
            continue;
        m_cameras.push_back(camera);
        // Sinks the new camera past those of greater depth: 2, 0, 1 grows as 2, then 0 2, then 0 1
        // 2. A comparison that also swapped equal depths would reverse them.
        for (size_t at = m_cameras.size() - 1; at > 0 && m_cameras[at - 1]->depth > camera->depth; --at)
            std::swap(m_cameras[at - 1], m_cameras[at]);
    }
    for (Camera* camera : m_cameras) {
        // A camera that cannot draw gets no pass at all, so its target is not cleared either.
        if (CanDraw(*camera))
            DrawCamera(*camera);
    }
    // Overlay canvases are placed in pixels and need no camera; while this is null, AddLineSegment
    // adds nothing.
    m_camera = nullptr;
    DrawOverlayCanvases();
    m_list = nullptr;
}

void FrameDrawer::BeginPass(Texture* target, int32_t width, int32_t height, CameraClear clear,
                            Color background) {
    DrawPass& pass = m_list->passes.emplace_back();
    pass.target = target;
    pass.targetId = target ? target->Id() : 0;
    pass.width = width;
    pass.height = height;
    pass.clear = clear;
    pass.background = background;
    // The pass covers the batches from here on. Its count grows in BatchFor and DrawMeshOnDevice
    // and is worked out again after a merge.
    pass.firstBatch = static_cast<uint32_t>(m_list->batches.size());
}

void FrameDrawer::DrawCamera(Camera& camera) {
    // The pass opens before anything is looked at: BatchFor works on the last pass, and a camera
    // that sees nothing must still have its clear carried out.
    BeginPass(camera.targetTexture.Get(), camera.PixelWidth(), camera.PixelHeight(), camera.clearFlags,
              camera.backgroundColor);
    // From here to the end of the method these members describe this camera; ToClip, the
    // billboards and the line and trail bands all read them.
    m_camera = &camera;
    m_viewProjection = ViewProjection(camera);
    m_cameraPosition = camera.GetTransform().Position();
    m_cameraForward = camera.GetTransform().Forward();
    m_cameraRight = camera.GetTransform().Right();
    m_cameraUp = camera.GetTransform().Up();
    // Blends are remembered by the material's address, so starting empty for each camera keeps an
    // old entry from answering for a material that has changed or gone.
    m_blends.clear();

    // What is opaque goes first, grouped by what it draws with, as the depth buffer puts it in order; what
    // blends waits to be put in order.
    m_items.clear();
    m_opaque.clear();
    // One counter runs through opaque renderers, blended renderers and canvases and settles every
    // tie. std::sort may swap equal elements, so without it the order of overlapping things could
    // differ from frame to frame.
    uint32_t sequence = 0;
    for (const Handle<Renderer>& handle : ActiveList<Renderer>::Members()) {
        Renderer* renderer = handle.Get();
        if (!renderer || !MaskIncludes(camera.cullingMask, renderer->Owner().Layer()) || !MayShow(*renderer))
            continue;
        // Reported only after the layer and MayShow tests, so that a renderer this camera leaves
        // out is not counted as seen by it.
        RendererVisibility::Saw(*renderer);
        if (BlendOf(*renderer) == BlendMode::Opaque) {
            m_opaque.push_back({renderer, GroupOf(*renderer), sequence++});
            continue;
        }
        // Depth along the view direction rather than straight-line distance: something 10 ahead
        // and 10 to the side counts as 10. Things on one plane facing the camera therefore tie,
        // and sequence decides.
        const float distance =
            glm::dot(renderer->GetTransform().Position() - m_cameraPosition, m_cameraForward);
        m_items.push_back({renderer, nullptr, renderer->sortingOrder, Comparable(distance), sequence++});
    }
    // The sorting order has no say among opaque renderers: only the group and then the order in
    // which they were met count.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const Opaque& a, const Opaque& b) {
        return a.group != b.group ? a.group < b.group : a.sequence < b.sequence;
    });
    for (const Opaque& opaque : m_opaque)
        DrawRenderer(*opaque.renderer);

    // Canvases compete with the blended renderers, their plane distance standing for depth: at
    // equal order, a canvas at 5 is drawn after a sprite at 8 and so lies over it.
    for (const Handle<Canvas>& handle : m_canvases) {
        Canvas* canvas = handle.Get();
        if (canvas && DrawsWith(*canvas, camera) && MaskIncludes(camera.cullingMask, canvas->Owner().Layer()))
            m_items.push_back(
                {nullptr, canvas, canvas->SortingOrder(), Comparable(canvas->planeDistance), sequence++});
    }
    // Lowest order first, then farthest, then first met. Items given as order and distance (0, 3),
    // (1, 20), (0, 8) are drawn as (0, 8), (0, 3), (1, 20).
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order)
            return a.order < b.order;
        if (a.distance != b.distance)
            return a.distance > b.distance;
        return a.sequence < b.sequence;
    });

    const glm::mat4 projection = Projection(camera);
    const size_t firstBlended = m_list->batches.size();
    for (const Item& item : m_items) {
        // Each item starts batches of its own, so that what each covers is known when they are merged.
        m_joinFrom = m_list->batches.size();
        if (item.renderer) {
            DrawRenderer(*item.renderer);
            continue;
        }
        // A point on the camera's axis at the plane distance supplies the z and w that all
        // vertices of the canvas share. In perspective with near 1, far 5 and distance 2, z is 0.5
        // and w is 2, a depth of 0.25.
        const glm::vec4 plane = projection * glm::vec4(0, 0, item.distance, 1);
        const ScreenSize& screen = Screen();
        // The -1 for a texture target matches the y row that Projection negates, and the closing
        // true turns on the depth test, so opaque things nearer than the plane hide the canvas.
        const CanvasPlacement placement{static_cast<float>(screen.width),
                                        static_cast<float>(screen.height),
                                        plane.z,
                                        plane.w,
                                        camera.targetTexture ? -1.0f : 1.0f,
                                        true};
        DrawCanvas(*item.canvas, placement);
    }
    // Lifts the barrier between items, so that the lines added next may join whatever batch of
    // this pass is last.
    m_joinFrom = 0;
    // Has to run before the post renderers: it rewrites the tail of the index and batch lists, and
    // their lines must stay on top in the order of their calls.
    MergeBatchesFrom(firstBlended);
    RunPostRenderers(camera);
    AddFinalPass(camera);
}

// A batch that shares the state of an earlier one may be drawn with it, ahead of the batches between them,
// when none of those covers any of its pixels: what blends then comes out the same. Nothing here writes
// depth, so only the order of overlapping batches counts.
void FrameDrawer::MergeBatchesFrom(size_t first) {
    std::vector<DrawBatch>& batches = m_list->batches;
    if (batches.size() <= first + 1)
        return;
    // The runs keep their lists from frame to frame; only the first `runs` are this frame's.
    size_t runs = 0;
    // Take batches A, B, A, where both A share a state. If B does not touch the second A, that one
    // looks past B, joins the first run, and the order becomes A, A, B. If they overlap, the
    // search stops at B and the second A opens a run of its own.
    for (size_t i = first; i < batches.size(); ++i) {
        const DrawBatch& batch = batches[i];
        const Bounds bounds = BoundsOf(batch);
        size_t joined = runs;
        // Looks from the newest run back, at no more than 64. State is tested before overlap
        // because joining a run that the batch overlaps does no harm: it still comes after
        // everything in that run.
        for (size_t back = runs; back > 0 && runs - back < kMergeWindow; --back) {
            const Run& run = m_runs[back - 1];
            // The first batch can speak for its run, since each later one joined only by sharing
            // state with it.
            if (batches[run.batches.front()].SharesStateWith(batch)) {
                joined = back - 1;
                break;
            }
            if (run.Overlaps(bounds))
                break;
        }
        if (joined == runs) {
            if (runs == m_runs.size())
                m_runs.emplace_back();
            m_runs[runs].batches.clear();
            m_runs[runs].pieces.clear();
            m_runs[runs].bounds = bounds;
            ++runs;
        } else {
            m_runs[joined].bounds.Include(bounds);
        }
        // Positions in the batch list, in rising order, so that batches within a run keep the
        // order in which they were added.
        m_runs[joined].batches.push_back(i);
        m_runs[joined].pieces.push_back(bounds);
    }
    // As many runs as batches means that none joined, and the lists are already right as they
    // stand.
    if (runs == batches.size() - first)
        return;

    // The indices of the merged batches, run after run, replace theirs at the end of the list.
    std::vector<uint32_t>& indices = m_list->indices;
    // Relies on the batches from `first` on owning the whole tail of the index list. That holds
    // because batches and indices are only ever appended, and nothing has been added after the
    // blended items yet.
    const uint32_t firstIndex = batches[first].firstIndex;
    m_mergedIndices.clear();
    m_mergedBatches.clear();
    for (size_t r = 0; r < runs; ++r) {
        const Run& run = m_runs[r];
        DrawBatch merged = batches[run.batches.front()];
        merged.firstIndex = firstIndex + static_cast<uint32_t>(m_mergedIndices.size());
        // A mesh that the device draws from its own copy is a run of its own, with none of the list's
        // indices.
        if (merged.meshDraw >= 0) {
            m_mergedBatches.push_back(merged);
            continue;
        }
        merged.indexCount = 0;
        for (const size_t source : run.batches) {
            const DrawBatch& batch = batches[source];
            // Only indices move. The vertices stay where they are, so the index values remain
            // right in their new places.
            m_mergedIndices.insert(m_mergedIndices.end(), indices.begin() + batch.firstIndex,
                                   indices.begin() + batch.firstIndex + batch.indexCount);
            merged.indexCount += batch.indexCount;
        }
        m_mergedBatches.push_back(merged);
    }
    // The old tail is cut off only now, after the loop above has copied from it.
    indices.resize(firstIndex);
    indices.insert(indices.end(), m_mergedIndices.begin(), m_mergedIndices.end());
    batches.resize(first);
    batches.insert(batches.end(), m_mergedBatches.begin(), m_mergedBatches.end());
    DrawPass& pass = m_list->passes.back();
    // Counts the opaque batches ahead of `first` as well: 10 of those and 5 blended ones merged
    // into 2 make 12.
    pass.batchCount = static_cast<uint32_t>(batches.size() - pass.firstBatch);
}

// A vertex behind the camera may land anywhere on the screen, so it covers all of it; so may a mesh that the
// device moves into place.
FrameDrawer::Bounds FrameDrawer::BoundsOf(const DrawBatch& batch) const {
    if (batch.meshDraw >= 0)
        return Bounds::Everything();
    Bounds bounds;
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
        const glm::vec4& position = m_list->vertices[m_list->indices[i]].position;
        // Written as "not greater" so that a NaN counts as behind the camera too, instead of being
        // divided by.
        if (!(position.w > 0))
            return Bounds::Everything();
        bounds.Include(glm::vec2(position) / position.w);
    }
    // What a mask cuts off covers nothing.
    if (batch.clips) {
        // A batch wholly outside its mask ends up with its low bound above its high one.
        bounds.low = glm::max(bounds.low, batch.clipLow);
        bounds.high = glm::min(bounds.high, batch.clipHigh);
    }
    return bounds;
}

void FrameDrawer::AddFinalPass(const Camera& camera) {
    const Handle<PostProcessLayer> layer = camera.Owner().GetComponent<PostProcessLayer>();
    if (!layer || !layer->IsActiveAndEnabled() || !layer->UsableResources())
        return;
    const PostProcessSettings settings = layer->BlendVolumes();
    // Settings that leave the picture as it is set no flag, which spares the device a pass over
    // the whole target.
    if (!settings.ChangesPicture())
        return;
    DrawPass& pass = m_list->passes.back();
    pass.hasFinalPass = true;
    pass.finalPass = settings;
}

void FrameDrawer::DrawOverlayCanvases() {
    const ScreenSize& screen = Screen();
    bool hasPass = false;
    for (const Handle<Canvas>& handle : m_canvases) {
        Canvas* canvas = handle.Get();
        if (!canvas || !IsOverlay(*canvas))
            continue;
        // Opened at the first overlay canvas, so a frame without any has no such pass. It clears
        // nothing, because the cameras' pictures must stay visible beneath the interface.
        if (!hasPass)
            BeginPass(nullptr, screen.width, screen.height, CameraClear::Nothing, {});
        hasPass = true;
        DrawCanvas(*canvas, {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    }
}

void FrameDrawer::DrawRenderer(const Renderer& renderer) {
    // static_cast checks nothing at run time, so Kind must name the class the renderer really has.
    // There is no default: a new kind needs a case here or it draws nothing.
    switch (renderer.Kind()) {
        case RendererKind::Sprite: DrawSprite(static_cast<const SpriteRenderer&>(renderer)); break;
        case RendererKind::Mesh:
            DrawMesh(renderer, MeshOf(static_cast<const MeshRenderer&>(renderer)));
            break;
        case RendererKind::SkinnedMesh:
            DrawMesh(renderer, static_cast<const SkinnedMeshRenderer&>(renderer).sharedMesh.Get());
            break;
        case RendererKind::Line: DrawLine(static_cast<const LineRenderer&>(renderer)); break;
        case RendererKind::Particles: DrawParticles(static_cast<const ParticleRenderer&>(renderer)); break;
        case RendererKind::Trail: DrawTrail(static_cast<const TrailRenderer&>(renderer)); break;
        case RendererKind::Text: DrawTextMesh(static_cast<const TextMesh&>(renderer)); break;
    }
}

glm::vec4 FrameDrawer::ToClip(Vector3 world) const { return Apply(m_viewProjection, glm::vec4(world, 1)); }

// A material's shader names its blending; the names are compared once for each material a camera meets.
BlendMode FrameDrawer::BlendOf(const Renderer& renderer) {
    const Material* material = renderer.FirstMaterial();
    if (!material) {
        const RendererKind kind = renderer.Kind();
        return kind == RendererKind::Mesh || kind == RendererKind::SkinnedMesh ? BlendMode::Opaque
                                                                               : BlendMode::Alpha;
    }
    for (const auto& [known, blend] : m_blends) {
        if (known == material)
            return blend;
    }
    const BlendMode blend = Material::BlendOf(material->shader);
    // Once the list is full, the entries are replaced in turn. A material that has lost its place
    // is worked out afresh when met again, which costs time but does not change the answer.
    if (m_blends.size() < kRememberedBlends)
        m_blends.emplace_back(material, blend);
    else
        m_blends[m_nextBlend++ % kRememberedBlends] = {material, blend};
    return blend;
}

size_t FrameDrawer::BatchFor(const DrawBatch& state) {
    std::vector<DrawBatch>& batches = m_list->batches;
    const DrawPass& pass = m_list->passes.back();
    // Only the last batch can be extended, and only if it belongs to this pass and, while sorted
    // items are drawn, to the current item. An item that joined its predecessor's batch would blur
    // the bounds the merge depends on.
    if (batches.size() > std::max<size_t>(pass.firstBatch, m_joinFrom) &&
        batches.back().SharesStateWith(state))
        return batches.size() - 1;
    // Callers get the batch's position rather than a reference, because a later batch may make the
    // vector move its elements.
    DrawBatch& batch = batches.emplace_back(state);
    // A batch is one unbroken run of indices, so the caller must append its own, and raise the
    // count, before BatchFor is called again for another state.
    batch.firstIndex = static_cast<uint32_t>(m_list->indices.size());
    batch.indexCount = 0;
    ++m_list->passes.back().batchCount;
    return batches.size() - 1;
}

void FrameDrawer::AddQuad(const DrawBatch& state, const DrawVertex (&corners)[4]) {
    const size_t batch = BatchFor(state);
    // Taken before the insert: the position that corner 0 is about to have.
    const auto first = static_cast<uint32_t>(m_list->vertices.size());
    m_list->vertices.insert(m_list->vertices.end(), std::begin(corners), std::end(corners));
    // Two triangles on either side of the diagonal from corner 0 to corner 2, so the corners must
    // be given in order around the edge. With 8 vertices already listed, the indices are 8, 9, 10
    // and 8, 10, 11.
    for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
        m_list->indices.push_back(first + corner);
    m_list->batches[batch].indexCount += 6;
}

// Slices of the drawn rectangle along one axis, each showing a run of the sprite's pixels.
void FrameDrawer::SliceAxis(SpriteDrawMode mode, float drawn, float own, float pixels, float startBorder,
                            float endBorder, std::vector<Slice>& slices) {
    slices.clear();
    // `drawn` and `own` are lengths in the object's space, while the borders and `pixels` count
    // pixels of the sprite: 100 pixels over a length of 2 make 0.02 each.
    const float metresPerPixel = own / pixels;
    switch (mode) {
        case SpriteDrawMode::Simple: slices.push_back({0, own, 0, pixels}); break;
        case SpriteDrawMode::Sliced: {
            float start = std::max(startBorder, 0.0f) * metresPerPixel;
            float end = std::max(endBorder, 0.0f) * metresPerPixel;
            // Borders wider than the rectangle share it in their own proportion.
            if (start + end > drawn && start + end > 0) {
                // Borders of 0.6 and 0.2 on a length of 0.4 are halved to 0.3 and 0.1. The middle
                // slice then has no length and is dropped below.
                const float share = drawn / (start + end);
                start *= share;
                end *= share;
            }
            // The pixel borders are limited by the sprite, not by the drawn length: 70 and 50 on
            // 100 pixels become 70 and 30. When the borders are squeezed, they still show their
            // whole picture.
            const float startPixels = std::min(std::max(startBorder, 0.0f), pixels);
            const float endPixels = std::min(std::max(endBorder, 0.0f), pixels - startPixels);
            slices.push_back({0, start, 0, startPixels});
            slices.push_back({start, drawn - end, startPixels, pixels - endPixels});
            slices.push_back({drawn - end, drawn, pixels - endPixels, pixels});
            break;
        }
        case SpriteDrawMode::Tiled: {
            // A rectangle from a file may hold more tiles than are worth drawing; then they stretch.
            const float tile = std::max(own, drawn / kMaxTilesPerSide);
            // A length of 2.5 with tiles of 1 gives 0 to 1, 1 to 2 and 2 to 2.5. The last shows
            // only half of the pixels, so it is cut off rather than squeezed.
            for (float from = 0; from < drawn; from += tile) {
                const float to = std::min(from + tile, drawn);
                slices.push_back({from, to, 0, pixels * (to - from) / tile});
            }
            break;
        }
    }
    // Borders of zero leave slices without length, which would become quads without area. The
    // negated comparison removes NaN ends as well.
    std::erase_if(slices, [](const Slice& slice) { return !(slice.to > slice.from); });
}

void FrameDrawer::DrawSprite(const SpriteRenderer& renderer) {
    const Sprite* sprite = renderer.sprite.Get();
    if (!sprite || sprite->pixelsPerUnit <= 0)
        return;
    const glm::vec4 rect = sprite->rect;
    // Negated comparisons turn away NaN along with zero and negative sizes, here and for the drawn
    // size below; SliceAxis divides by these pixel counts.
    if (!(rect.z > 0 && rect.w > 0))
        return;
    const Texture* texture = sprite->texture.Get();
    const glm::vec2 own = glm::vec2(rect.z, rect.w) / sprite->pixelsPerUnit;
    const glm::vec2 drawn = renderer.drawMode == SpriteDrawMode::Simple ? own : renderer.size;
    if (!(drawn.x > 0 && drawn.y > 0))
        return;
    const glm::vec4 border = sprite->border;  // left, bottom, right, top
    SliceAxis(renderer.drawMode, drawn.x, own.x, rect.z, border.x, border.z, m_slicesX);
    SliceAxis(renderer.drawMode, drawn.y, own.y, rect.w, border.y, border.w, m_slicesY);

    // Texture fractions of a pixel of the sprite counted from its left and its bottom.
    const float width = texture && texture->width > 0 ? static_cast<float>(texture->width) : rect.x + rect.z;
    const float height =
        texture && texture->height > 0 ? static_cast<float>(texture->height) : rect.y + rect.w;
    const auto u = [&](float pixel) { return (rect.x + pixel) / width; };
    // The rectangle's y counts down from the texture's top, as v does, but `pixel` counts up from
    // the sprite's bottom. With y 10 and height 20 in a texture 40 high, the bottom is at 30 / 40
    // = 0.75 and the top at 0.25.
    const auto v = [&](float pixel) { return (rect.y + rect.w - pixel) / height; };
    // The pivot is a fraction of the drawn size and lies on the object's origin: (0.5, 0) on a 2
    // by 1 sprite puts the lower left corner at (-1, 0).
    const glm::vec2 low = -sprite->pivot * drawn;

    const glm::mat4& toWorld = renderer.GetTransform().LocalToWorld();
    const auto corner = [&](float x, float y, float cornerU, float cornerV) {
        return DrawVertex{ToClip(ToWorld(toWorld, {x, y, 0})), {cornerU, cornerV}, {0, 0}, renderer.color};
    };
    DrawBatch state = StateOf(renderer.FirstMaterial(), texture, BlendOf(renderer));
    state.depthTest = true;
    state.depthWrite = state.blend == BlendMode::Opaque;
    // One quad for each pair of a row and a column: one for a simple sprite, up to nine for a
    // sliced one. They share one state and so one batch.
    for (const Slice& row : m_slicesY) {
        for (const Slice& column : m_slicesX) {
            float left = low.x + column.from, right = low.x + column.to;
            float bottom = low.y + row.from, top = low.y + row.to;
            float leftU = u(column.pixelFrom), rightU = u(column.pixelTo);
            float bottomV = v(row.pixelFrom), topV = v(row.pixelTo);
            // Mirroring through the pivot swaps the edges and negates them, and the picture goes with them.
            if (renderer.flipX) {
                // Edges at -1 and 3 become -3 and 1. std::pair holds copies of both values, so the
                // first assignment cannot spoil the second.
                std::tie(left, right) = std::pair(-right, -left);
                std::swap(leftU, rightU);
            }
            if (renderer.flipY) {
                std::tie(bottom, top) = std::pair(-top, -bottom);
                std::swap(bottomV, topV);
            }
            const DrawVertex quad[4] = {corner(left, bottom, leftU, bottomV), corner(left, top, leftU, topV),
                                        corner(right, top, rightU, topV),
                                        corner(right, bottom, rightU, bottomV)};
            AddQuad(state, quad);
        }
    }
}

// A skinned mesh is drawn as it was modelled: nothing here moves its vertices by bones.
void FrameDrawer::DrawMesh(const Renderer& renderer, const Mesh* mesh) {
    if (!mesh || !IsWhole(*mesh))
        return;
    if (const Material* material = renderer.FirstMaterial();
        material && DeviceShaders::Has(material->shader)) {
        // Leaves before any vertex is copied: the device applies the transform itself, so a large
        // mesh costs one batch here however many vertices it has.
        DrawMeshOnDevice(renderer, *mesh);
        return;
    }
    const auto count = std::ssize(mesh->vertices);
    const std::vector<glm::vec2>& uv = mesh->uvs[0];
    const std::vector<glm::vec2>& uv2 = mesh->uvs[1];
    // A channel counts only with exactly one entry for each vertex; any other length is not read
    // at all, and the vertices keep coordinates of (0, 0) or the colour white.
    const bool hasUv = std::ssize(uv) == count;
    const bool hasUv2 = std::ssize(uv2) == count;
    const bool hasColors = std::ssize(mesh->colors) == count;

    const DrawBatch state = WorldStateOf(renderer, BlendOf(renderer));
    const glm::vec4 scaleOffset = MainTextureScaleOffset(renderer);

    const size_t batch = BatchFor(state);
    const auto first = static_cast<uint32_t>(m_list->vertices.size());
    const glm::mat4& toWorld = renderer.GetTransform().LocalToWorld();
    for (ptrdiff_t i = 0; i < count; ++i) {
        DrawVertex& vertex = m_list->vertices.emplace_back();
        vertex.position = Apply(m_viewProjection, Apply(toWorld, glm::vec4(mesh->vertices[i], 1)));
        if (hasUv) {
            // The mesh counts v up from the bottom row, the drawing down from the top.
            const glm::vec2 at = uv[i] * glm::vec2(scaleOffset) + glm::vec2(scaleOffset.z, scaleOffset.w);
            // The flip comes after the scale and offset, which belong to the upward count: v 0.25
            // with scale 2 and offset 0.1 gives 0.6 and is stored as 0.4.
            vertex.uv = {at.x, 1 - at.y};
        }
        // The second channel is turned over too, but the main texture's scale and offset do not
        // apply to it.
        if (hasUv2)
            vertex.uv2 = {uv2[i].x, 1 - uv2[i].y};
        if (hasColors)
            vertex.color = mesh->colors[i];
    }
    // The mesh counts from its own first vertex, so each index is moved up by where its vertices
    // start in the list. IsWhole has already ruled out negative ones, which the cast would turn
    // into huge numbers.
    for (const int32_t index : mesh->triangles)
        m_list->indices.push_back(first + static_cast<uint32_t>(index));
    m_list->batches[batch].indexCount += static_cast<uint32_t>(mesh->triangles.size());
}

// The batch is the mesh's alone: the device reads the vertices and indices of its own copy.
void FrameDrawer::DrawMeshOnDevice(const Renderer& renderer, const Mesh& mesh) {
    DrawBatch state = WorldStateOf(renderer, BlendOf(renderer));
    // The position that the entry pushed below will have, so it must be read before the push.
    state.meshDraw = static_cast<int32_t>(m_list->meshDraws.size());
    // No indices are added to the list, yet this must be its current end: MergeBatchesFrom takes
    // the first blended batch's value as the place from which it rewrites the indices.
    state.firstIndex = static_cast<uint32_t>(m_list->indices.size());
    state.indexCount = static_cast<uint32_t>(mesh.triangles.size());
    m_list->meshDraws.push_back(
        {&mesh, mesh.Id(), m_viewProjection * renderer.GetTransform().LocalToWorld()});
    // Pushed directly because BatchFor would set the index count to 0 and reset the start; the
    // pass's count therefore has to be raised here as well.
    m_list->batches.push_back(state);
    ++m_list->passes.back().batchCount;
}

void FrameDrawer::DrawLine(const LineRenderer& renderer) {
    const size_t count = renderer.positions.size();
    if (count < 2)
        return;
    const DrawBatch state = WorldStateOf(renderer, BlendOf(renderer));
    const glm::vec4 scaleOffset = MainTextureScaleOffset(renderer);

    const glm::mat4& toWorld = renderer.GetTransform().LocalToWorld();
    const auto world = [&](size_t i) {
        return renderer.useWorldSpace ? renderer.positions[i] : ToWorld(toWorld, renderer.positions[i]);
    };
    const float last = static_cast<float>(count - 1);
    for (size_t i = 0; i + 1 < count; ++i) {
        const Vector3 from = world(i);
        const Vector3 to = world(i + 1);
        // An orthographic camera looks the same way everywhere, so the direction back to it is
        // constant; in perspective it is taken from the middle of the segment.
        const Vector3 toCamera =
            m_camera && m_camera->orthographic ? -m_cameraForward : m_cameraPosition - (from + to) * 0.5f;
        const Vector3 across = glm::cross(to - from, toCamera);
        const float length = glm::length(across);
        // Two equal points, or a segment seen exactly end on, give a zero cross product and no
        // direction to widen in; dividing by that length would spread NaN into the vertices.
        if (!(length > 0))
            continue;
        // Progress goes by point number, not by distance: with 5 points the second segment runs
        // from 0.25 to 0.5 however long it is. Width, colour and u all follow it.
        const float t0 = static_cast<float>(i) / last;
        const float t1 = static_cast<float>(i + 1) / last;
        // Half of a unit vector, since the width is laid to both sides: a width of 0.2 puts the
        // edges 0.1 from the line.
        const Vector3 side = across / length * 0.5f;
        const Vector3 side0 = side * (renderer.startWidth + (renderer.endWidth - renderer.startWidth) * t0);
        const Vector3 side1 = side * (renderer.startWidth + (renderer.endWidth - renderer.startWidth) * t1);
        const Color color0 = Mix(renderer.startColor, renderer.endColor, t0);
        const Color color1 = Mix(renderer.startColor, renderer.endColor, t1);
        // u runs along the whole line, v across it; the material's scale and offset apply to both.
        const auto uv = [&](float u, float v) {
            const glm::vec2 at =
                glm::vec2(u, v) * glm::vec2(scaleOffset) + glm::vec2(scaleOffset.z, scaleOffset.w);
            return glm::vec2(at.x, 1 - at.y);
        };
        const DrawVertex quad[4] = {{ToClip(from - side0), uv(t0, 0), {0, 0}, color0},
                                    {ToClip(from + side0), uv(t0, 1), {0, 0}, color0},
                                    {ToClip(to + side1), uv(t1, 1), {0, 0}, color1},
                                    {ToClip(to - side1), uv(t1, 0), {0, 0}, color1}};
        AddQuad(state, quad);
    }
}

// Billboards face the camera, each turned by its rotation, counter-clockwise as the camera sees it.
void FrameDrawer::DrawParticles(const ParticleRenderer& renderer) {
    const Handle<ParticleSystem> system = renderer.Owner().GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty())
        return;
    if (renderer.renderMode == ParticleRenderMode::Mesh) {
        if (const Mesh* mesh = renderer.mesh.Get(); mesh && IsWhole(*mesh))
            DrawParticleMeshes(renderer, *mesh);
        return;
    }
    const DrawBatch state = WorldStateOf(renderer, BlendOf(renderer));
    const glm::mat4& toWorld = renderer.GetTransform().LocalToWorld();
    // Local particles are stored in the object's space and follow it; for the others the position
    // is used as a world position.
    const bool isLocal = system->simulationSpace == ParticleSpace::Local;
    for (const Particle& particle : system->Particles()) {
        const Vector3 center = isLocal ? ToWorld(toWorld, particle.position) : particle.position;
        const float half = system->SizeOf(particle) * 0.5f;
        const float turn = glm::radians(particle.rotation);
        // Turns the camera's axes in its own plane. At 90 degrees the quad's right becomes the
        // camera's up, and its up becomes the camera's left.
        const Vector3 right = (m_cameraRight * std::cos(turn) + m_cameraUp * std::sin(turn)) * half;
        const Vector3 up = (m_cameraUp * std::cos(turn) - m_cameraRight * std::sin(turn)) * half;
        const Color color = system->ColorOf(particle);
        // v counts down, so the lower corners of the quad take the rectangle's bottom, w, and the
        // upper ones its top, y.
        const glm::vec4 tile = system->SheetRectOf(particle);  // left, top, right, bottom
        const DrawVertex quad[4] = {{ToClip(center - right - up), {tile.x, tile.w}, {0, 0}, color},
                                    {ToClip(center - right + up), {tile.x, tile.y}, {0, 0}, color},
                                    {ToClip(center + right + up), {tile.z, tile.y}, {0, 0}, color},
                                    {ToClip(center + right - up), {tile.z, tile.w}, {0, 0}, color}};
        AddQuad(state, quad);
    }
}

// Each particle is the mesh at its size, turned by its rotation about the object's z axis.
void FrameDrawer::DrawParticleMeshes(const ParticleRenderer& renderer, const Mesh& mesh) {
    // Used without a check: DrawParticles, which calls this, has already found the system and made
    // sure that the mesh is whole.
    const Handle<ParticleSystem> system = renderer.Owner().GetComponent<ParticleSystem>();
    const DrawBatch state = WorldStateOf(renderer, BlendOf(renderer));
    const glm::vec4 scaleOffset = MainTextureScaleOffset(renderer);
    const Transform& transform = renderer.GetTransform();
    const glm::mat4& toWorld = transform.LocalToWorld();
    const Quaternion facing = transform.Rotation();
    const bool isLocal = system->simulationSpace == ParticleSpace::Local;
    const auto count = std::ssize(mesh.vertices);
    const std::vector<glm::vec2>& uvs = mesh.uvs[0];
    const bool hasUv = std::ssize(uvs) == count;
    const bool hasColors = std::ssize(mesh.colors) == count;
    // One batch takes all the particles. That works because nothing in the loop asks for another
    // batch, so the indices stay in one run.
    const size_t batch = BatchFor(state);
    for (const Particle& particle : system->Particles()) {
        const Vector3 center = isLocal ? ToWorld(toWorld, particle.position) : particle.position;
        // The right-hand factor acts first: the mesh spins about its own z axis and is then turned
        // with the object.
        const Quaternion turn = facing * glm::angleAxis(glm::radians(particle.rotation), Vector3(0, 0, 1));
        const float size = system->SizeOf(particle);
        const Color color = system->ColorOf(particle);
        const auto first = static_cast<uint32_t>(m_list->vertices.size());
        for (ptrdiff_t i = 0; i < count; ++i) {
            DrawVertex& vertex = m_list->vertices.emplace_back();
            vertex.position = ToClip(center + turn * (mesh.vertices[i] * size));
            if (hasUv) {
                const glm::vec2 uv =
                    uvs[i] * glm::vec2(scaleOffset) + glm::vec2(scaleOffset.z, scaleOffset.w);
                vertex.uv = {uv.x, 1 - uv.y};
            }
            vertex.color = hasColors ? Times(mesh.colors[i], color) : color;
        }
        for (const int32_t index : mesh.triangles)
            m_list->indices.push_back(first + static_cast<uint32_t>(index));
        m_list->batches[batch].indexCount += static_cast<uint32_t>(mesh.triangles.size());
    }
}

// The band runs from the object's place through the points, newest first. Each point has one pair of
// corners, square to the band there and to the line of sight, so that the band bends without gaps.
void FrameDrawer::DrawTrail(const TrailRenderer& renderer) {
    const auto now = Time::Seconds();
    m_bandPoints.clear();
    m_bandAges.clear();
    const auto add = [&](Vector3 point, float age) {
        if (!m_bandPoints.empty() && glm::distance(m_bandPoints.back(), point) < kSamePoint)
            return;
        m_bandPoints.push_back(point);
        m_bandAges.push_back(age);
    };
    // Starting at the object itself, with age 0, keeps the band attached to it even when the last
    // point was laid some way back. A point already laid at the same place is then skipped.
    add(renderer.GetTransform().Position(), 0);
    for (auto point = renderer.m_points.rbegin(); point != renderer.m_points.rend(); ++point)
        add(point->position, static_cast<float>(now - point->laidAt));
    const size_t count = m_bandPoints.size();
    if (count < 2)
        return;

    const DrawBatch state = WorldStateOf(renderer, BlendOf(renderer));
    const glm::vec4 scaleOffset = MainTextureScaleOffset(renderer);
    const float last = static_cast<float>(count - 1);
    const bool isOrthographic = m_camera && m_camera->orthographic;
    // A first point that is seen end on has no earlier side to keep, so the band starts there with
    // no width.
    Vector3 previousSide(0);
    DrawVertex previous[2];
    for (size_t i = 0; i < count; ++i) {
        const Vector3 point = m_bandPoints[i];
        // From the neighbour before to the neighbour after; an end stands in for its missing
        // neighbour. Of four points, point 0 uses 1 - 0, point 1 uses 2 - 0 and point 3 uses 3 -
        // 2.
        const Vector3 along = m_bandPoints[std::min(i + 1, count - 1)] - m_bandPoints[i > 0 ? i - 1 : 0];
        const Vector3 toCamera = isOrthographic ? -m_cameraForward : m_cameraPosition - point;
        const Vector3 across = glm::cross(along, toCamera);
        const float length = glm::length(across);
        // Seen end on, a point keeps the side of the one before it.
        const Vector3 side = length > 0 ? across / length : previousSide;
        previousSide = side;
        // Age, not place in the band, sets the width and colour: with a time of 2, a point laid
        // 0.5 seconds ago is a quarter of the way. A time of 0 or less gives the end look all
        // along.
        const float t = renderer.time > 0 ? std::clamp(m_bandAges[i] / renderer.time, 0.0f, 1.0f) : 1.0f;
        const float width = renderer.startWidth + (renderer.endWidth - renderer.startWidth) * t;
        const Color color = Mix(renderer.startColor, renderer.endColor, t);
        // u runs along the band from the object, v across it; the material's scale and offset apply to both.
        const auto uv = [&](float u, float v) {
            const glm::vec2 at =
                glm::vec2(u, v) * glm::vec2(scaleOffset) + glm::vec2(scaleOffset.z, scaleOffset.w);
            return glm::vec2(at.x, 1 - at.y);
        };
        const float u = static_cast<float>(i) / last;
        const DrawVertex corners[2] = {{ToClip(point - side * (width * 0.5f)), uv(u, 0), {0, 0}, color},
                                       {ToClip(point + side * (width * 0.5f)), uv(u, 1), {0, 0}, color}};
        if (i > 0) {
            // The new pair is reversed so that the four corners go around the quad. The next quad
            // starts from this same pair, which leaves no seam.
            const DrawVertex quad[4] = {previous[0], previous[1], corners[1], corners[0]};
            AddQuad(state, quad);
        }
        previous[0] = corners[0];
        previous[1] = corners[1];
    }
}

void FrameDrawer::DrawTextMesh(const TextMesh& renderer) {
    const FontAsset* fontAsset = renderer.font.Get();
    if (!fontAsset || !fontAsset->font)
        return;
    const TextGenerator& layout = renderer.CurrentLayout();
    const Vector2 shift = renderer.AnchorShift();
    const float metresPerPixel = renderer.characterSize / TextMesh::kPixelsPerUnit;
    const Texture& atlas = fontAsset->font->Atlas();
    DrawBatch state = WorldStateOf(renderer, BlendOf(renderer));
    // Glyph coordinates refer to the font's atlas, whatever texture the material names. Pointer
    // and id have to change together, because batches are compared by the id alone.
    state.texture = &atlas;
    state.textureId = atlas.Id();
    state.repeat = false;
    const glm::mat4& toWorld = renderer.GetTransform().LocalToWorld();
    const std::vector<TextVertex>& verts = layout.Verts();
    // Needs the finished layout, so it cannot be asked earlier; it comes before any quad is built,
    // so text that fails the test adds nothing to the list.
    if (!TextMayShow(verts, shift, metresPerPixel, toWorld))
        return;
    ForEachGlyphQuad(verts, [&](const TextVertex* corners) {
        DrawVertex quad[4];
        for (size_t corner = 0; corner < 4; ++corner) {
            const TextVertex& vertex = corners[corner];
            // The anchor shift is in layout pixels like the positions, so it is added before the
            // scaling.
            const Vector2 local = (vertex.position + shift) * metresPerPixel;
            quad[corner] = {ToClip(ToWorld(toWorld, {local, 0})), vertex.uv, {0, 0}, vertex.color};
        }
        AddQuad(state, quad);
    });
}

void FrameDrawer::RunPostRenderers(Camera& camera) {
    for (Component* component : camera.Owner().Components()) {
        auto* postRenderer = dynamic_cast<PostRenderer*>(component);
        if (!postRenderer || !component->IsActiveAndEnabled())
            continue;
        // Each post renderer starts with no material and white, so it cannot inherit what the one
        // before it chose.
        m_lines.Begin(nullptr, kWhite);
        try {
            // An exception ends only this component's lines: those added before it stay in the
            // list, and the remaining post renderers still run.
            postRenderer->OnPostRender(camera, m_lines);
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

void FrameDrawer::AddLineSegment(const Material* material, Color color, Vector3 from, Vector3 to) {
    // Without a camera there is no view to project the ends with.
    if (!m_camera)
        return;
    DrawBatch state =
        StateOf(material, nullptr, material ? Material::BlendOf(material->shader) : BlendMode::Alpha);
    state.primitive = Primitive::Lines;
    // Lines are hidden by nearer opaque things but write no depth themselves, so they do not hide
    // one another.
    state.depthTest = true;
    const size_t batch = BatchFor(state);
    const auto first = static_cast<uint32_t>(m_list->vertices.size());
    m_list->vertices.push_back({ToClip(from), {0, 0}, {0, 0}, color});
    m_list->vertices.push_back({ToClip(to), {0, 0}, {0, 0}, color});
    m_list->indices.push_back(first);
    m_list->indices.push_back(first + 1);
    m_list->batches[batch].indexCount += 2;
}

void FrameDrawer::DrawCanvas(Canvas& canvas, const CanvasPlacement& placement) {
    if (!dynamic_cast<const RectTransform*>(&canvas.GetTransform()))
        return;
    // Each canvas starts unclipped; the old corners may stay, as they are ignored while this is
    // false. The button state needs no reset, because DrawGraphicsBelow puts back what it found.
    m_clips = false;
    DrawGraphicsBelow(canvas.GetTransform(), canvas, placement);
}

// Parents before their children, children in sibling order: later is on top. A mask clips what its own
// object draws and everything below it, inside the clip of the masks above it.
void FrameDrawer::DrawGraphicsBelow(const Transform& transform, const Canvas& root,
                                    const CanvasPlacement& placement) {
    const SceneObject& owner = transform.Owner();
    if (!owner.IsActiveInHierarchy())
        return;
    // Clip and button state are saved before this object changes them and put back after its
    // children. What a mask or button sets thus reaches its own subtree and no sibling.
    const bool outerClips = m_clips;
    const Bounds outerClip = m_clip;
    const Color outerTint = m_buttonTint;
    const bool outerGrey = m_buttonGrey;
    const glm::mat4 outerPixels = m_buttonPixels;
    if (const Handle<Button> button = owner.GetComponent<Button>()) {
        const ButtonLook look = button->Look();
        // Nested buttons add up: tints of 0.5 within 0.5 make 0.25, and below a grey button
        // everything stays grey.
        m_buttonTint = Times(m_buttonTint, look.tint);
        m_buttonGrey = m_buttonGrey || look.grey;
        if (look.scale != 1) {
            // About the pivot, which is the origin of the button's own space.
            const glm::vec4 pivot = m_buttonPixels * root.LocalToPixels(transform) * glm::vec4(0, 0, 0, 1);
            const Vector3 at(pivot.x, pivot.y, 0);
            // Read from right to left: the scaling of the buttons above, the pivot moved to the
            // origin, the scale, and the move back. With the pivot at x = 100 and a scale of 1.1,
            // 120 goes to 122 and 100 stays.
            m_buttonPixels = glm::translate(glm::mat4(1), at) *
                             glm::scale(glm::mat4(1), Vector3(look.scale, look.scale, 1)) *
                             glm::translate(glm::mat4(1), -at) * m_buttonPixels;
        }
    }
    // Comes after the button, so that a mask on the same object already sees that button's scale.
    // A mask that yields no rectangle leaves the outer clip in force.
    if (const Handle<RectMask> mask = owner.GetComponent<RectMask>()) {
        if (const std::optional<Rect> pixels = mask->PixelRect(root)) {
            // A mask on or below a pressed button grows with what it clips.
            const auto grown = [&](Vector2 corner) {
                const glm::vec4 point = m_buttonPixels * glm::vec4(corner.x, corner.y, 0, 1);
                return Vector2(point.x, point.y);
            };
            Bounds clip;
            // Both corners are included rather than assigned to low and high, because a flipY of
            // -1 puts the upper corner at the lower clip y.
            clip.Include(placement.ClipPoint(grown(pixels->min)));
            clip.Include(placement.ClipPoint(grown(pixels->Max())));
            if (m_clips) {
                // The overlap of both rectangles: x from -0.5 to 0.5 inside 0 to 1 leaves 0 to
                // 0.5. Masks that do not meet leave low above high.
                clip.low = glm::max(clip.low, m_clip.low);
                clip.high = glm::min(clip.high, m_clip.high);
            }
            m_clip = clip;
            m_clips = true;
        }
    }
    bool hasMatrix = false;
    glm::mat4 toPixels(1);
    for (Component* component : owner.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component);
        if (!graphic || !graphic->IsActiveAndEnabled())
            continue;
        // Worked out at the first active graphic, since an object may hold none, and then shared
        // by all graphics of this object.
        if (!hasMatrix) {
            toPixels = m_buttonPixels * root.LocalToPixels(transform);
            hasMatrix = true;
        }
        if (auto* meshGraphic = dynamic_cast<MeshGraphic*>(graphic))
            DrawMeshGraphic(*meshGraphic, toPixels, placement);
        else if (const auto* image = dynamic_cast<const Image*>(graphic))
            DrawImage(*image, toPixels, placement);
        else if (auto* text = dynamic_cast<Text*>(graphic))
            DrawText(*text, toPixels, placement);
    }
    // Runs while this object's clip and button state are still set; restoring them any earlier
    // would leave the children unmasked and untinted.
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        DrawGraphicsBelow(transform.Child(i), root, placement);
    m_clips = outerClips;
    m_clip = outerClip;
    m_buttonTint = outerTint;
    m_buttonGrey = outerGrey;
    m_buttonPixels = outerPixels;
}

Color FrameDrawer::ShadeByButtons(Color color) const {
    // Greys first and tints afterwards, so that the button's own tint keeps its hue.
    return Times(m_buttonGrey ? Grey(color) : color, m_buttonTint);
}

void FrameDrawer::ClipToMasks(DrawBatch& state) const {
    state.clips = m_clips;
    if (m_clips) {
        state.clipLow = m_clip.low;
        state.clipHigh = m_clip.high;
    }
}

DrawVertex FrameDrawer::CanvasPlacement::Corner(glm::vec2 position, glm::vec2 uv, Color color,
                                                const glm::mat4& toPixels) const {
    // Multiplying by w undoes the device's divide by it: at w = 2 a point meant for 0.5 is stored
    // as 1 and comes out at 0.5 again. The canvas therefore lies flat at one depth in perspective
    // as well.
    const glm::vec2 point = ClipPoint(toPixels * glm::vec4(position, 0, 1));
    return {{point * clipW, clipZ, clipW}, uv, {0, 0}, color};
}

glm::vec2 FrameDrawer::CanvasPlacement::ClipPoint(glm::vec2 pixel) const {
    // On a width of 800, pixel 0 goes to -1, 400 to 0 and 800 to 1. Masks and vertices both pass
    // through here, so their edges agree.
    return {pixel.x / width * 2 - 1, (pixel.y / height * 2 - 1) * flipY};
}

void FrameDrawer::DrawImage(const Image& image, const glm::mat4& toPixels, const CanvasPlacement& placement) {
    m_uiVertices.clear();
    image.AppendQuads(m_uiVertices);
    if (m_uiVertices.empty())
        return;
    const Sprite* sprite = image.sprite.Get();
    const Material* material = image.material.Get();
    DrawBatch state = StateOf(material, sprite ? sprite->texture.Get() : nullptr,
                              material ? Material::BlendOf(material->shader) : BlendMode::Alpha);
    state.depthTest = placement.depthTest;
    // Grey takes two steps: the flag on the batch greys the picture, and Grey takes the hue out of
    // the vertex colour, which would otherwise tint the result.
    const bool greyMaterial = material && material->shader == Material::kInterfaceGreyShader;
    state.grey = m_buttonGrey || greyMaterial;
    ClipToMasks(state);
    for (size_t first = 0; first + 3 < m_uiVertices.size(); first += 4) {
        DrawVertex quad[4];
        for (size_t corner = 0; corner < 4; ++corner) {
            const UiVertex& vertex = m_uiVertices[first + corner];
            // Under a grey button ShadeByButtons greys the colour once more, which changes
            // nothing, as the mean of three equal channels is that channel.
            const Color color = greyMaterial ? Grey(vertex.color) : vertex.color;
            quad[corner] = placement.Corner(vertex.position, vertex.uv, ShadeByButtons(color), toPixels);
        }
        AddQuad(state, quad);
    }
}

void FrameDrawer::DrawMeshGraphic(MeshGraphic& graphic, const glm::mat4& toPixels,
                                  const CanvasPlacement& placement) {
    const std::vector<UiVertex>& quads = graphic.CurrentQuads();
    if (quads.empty())
        return;
    // No material takes part, so there is no tint and no cut; colour comes from the vertices and
    // the buttons above.
    DrawBatch state = StateOf(nullptr, graphic.QuadTexture(), BlendMode::Alpha);
    state.depthTest = placement.depthTest;
    state.grey = m_buttonGrey;
    ClipToMasks(state);
    for (size_t first = 0; first + 3 < quads.size(); first += 4) {
        DrawVertex quad[4];
        for (size_t corner = 0; corner < 4; ++corner) {
            const UiVertex& vertex = quads[first + corner];
            quad[corner] =
                placement.Corner(vertex.position, vertex.uv, ShadeByButtons(vertex.color), toPixels);
        }
        AddQuad(state, quad);
    }
}

void FrameDrawer::DrawText(Text& text, const glm::mat4& toPixels, const CanvasPlacement& placement) {
    if (!text.font)
        return;
    const TextGenerator& layout = text.CurrentLayout();
    // The layout is measured in pixels and the canvas in its own units: at 2 pixels a unit, a
    // glyph 30 pixels wide covers 15 units.
    const float unitsPerPixel = 1 / text.PixelsPerUnit();
    const Texture& atlas = text.font->Atlas();
    DrawBatch state = StateOf(nullptr, &atlas, BlendMode::Alpha);
    state.depthTest = placement.depthTest;
    state.grey = m_buttonGrey;
    ClipToMasks(state);
    const std::vector<TextVertex>& verts = layout.Verts();
    // The effects beside the text draw it first in their colour, shifted, so that it stands on them.
    for (const Component* component : text.Owner().Components()) {
        const auto* effect = dynamic_cast<const Shadow*>(component);
        if (!effect || !effect->IsActiveAndEnabled())
            continue;
        const Vector2 d = effect->effectDistance;
        const bool isOutline = dynamic_cast<const Outline*>(effect) != nullptr;
        // A plain shadow uses only the first shift, an outline all four: a distance of (1, -1)
        // gives (1, -1), (1, 1), (-1, -1) and (-1, 1), a copy toward each diagonal.
        const std::array<Vector2, 4> all{d, {d.x, -d.y}, {-d.x, d.y}, -d};
        const std::span<const Vector2> shifts(all.data(), isOutline ? all.size() : 1);
        for (const Vector2 shift : shifts) {
            ForEachGlyphQuad(verts, [&](const TextVertex* corners) {
                DrawVertex quad[4];
                for (size_t corner = 0; corner < 4; ++corner) {
                    const TextVertex& vertex = corners[corner];
                    Color color = effect->effectColor;
                    // The effect fades with the glyph that casts it: an effect alpha of 0.5 behind
                    // a glyph of alpha 0.5 is drawn at 0.25.
                    color.a *= vertex.color.a;
                    // Added after the scaling, so the distance of the effect is in canvas units
                    // and does not depend on the resolution of the layout.
                    quad[corner] = placement.Corner(vertex.position * unitsPerPixel + shift, vertex.uv,
                                                    ShadeByButtons(color), toPixels);
                }
                AddQuad(state, quad);
            });
        }
    }
    // The text itself goes last. It shares its state with the copies above and lands in the same
    // batch, where later triangles are drawn over earlier ones.
    ForEachGlyphQuad(verts, [&](const TextVertex* corners) {
        DrawVertex quad[4];
        for (size_t corner = 0; corner < 4; ++corner) {
            const TextVertex& vertex = corners[corner];
            quad[corner] = placement.Corner(vertex.position * unitsPerPixel, vertex.uv,
                                            ShadeByButtons(vertex.color), toPixels);
        }
        AddQuad(state, quad);
    });
}

}  // namespace Zorlo::Engine
