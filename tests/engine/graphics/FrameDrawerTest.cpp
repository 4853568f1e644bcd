/*
 * Builds small scenes of canvases, cameras, sprites and meshes and checks the draw list that a
 * FrameDrawer collects from them. The fixture's helpers create the objects, a test adjusts them,
 * and Draw() then gathers the scene as it stands into a fresh list. A list holds passes, which
 * count their batches, and batches, which point into index and vertex lists shared by the whole
 * frame. Expected positions are in clip space and follow from the 200 × 100 screen or from the
 * size of a target texture, so changing either means working the numbers out again.
 */
#include "engine/graphics/FrameDrawer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

constexpr int32_t kUiLayer = NameToLayer("UI");

/// A screen of 200 × 100 pixels.
class FrameDrawerTest : public Testing::EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so the size is set again before every one.
    FrameDrawerTest() { Screen() = {200, 100}; }

    // Two calls give two textures with different ids even at equal sizes, which lets tests tell
    // batches apart by textureId.
    static Texture& MakeTexture(int32_t width, int32_t height) {
        Texture& texture = Object::Create<Texture>();
        texture.width = width;
        texture.height = height;
        return texture;
    }

    // The render mode stays at its default, which the tests expect to be drawn as an overlay in a
    // pass without a camera.
    static Canvas& MakeCanvas(std::string name, int32_t layer = 0) {
        SceneObject& object = SceneObject::CreateWith<RectTransform>(std::move(name));
        object.SetLayer(layer);
        return object.AddComponent<Canvas>();
    }

    /// An image of `size` pixels with its bottom left corner at the canvas's.
    static Image& AddImage(Canvas& canvas, Vector2 size, Texture* texture = nullptr) {
        SceneObject& object = SceneObject::CreateWith<RectTransform>("Image");
        // The cast holds because CreateWith<RectTransform> has just made the object with that kind
        // of transform.
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetParent(canvas.GetTransform(), Transform::Keep::LocalPlacement);
        // With both anchors on one point the parent's size adds nothing, so the size delta is the
        // whole size in pixels. With the pivot in the corner as well, the anchored position is
        // where the bottom left corner stands.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition({0, 0});
        Image& image = object.AddComponent<Image>();
        // Without a texture the image gets no sprite and is drawn as a plain quad, so untextured
        // neighbours can share a batch.
        if (texture) {
            Sprite& sprite = Object::Create<Sprite>();
            sprite.texture = *texture;
            // The sprite spans the whole texture, so its texture coordinates run from 0 to 1.
            sprite.rect = {0, 0, texture->width, texture->height};
            image.sprite = sprite;
        }
        return image;
    }

    // The projection and the clip planes keep their defaults. A test that computes depths from
    // them, such as the one with the capture camera, depends on near 0.3 and far 1000.
    static Camera& MakeCamera(std::string name, Vector3 position, float depth, LayerMask mask) {
        SceneObject& object = SceneObject::Create(std::move(name));
        object.GetTransform().SetPosition(position);
        Camera& camera = object.AddComponent<Camera>();
        camera.depth = depth;
        camera.cullingMask = mask;
        return camera;
    }

    /// A sprite of 100 × 50 texture pixels: one metre by half a metre, centred on the object.
    static SpriteRenderer& MakeSprite(Vector3 position, int32_t layer = 0) {
        Sprite& sprite = Object::Create<Sprite>();
        // Every sprite gets a texture of its own, so sprites don't merge and their drawing order
        // can be read from the texture ids.
        sprite.texture = MakeTexture(100, 50);
        sprite.rect = {0, 0, 100, 50};
        SceneObject& object = SceneObject::Create("Sprite");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        return renderer;
    }

    // The list is new on each call but the drawer is kept, so a test can change the scene, draw
    // again and compare the two lists.
    DrawList Draw() {
        DrawList list;
        m_drawer.Collect(list);
        return list;
    }

    static void ExpectClip(const DrawVertex& vertex, glm::vec3 expected) {
        // Dividing by w lets one check serve orthographic and perspective cameras alike; w must
        // not be zero. Clip depth runs from -1 at the near plane to 1 at the far plane.
        const glm::vec3 ndc = glm::vec3(vertex.position) / vertex.position.w;
        EXPECT_NEAR(ndc.x, expected.x, 1e-5f);
        EXPECT_NEAR(ndc.y, expected.y, 1e-5f);
        EXPECT_NEAR(ndc.z, expected.z, 1e-5f);
    }

    FrameDrawer m_drawer;
};

TEST_F(FrameDrawerTest, AnOverlayCanvasCoversTheScreenAndMergesOnlyNeighboursThatShareATexture) {
    Canvas& canvas = MakeCanvas("Overlay");
    canvas.Refresh();
    Texture& first = MakeTexture(4, 4);
    Texture& second = MakeTexture(4, 4);
    AddImage(canvas, {100, 50}, &first);
    AddImage(canvas, {20, 20}, &first);
    AddImage(canvas, {20, 20}, &second);
    AddImage(canvas, {20, 20}, &first);
    // A disabled component and an inactive object each keep an image out of the list, so four of
    // the six images remain.
    AddImage(canvas, {20, 20}, &first).SetEnabled(false);
    AddImage(canvas, {20, 20}, &first).Owner().SetActive(false);

    const DrawList list = Draw();
    ASSERT_EQ(list.passes.size(), 1U);
    EXPECT_EQ(list.passes[0].target, nullptr);
    EXPECT_EQ(list.passes[0].clear, CameraClear::Nothing);
    // The textures come in the order first, first, second, first. The leading two merge into 12
    // indices, and the fourth image starts a batch of its own although its texture was used
    // before: joining it to the first batch would paint it below the second texture.
    ASSERT_EQ(list.batches.size(), 3U);
    EXPECT_EQ(list.batches[0].textureId, first.Id());
    EXPECT_EQ(list.batches[0].indexCount, 12U);
    EXPECT_EQ(list.batches[1].textureId, second.Id());
    // Batches share one index list, so this one starts where the 12 indices of the first end.
    EXPECT_EQ(list.batches[1].firstIndex, 12U);
    EXPECT_EQ(list.batches[2].textureId, first.Id());
    EXPECT_EQ(list.batches[2].indexCount, 6U);
    EXPECT_EQ(list.vertices.size(), 16U);

    // 100 × 50 pixels from the bottom left are the lower left quarter of the clip square.
    ExpectClip(list.vertices[0], {-1, -1, 0});
    // A quad's corners 0 and 2 lie opposite each other, bottom left and top right.
    ExpectClip(list.vertices[2], {0, 0, 0});
    // The v coordinate counts down from the top of the texture, so the bottom edge has v = 1.
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 1));
    EXPECT_EQ(list.vertices[2].uv, glm::vec2(1, 0));
}

TEST_F(FrameDrawerTest, AMaskClipsTheBatchesBelowItAndAMaskInsideItClipsToWhatTheyShare) {
    Canvas& canvas = MakeCanvas("Overlay");
    canvas.Refresh();
    Texture& texture = MakeTexture(4, 4);
    // Moves an image from the canvas to another parent. The anchors and pivot set by AddImage
    // stay, so the position is measured in pixels from the new parent's bottom left corner.
    const auto place = [](Image& image, Transform& parent, Vector2 position) -> Image& {
        image.GetTransform().SetParent(parent, Transform::Keep::LocalPlacement);
        static_cast<RectTransform&>(image.GetTransform()).SetAnchoredPosition(position);
        return image;
    };
    // The outer mask is the lower left quarter of the screen; the inner one hangs out of its top right.
    Image& outer = AddImage(canvas, {100, 50}, &texture);
    outer.Owner().AddComponent<RectMask>();
    // Pixel (50, 25) is (2 × 50 / 200 − 1, 2 × 25 / 100 − 1) = (-0.5, -0.5) in clip space, and the
    // far corner (150, 75) is (0.5, 0.5). The outer mask ends at (0, 0), so the shared part runs
    // from (-0.5, -0.5) to (0, 0).
    Image& inner = place(AddImage(canvas, {100, 50}, &texture), outer.GetTransform(), {50, 25});
    inner.Owner().AddComponent<RectMask>();
    place(AddImage(canvas, {20, 20}, &texture), inner.GetTransform(), {0, 0});
    place(AddImage(canvas, {20, 20}, &texture), outer.GetTransform(), {0, 0});
    AddImage(canvas, {20, 20}, &texture);

    const DrawList list = Draw();
    // One texture, but a batch for each clip in turn, and none for what no mask covers.
    ASSERT_EQ(list.batches.size(), 4U);
    const auto expectClip = [](const DrawBatch& batch, glm::vec2 low, glm::vec2 high) {
        EXPECT_TRUE(batch.clips);
        // Exact comparison works because -1, -0.5 and 0 have exact float values.
        EXPECT_EQ(batch.clipLow, low);
        EXPECT_EQ(batch.clipHigh, high);
    };
    // A mask clips the image on its own object too, not just the children.
    expectClip(list.batches[0], {-1, -1}, {0, 0});
    EXPECT_EQ(list.batches[0].indexCount, 6U);
    expectClip(list.batches[1], {-0.5f, -0.5f}, {0, 0});
    // The inner image and its child have the same clip and merge: two quads of 6 indices.
    EXPECT_EQ(list.batches[1].indexCount, 12U);
    // Back under the outer mask alone, the clip equals that of the first batch, yet a new batch is
    // needed because the inner one was drawn between them.
    expectClip(list.batches[2], {-1, -1}, {0, 0});
    EXPECT_FALSE(list.batches[3].clips);
    // Clipping leaves the quads as they are: the device cuts them.
    ExpectClip(list.vertices[4], {-0.5f, -0.5f, 0});
    ExpectClip(list.vertices[6], {0.5f, 0.5f, 0});

    // Switched off, a mask clips nothing.
    inner.Owner().GetComponent<RectMask>()->SetEnabled(false);
    const DrawList unmasked = Draw();
    ASSERT_EQ(unmasked.batches.size(), 2U);
    // The outer image, the inner image and the two small ones now share the outer clip, giving 4 ×
    // 6 = 24 indices. The image directly on the canvas stays in a second batch.
    EXPECT_EQ(unmasked.batches[0].indexCount, 24U);
}

// The interface camera's depth runs from -10 to 10, so plane distances 0 and 1 lie at clip depths 0 and 0.1.
TEST_F(FrameDrawerTest, CanvasesOfACameraStandAtTheirPlaneDistanceInOrderOnItsLayersOnly) {
    Camera& camera = MakeCamera("UICamera", {0, 0, 0}, 10, LayerBit(kUiLayer));
    camera.orthographic = true;
    camera.orthographicSize = 1;
    camera.nearClip = -10;
    camera.farClip = 10;
    camera.clearFlags = CameraClear::DepthOnly;
    const auto make = [&](std::string name, float distance, int32_t order, int32_t layer) -> Canvas& {
        Canvas& canvas = MakeCanvas(std::move(name), layer);
        canvas.renderMode = RenderMode::ScreenSpaceCamera;
        canvas.worldCamera = camera;
        canvas.planeDistance = distance;
        canvas.SetSortingOrder(order);
        canvas.Refresh();
        // The image fills the 200 × 100 canvas, so its corners land on the corners of the clip
        // square.
        AddImage(canvas, {200, 100});
        return canvas;
    };
    Canvas& staticCanvas = make("Static", 1, 0, kUiLayer);
    // The lower sorting order puts this canvas first in the list although it was made second.
    Canvas& mapCanvas = make("Map", 0, -1, kUiLayer);
    // Layer 0 is missing from the camera's mask, so this canvas adds nothing to the 12 indices
    // expected below.
    make("Elsewhere", 2, 1, 0);
    AddImage(MakeCanvas("Overlay"), {10, 10});

    const DrawList list = Draw();
    ASSERT_EQ(list.passes.size(), 2U);
    EXPECT_EQ(list.passes[0].clear, CameraClear::DepthOnly);
    EXPECT_EQ(list.passes[0].width, 200);
    // Both blend untextured, so they share one batch.
    ASSERT_EQ(list.passes[0].batchCount, 1U);
    EXPECT_TRUE(list.batches[0].depthTest);
    ASSERT_EQ(list.batches[0].indexCount, 12U);
    ExpectClip(list.vertices[0], {-1, -1, 0});
    // Vertex 6 is the top right corner of the second quad, the Static canvas at distance 1.
    ExpectClip(list.vertices[6], {1, 1, 0.1f});
    EXPECT_EQ(list.passes[1].batchCount, 1U);
    // The overlay comes after the camera's pass and ignores depth, so nothing a camera drew can
    // hide it.
    EXPECT_FALSE(list.batches[1].depthTest);

    // Order 5 now beats Static's 0, so Map moves behind it in the list. The sorting order decides
    // this, while the plane distances still set the depths.
    mapCanvas.SetSortingOrder(5);
    const DrawList reordered = Draw();
    ExpectClip(reordered.vertices[0], {-1, -1, 0.1f});
    ExpectClip(reordered.vertices[4], {-1, -1, 0});
    EXPECT_EQ(staticCanvas.SortingOrder(), 0);
}

// An orthographic camera of size 1 shows two metres from bottom to top; on a target twice as wide as high
// the sprite's metre of width is a quarter of the clip width.
TEST_F(FrameDrawerTest, CamerasDrawByDepthEachSeeingItsLayersAndATargetIsDrawnUpsideDown) {
    Camera& onScreen = MakeCamera("Screen", {0, 0, -5}, 1, LayerBit(0));
    // Created second but with the lower depth, this camera gets the first pass.
    Camera& onTexture = MakeCamera("Capture", {0, 0, -5}, 0, LayerBit(kUiLayer));
    Texture& target = MakeTexture(64, 32);
    onTexture.targetTexture = target;
    for (Camera* camera : {&onScreen, &onTexture}) {
        camera->orthographic = true;
        camera->orthographicSize = 1;
    }
    MakeSprite({0, 0, 0}, kUiLayer);
    SpriteRenderer& mirrored = MakeSprite({0, 0, 0});
    mirrored.flipX = true;
    mirrored.color = {1, 0, 0, 1};

    const DrawList list = Draw();
    ASSERT_EQ(list.passes.size(), 2U);
    EXPECT_EQ(list.passes[0].target, &target);
    // The pass takes its width from the target texture, not from the screen.
    EXPECT_EQ(list.passes[0].width, 64);
    EXPECT_EQ(list.passes[1].target, nullptr);
    ASSERT_EQ(list.batches.size(), 2U);
    ASSERT_EQ(list.vertices.size(), 8U);
    // Near 0.3 and far 1000 put depth 5 at (2 × 5 − 1000.3) / 999.7.
    const float depth = (10 - 1000.3f) / 999.7f;
    // The bottom left corner shows the bottom left of the sprite.
    ExpectClip(list.vertices[0], {-0.25f, 0.25f, depth});
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 1));
    // Mirrored, the same corner shows the bottom right.
    ExpectClip(list.vertices[4], {-0.25f, -0.25f, depth});
    // Flipping swaps the texture coordinates and leaves the corners in place.
    EXPECT_EQ(list.vertices[4].uv, glm::vec2(1, 1));
    EXPECT_EQ(list.vertices[4].color, (Color{1, 0, 0, 1}));
}

// Draws two green segments after its camera has rendered, so the test can find them at the end of
// the list.
struct RecordingLines final : Component, PostRenderer {
    void OnPostRender(const Camera&, ImmediateLines& lines) override {
        lines.Begin(nullptr, {0, 1, 0, 1});
        lines.Add({0, 0, 1}, {1, 0, 1});
        lines.Add({0, 1, 1}, {1, 1, 1});
    }
};

TEST_F(FrameDrawerTest, OpaqueMeshesComeFirstThenWhatBlendsByOrderAndFarToNearThenTheCamerasLines) {
    Camera& camera = MakeCamera("Camera", {0, 0, 0}, 0, kAllLayers);
    camera.Owner().AddComponent<RecordingLines>();
    const SpriteRenderer& far = MakeSprite({0, 0, 10});
    const SpriteRenderer& near = MakeSprite({0, 0, 5});
    SpriteRenderer& below = MakeSprite({0, 0, 2});
    // The sorting order outranks distance: this sprite is the nearest yet is drawn before the
    // others, and the one at 20 metres is drawn last.
    below.sortingOrder = -1;
    SpriteRenderer& above = MakeSprite({0, 0, 20});
    above.sortingOrder = 1;

    Mesh& mesh = Object::Create<Mesh>();
    mesh.vertices = {{0, 0, 3}, {1, 0, 3}, {0, 1, 3}};
    mesh.uvs[0] = {{0, 0}, {1, 1}, {0, 1}};
    mesh.triangles = {0, 1, 2};
    Material& material = Object::Create<Material>();
    material.shader = "Unlit";
    material.colors["_Color"] = {1, 0, 0, 1};
    material.colors["_TintColor"] = {1, 1, 1, 0.5f};
    material.SetTextureScale("_MainTex", {2, 1});
    material.SetTextureOffset("_MainTex", {0.5f, 0});
    SceneObject& meshObject = SceneObject::Create("Mesh");
    meshObject.AddComponent<MeshFilter>().sharedMesh = mesh;
    meshObject.AddComponent<MeshRenderer>().sharedMaterials = {material};

    const DrawList list = Draw();
    ASSERT_EQ(list.batches.size(), 6U);
    EXPECT_EQ(list.batches[0].material, &material);
    EXPECT_EQ(list.batches[0].blend, BlendMode::Opaque);
    EXPECT_TRUE(list.batches[0].depthWrite);
    // The tint is the product of both colours, (1, 0, 0, 1) × (1, 1, 1, 0.5). Its alpha of 0.5
    // doesn't make the batch blend.
    EXPECT_EQ(list.batches[0].tint, (Color{1, 0, 0, 0.5f}));
    // (1, 1) scaled by (2, 1) and moved by (0.5, 0) is (2.5, 1), the texture's top row.
    EXPECT_EQ(list.vertices[1].uv, glm::vec2(2.5f, 0));
    const ObjectId order[] = {below.sprite->texture.Id(), far.sprite->texture.Id(), near.sprite->texture.Id(),
                              above.sprite->texture.Id()};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(list.batches[i + 1].textureId, order[i]) << i;
    EXPECT_EQ(list.batches[5].primitive, Primitive::Lines);
    // Two segments with two ends each.
    EXPECT_EQ(list.batches[5].indexCount, 4U);
    EXPECT_EQ(list.vertices.back().color, (Color{0, 1, 0, 1}));
}

TEST_F(FrameDrawerTest, AMeshThatNamesAMissingVertexIsNotDrawn) {
    MakeCamera("Camera", {0, 0, 0}, 0, kAllLayers);
    Mesh& mesh = Object::Create<Mesh>();
    mesh.vertices = {{0, 0, 3}, {1, 0, 3}, {0, 1, 3}};
    // Three vertices allow the indices 0 to 2, so 3 is one past the end. The whole triangle is
    // left out, including its two valid corners.
    mesh.triangles = {0, 1, 3};
    SceneObject& object = SceneObject::Create("Mesh");
    object.AddComponent<MeshFilter>().sharedMesh = mesh;
    object.AddComponent<MeshRenderer>();

    const DrawList list = Draw();
    EXPECT_TRUE(list.indices.empty());
}

}  // namespace
}  // namespace Zorlo::Engine
