#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/graphics/DeviceShaders.h"
#include "engine/graphics/FrameDrawer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessLayer.h"
#include "engine/graphics/PostProcessResources.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextMesh.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FontAsset.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// A screen of 200 × 100 pixels and an orthographic camera of size 1 looking along z from 5 m before the
/// origin, so that a world point (x, y) lands at (x / 2, y) in clip space.
class FrameDrawerEffectsTest : public Testing::EngineTest {
protected:
    FrameDrawerEffectsTest() {
        Screen() = {200, 100};
        SceneObject& object = SceneObject::Create("Camera");
        object.GetTransform().SetPosition({0, 0, -5});
        m_camera = &object.AddComponent<Camera>();
        m_camera->orthographic = true;
        m_camera->orthographicSize = 1;
    }

    static Texture& MakeTexture(int32_t width, int32_t height) {
        Texture& texture = Object::Create<Texture>();
        texture.width = width;
        texture.height = height;
        return texture;
    }

    static Sprite& MakeSprite(Texture& texture) {
        Sprite& sprite = Object::Create<Sprite>();
        sprite.texture = texture;
        sprite.rect = {0, 0, texture.width, texture.height};
        return sprite;
    }

    static SpriteRenderer& AddSprite(Sprite& sprite, Vector3 position, int32_t order = 0) {
        SceneObject& object = SceneObject::Create("Sprite");
        object.GetTransform().SetPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.sortingOrder = order;
        return renderer;
    }

    /// A system that has emitted one particle of that size and turn and holds it still.
    static ParticleSystem& MakeParticles(Vector3 position, float size, float rotation) {
        SceneObject& object = SceneObject::Create("Effect");
        object.GetTransform().SetPosition(position);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.rateOverTime = 0;
        system.bursts = {{0, 1}};
        system.shapeEnabled = false;
        system.startSpeed = {0, 0};
        system.startSize = {size, size};
        system.startRotation = {rotation, rotation};
        system.startLifetime = {10, 10};
        system.startColor = {{1, 0, 0, 1}, {1, 0, 0, 1}};
        system.Simulate(0.01f);
        system.simulationSpeed = 0;
        object.AddComponent<ParticleRenderer>();
        return system;
    }

    DrawList Draw() {
        DrawList list;
        m_drawer.Collect(list);
        return list;
    }

    static glm::vec2 Ndc(const DrawVertex& vertex) { return glm::vec2(vertex.position) / vertex.position.w; }

    static void ExpectNdc(const DrawVertex& vertex, glm::vec2 expected) {
        EXPECT_NEAR(Ndc(vertex).x, expected.x, 1e-5f);
        EXPECT_NEAR(Ndc(vertex).y, expected.y, 1e-5f);
    }

    Camera* m_camera = nullptr;
    FrameDrawer m_drawer;
};

// Turned a quarter to the left, the quad's first corner (its picture's bottom left) lies to the bottom
// right of its centre at (0.5, 0).
TEST_F(FrameDrawerEffectsTest, ParticlesFaceTheCameraAtTheirSizeTurnAndTileAndShareTheirBatch) {
    ParticleSystem& system = MakeParticles({0.5f, 0, 0}, 0.4f, 90);
    system.sheetTilesX = 2;
    MakeParticles({-0.5f, 0, 0}, 0.2f, 0);
    Material& material = Object::Create<Material>();
    material.shader = "Transparent";
    material.textures["_MainTex"] = MakeTexture(8, 8);
    MakeParticles({0, 0.5f, 0}, 0.2f, 0).Owner().GetComponent<ParticleRenderer>()->sharedMaterials = {
        material};

    const DrawList list = Draw();
    ASSERT_EQ(list.batches.size(), 2U);
    EXPECT_EQ(list.batches[0].indexCount, 12U);
    EXPECT_EQ(list.batches[0].textureId, 0U);
    EXPECT_EQ(list.batches[1].textureId, material.textures["_MainTex"].Id());
    ExpectNdc(list.vertices[0], {0.35f, -0.2f});
    ExpectNdc(list.vertices[2], {0.15f, 0.2f});
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 1));
    EXPECT_EQ(list.vertices[2].uv, glm::vec2(0.5f, 0));
    EXPECT_EQ(list.vertices[0].color, (Color{1, 0, 0, 1}));
    ExpectNdc(list.vertices[4], {-0.3f, -0.1f});

    system.Clear();
    EXPECT_EQ(Draw().vertices.size(), 8U);
}

TEST_F(FrameDrawerEffectsTest, ParticlesOfTheMeshModeAreTheMeshAtTheirSizeAndTurn) {
    ParticleSystem& system = MakeParticles({0.5f, 0, 0}, 2, 90);
    Mesh& mesh = Object::Create<Mesh>();
    mesh.vertices = {{0, 0, 0}, {0.25f, 0, 0}, {0, 0.25f, 0}};
    mesh.colors = {{1, 1, 1, 1}, {1, 1, 1, 0.5f}, {1, 1, 1, 1}};
    mesh.triangles = {0, 1, 2};
    ParticleRenderer& renderer = *system.Owner().GetComponent<ParticleRenderer>();
    renderer.renderMode = ParticleRenderMode::Mesh;
    renderer.mesh = mesh;

    const DrawList list = Draw();
    ASSERT_EQ(list.vertices.size(), 3U);
    ExpectNdc(list.vertices[0], {0.25f, 0});
    // Half a metre along x, turned a quarter about z, is half a metre up.
    ExpectNdc(list.vertices[1], {0.25f, 0.5f});
    ExpectNdc(list.vertices[2], {0, 0});
    EXPECT_EQ(list.vertices[1].color, (Color{1, 0, 0, 0.5f}));

    mesh.triangles = {0, 1, 5};
    EXPECT_TRUE(Draw().indices.empty());
}

// A hit tint goes on one renderer's own copy of the material it shares with another.
TEST_F(FrameDrawerEffectsTest, ARenderersOwnMaterialTintsItAloneAndASkinnedMeshIsDrawnWithItsMaterial) {
    Material& shared = Object::Create<Material>();
    shared.shader = "Sprite";
    Sprite& sprite = MakeSprite(MakeTexture(100, 50));
    SpriteRenderer& hit = AddSprite(sprite, {-1, 0, 0});
    SpriteRenderer& other = AddSprite(sprite, {1, 0, 0});
    hit.sharedMaterials = other.sharedMaterials = {shared};
    DrawList list = Draw();
    ASSERT_EQ(list.batches.size(), 1U);

    hit.MaterialInstance()->SetColor("_TintColor", {1, 0, 0, 1});
    list = Draw();
    ASSERT_EQ(list.batches.size(), 2U);
    EXPECT_EQ(list.batches[0].tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(list.batches[1].tint, (Color{1, 1, 1, 1}));
    EXPECT_EQ(shared.GetColor("_TintColor"), (Color{1, 1, 1, 1}));

    Mesh& mesh = Object::Create<Mesh>();
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.triangles = {0, 1, 2};
    SkinnedMeshRenderer& skin = SceneObject::Create("skin").AddComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = mesh;
    Material& body = Object::Create<Material>();
    body.shader = "Unlit";
    body.SetColor("_Color", {0, 1, 0, 1});
    skin.sharedMaterials = {body};
    list = Draw();
    ASSERT_EQ(list.batches.size(), 3U);
    EXPECT_EQ(list.batches[0].blend, BlendMode::Opaque);
    EXPECT_EQ(list.batches[0].tint, (Color{0, 1, 0, 1}));
    ExpectNdc(list.vertices[1], {0.5f, 0});
}

// A beam as a line bullet draws it: its material's texture scaled by its length and moved back by it.
TEST_F(FrameDrawerEffectsTest, ALineIsABandFacingTheCameraWithItsMaterialsTexturePlacement) {
    SceneObject& object = SceneObject::Create("line");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {-1, 0, 0});
    line.SetPosition(1, {1, 0, 0});
    line.startWidth = 0.2f;
    line.endWidth = 0.1f;
    line.endColor = {0, 0, 1, 1};
    Material& material = Object::Create<Material>();
    material.shader = "Transparent";
    material.SetTextureScale("_MainTex", {2, 1});
    material.SetTextureOffset("_MainTex", {-2, 1});
    line.sharedMaterials = {material};

    DrawList list = Draw();
    ASSERT_EQ(list.vertices.size(), 4U);
    EXPECT_TRUE(list.batches.at(0).repeat);
    ExpectNdc(list.vertices[0], {-0.5f, -0.1f});
    ExpectNdc(list.vertices[1], {-0.5f, 0.1f});
    ExpectNdc(list.vertices[2], {0.5f, 0.05f});
    ExpectNdc(list.vertices[3], {0.5f, -0.05f});
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(-2, 0));
    EXPECT_EQ(list.vertices[2].uv, glm::vec2(0, -1));
    EXPECT_EQ(list.vertices[3].color, (Color{0, 0, 1, 1}));

    // In the object's own space, the line moves with it.
    line.useWorldSpace = false;
    object.GetTransform().SetPosition({0, 0.5f, 0});
    list = Draw();
    ExpectNdc(list.vertices[0], {-0.5f, 0.4f});
}

// Frames of a quarter second: points are laid at x = 0, 1 and 2 in the first three frames, and the trail
// runs from its object at 2 (the newest point, drawn once) back through them, narrowing from 0.2 m to 0 and
// going from white to clear over their age of up to a second.
TEST_F(FrameDrawerEffectsTest, ATrailRunsFromItsObjectThroughItsPointsNarrowingAndFadingWithAge) {
    Clock().SetStep(std::chrono::milliseconds(250));
    SceneObject& object = SceneObject::Create("Bullet");
    TrailRenderer& trail = object.AddComponent<TrailRenderer>();
    trail.time = 1;
    trail.startWidth = 0.2f;
    trail.endWidth = 0;
    trail.endColor = {1, 1, 1, 0};
    for (const float x : {0.0f, 1.0f, 2.0f}) {
        object.GetTransform().SetPosition({x, 0, 0});
        StepFrames(1);
    }
    ASSERT_EQ(trail.PositionCount(), 3);
    EXPECT_EQ(trail.GetPosition(0), Vector3(0, 0, 0));

    const DrawList list = Draw();
    ASSERT_EQ(list.batches.size(), 1U);
    ASSERT_EQ(list.vertices.size(), 8U);
    ExpectNdc(list.vertices[0], {1, 0.1f});
    ExpectNdc(list.vertices[1], {1, -0.1f});
    ExpectNdc(list.vertices[2], {0.5f, -0.075f});
    ExpectNdc(list.vertices[3], {0.5f, 0.075f});
    ExpectNdc(list.vertices[6], {0, -0.05f});
    EXPECT_EQ(list.vertices[0].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(list.vertices[2].color, (Color{1, 1, 1, 0.75f}));
    EXPECT_EQ(list.vertices[6].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 1));
    EXPECT_EQ(list.vertices[6].uv, glm::vec2(1, 0));

    // Not emitting, it lays no more points, and those laid age away.
    trail.emitting = false;
    object.GetTransform().SetPosition({3, 0, 0});
    StepFrames(3);
    EXPECT_EQ(trail.PositionCount(), 1);
    StepFrames(1);
    EXPECT_EQ(trail.PositionCount(), 0);
    EXPECT_TRUE(Draw().vertices.empty());

    // Taken again from a pool, it starts afresh where it is.
    trail.emitting = true;
    StepFrames(1);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(trail.PositionCount(), 0);
}

TEST_F(FrameDrawerEffectsTest, ATextLabelStandsOnItsAnchorFacingAsItsObjectDoes) {
    FontAsset& font = Object::Create<FontAsset>();
    font.font = Font::FromFile(kFontFile);
    ASSERT_NE(font.font, nullptr);
    SceneObject& object = SceneObject::Create("Label");
    TextMesh& label = object.AddComponent<TextMesh>();
    label.font = font;
    label.fontSize = 20;
    label.text = "■ ■";
    label.color = {1, 0.5f, 0, 1};

    // The glyphs' bounds in metres, from clip space.
    const auto bounds = [&] {
        const DrawList list = Draw();
        glm::vec2 low(1e9f), high(-1e9f);
        for (const DrawVertex& vertex : list.vertices) {
            low = glm::min(low, Ndc(vertex) * glm::vec2(2, 1));
            high = glm::max(high, Ndc(vertex) * glm::vec2(2, 1));
        }
        return std::pair(low, high);
    };
    const DrawList list = Draw();
    ASSERT_EQ(list.batches.size(), 1U);
    EXPECT_EQ(list.batches[0].textureId, font.font->Atlas().Id());
    EXPECT_EQ(list.vertices.size(), 8U);  // the space draws nothing
    EXPECT_EQ(list.vertices[0].color, label.color);

    // Two glyphs of 20 pixels and a space between, at a character size of 1: 0.2 m to 0.6 m.
    auto [low, high] = bounds();
    EXPECT_GE(low.x, 0);
    EXPECT_LE(high.y, 0);
    const float width = high.x - low.x;
    EXPECT_GT(width, 0.2f);
    EXPECT_LT(width, 0.6f);
    label.anchor = TextAnchor::LowerRight;
    std::tie(low, high) = bounds();
    EXPECT_LE(high.x, 0.01f);
    EXPECT_GE(low.y, 0);
    label.anchor = TextAnchor::MiddleCenter;
    label.characterSize = 2;
    std::tie(low, high) = bounds();
    EXPECT_NEAR(low.x + high.x, 0, 0.05f);
    EXPECT_NEAR(high.x - low.x, 2 * width, 1e-4f);

    label.anchor = TextAnchor::UpperLeft;
    object.GetTransform().SetRotation(FromEulerDegrees({0, 180, 0}));
    std::tie(low, high) = bounds();
    EXPECT_LE(high.x, 1e-5f);
    EXPECT_NEAR(high.x - low.x, 2 * width, 1e-4f);
}

TEST_F(FrameDrawerEffectsTest, AFinalPassBlendsTheGlobalVolumesOnTheLayersMaskWhenTheLayerCanDraw) {
    constexpr int32_t kVolumeLayer = NameToLayer("SceneWorld");
    PostProcessLayer& layer = m_camera->Owner().AddComponent<PostProcessLayer>();
    PostProcessResources& resources = Object::Create<PostProcessResources>();
    layer.Init(resources);
    layer.volumeLayer = LayerBit(kVolumeLayer);
    const auto addVolume = [&](int32_t objectLayer, float weight, float priority) -> PostProcessProfile& {
        SceneObject& object = SceneObject::Create("Volume");
        object.SetLayer(objectLayer);
        PostProcessVolume& volume = object.AddComponent<PostProcessVolume>();
        volume.isGlobal = true;
        volume.weight = weight;
        volume.priority = priority;
        PostProcessProfile& profile = Object::Create<PostProcessProfile>();
        volume.profile = profile;
        return profile;
    };
    // Drawn without any volume that changes the picture, the pass has no final pass.
    addVolume(kVolumeLayer, 1, 0);
    EXPECT_FALSE(Draw().passes.at(0).hasFinalPass);

    PostProcessProfile& graded = addVolume(kVolumeLayer, 0.5f, 2);
    graded.settings.colorGrading = {.enabled = true, .contrast = 40, .colorFilter = {1, 0, 0, 1}};
    PostProcessProfile& darkened = addVolume(kVolumeLayer, 1, 1);
    darkened.settings.vignette = {.enabled = true, .intensity = 0.8f};
    PostProcessProfile& elsewhere = addVolume(0, 1, 3);
    elsewhere.settings.colorGrading = {.enabled = true, .saturation = -100};

    DrawList list = Draw();
    ASSERT_TRUE(list.passes.at(0).hasFinalPass);
    const PostProcessSettings& settings = list.passes[0].finalPass;
    EXPECT_TRUE(settings.colorGrading.enabled);
    EXPECT_FLOAT_EQ(settings.colorGrading.contrast, 20);
    EXPECT_FLOAT_EQ(settings.colorGrading.saturation, 0);
    EXPECT_EQ(settings.colorGrading.colorFilter, (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(settings.vignette.enabled);
    EXPECT_FLOAT_EQ(settings.vignette.intensity, 0.8f);

    // The higher priority blends last: a half-weighted vignette of 0 over it halves it.
    PostProcessProfile& fading = addVolume(kVolumeLayer, 0.5f, 5);
    fading.settings.vignette = {.enabled = true, .intensity = 0};
    list = Draw();
    EXPECT_FLOAT_EQ(list.passes[0].finalPass.vignette.intensity, 0.4f);

    layer.volumeLayer = LayerBit(0);
    list = Draw();
    EXPECT_FLOAT_EQ(list.passes[0].finalPass.colorGrading.saturation, -100);

    // Without resources it can draw with, or switched off, the layer adds nothing.
    resources.finalPassShader = "Bloom";
    EXPECT_FALSE(Draw().passes[0].hasFinalPass);
    resources.finalPassShader = std::string(PostProcessResources::kFinalPassShader);
    layer.Init({});
    EXPECT_FALSE(Draw().passes[0].hasFinalPass);
    layer.Init(resources);
    layer.SetEnabled(false);
    EXPECT_FALSE(Draw().passes[0].hasFinalPass);
}

TEST_F(FrameDrawerEffectsTest, AMaterialsOffsetHidesTheTopOfItsPictureAndKeepsItsOwnBatch) {
    Sprite& sprite = MakeSprite(MakeTexture(100, 50));
    const struct {
        float offset;
        float cut;
    } cases[] = {{0.25f, 0.25f}, {3, 1}, {-1, 0}, {std::nanf(""), 0}};
    for (const auto& row : cases) {
        Material& material = Object::Create<Material>();
        material.shader = "Sprite";
        material.SetFloat("_Offset", row.offset);
        AddSprite(sprite, {0, 0, 0}).sharedMaterials = {material};
    }
    const DrawList list = Draw();
    ASSERT_EQ(list.batches.size(), 4U);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(list.batches[i].cutTop, cases[i].cut) << i;
}

// A sprite of a metre by half a metre, its pivot at its centre.
TEST_F(FrameDrawerEffectsTest, TiledSpritesRepeatAtTheirOwnSizeAndSlicedOnesKeepTheirBorders) {
    Sprite& sprite = MakeSprite(MakeTexture(100, 50));
    SpriteRenderer& tiled = AddSprite(sprite, {0, 0, 0});
    tiled.drawMode = SpriteDrawMode::Tiled;
    tiled.size = {2.5f, 0.5f};
    DrawList list = Draw();
    ASSERT_EQ(list.vertices.size(), 12U);
    ASSERT_EQ(list.batches.size(), 1U);
    ExpectNdc(list.vertices[0], {-0.625f, -0.25f});
    ExpectNdc(list.vertices[4], {-0.125f, -0.25f});
    ExpectNdc(list.vertices[8], {0.375f, -0.25f});
    // The last tile is cut in half, and so is its picture.
    ExpectNdc(list.vertices[10], {0.625f, 0.25f});
    EXPECT_EQ(list.vertices[10].uv, glm::vec2(0.5f, 0));
    EXPECT_EQ(list.vertices[8].uv, glm::vec2(0, 1));

    Sprite& bordered = MakeSprite(MakeTexture(100, 50));
    bordered.border = {10, 10, 10, 10};
    tiled.sprite = bordered;
    tiled.drawMode = SpriteDrawMode::Sliced;
    tiled.size = {3, 1};
    list = Draw();
    ASSERT_EQ(list.vertices.size(), 36U);
    // The middle of nine: borders of 10 pixels are 0.1 m, whatever the size.
    ExpectNdc(list.vertices[16], {-0.7f, -0.4f});
    ExpectNdc(list.vertices[18], {0.7f, 0.4f});
    EXPECT_EQ(list.vertices[16].uv, glm::vec2(0.1f, 0.8f));
    EXPECT_EQ(list.vertices[18].uv, glm::vec2(0.9f, 0.2f));

    // Borders wider than the rectangle share it.
    tiled.size = {0.1f, 1};
    list = Draw();
    ExpectNdc(list.vertices[0], {-0.025f, -0.5f});
    ExpectNdc(list.vertices[2], {0, -0.4f});
}

// Quads of one picture join across another's that they do not overlap, but never across one they do.
TEST_F(FrameDrawerEffectsTest, WhatBlendsJoinsAnEarlierBatchOfItsKindOnlyPastWhatItDoesNotOverlap) {
    Sprite& first = MakeSprite(MakeTexture(100, 50));
    Sprite& second = MakeSprite(MakeTexture(100, 50));
    AddSprite(first, {-1.5f, 0, 3});
    AddSprite(second, {0, 0, 2});
    SpriteRenderer& last = AddSprite(first, {1.5f, 0, 1});
    DrawList list = Draw();
    ASSERT_EQ(list.batches.size(), 2U);
    EXPECT_EQ(list.batches[0].textureId, first.texture.Id());
    EXPECT_EQ(list.batches[0].indexCount, 12U);
    ExpectNdc(list.vertices[list.indices[6]], {0.5f, -0.25f});
    EXPECT_EQ(list.batches[1].firstIndex, 12U);

    last.GetTransform().SetPosition({0.5f, 0, 1});
    list = Draw();
    ASSERT_EQ(list.batches.size(), 3U);
    EXPECT_EQ(list.batches[2].textureId, first.texture.Id());
}

// A mesh of the map's shadow between two quads of one picture that it does not overlap: the device moves
// it into place, so nothing here knows what it covers, and the quads may not join across it.
TEST_F(FrameDrawerEffectsTest, AMeshThatTheDeviceDrawsIsABatchOfItsOwnThatNothingJoinsAcross) {
    Sprite& picture = MakeSprite(MakeTexture(100, 50));
    AddSprite(picture, {-1.5f, 0, 3});
    AddSprite(picture, {1.5f, 0, 1});
    Mesh& mesh = Object::Create<Mesh>();
    mesh.vertices = {{0, 0.8f, 0}, {0.1f, 0.8f, 0}, {0, 0.9f, 0}};
    mesh.triangles = {0, 1, 2};
    Material& shadow = Object::Create<Material>();
    shadow.shader = std::string(DeviceShaders::kShadow);
    SceneObject& object = SceneObject::Create("Shadow");
    object.GetTransform().SetPosition({0.5f, 0, 2});
    object.AddComponent<MeshFilter>().sharedMesh = mesh;
    object.AddComponent<MeshRenderer>().sharedMaterials = {shadow};

    const DrawList list = Draw();
    ASSERT_EQ(list.batches.size(), 3U);
    EXPECT_EQ(list.batches[0].textureId, picture.texture.Id());
    const DrawBatch& drawn = list.batches[1];
    ASSERT_EQ(drawn.meshDraw, 0);
    EXPECT_EQ(drawn.indexCount, 3U);
    EXPECT_EQ(drawn.blend, BlendMode::Alpha);
    ASSERT_EQ(list.meshDraws.size(), 1U);
    EXPECT_EQ(list.meshDraws[0].mesh, &mesh);
    // The corner (0.1, 0.8) of the mesh, half a metre to the right, lands at (0.3, 0.8) in clip space.
    const glm::vec4 corner = list.meshDraws[0].toClip * glm::vec4(mesh.vertices[1], 1);
    EXPECT_NEAR(corner.x / corner.w, 0.3f, 1e-5f);
    EXPECT_NEAR(corner.y / corner.w, 0.8f, 1e-5f);
    EXPECT_EQ(list.batches[2].textureId, picture.texture.Id());
    EXPECT_EQ(list.indices.size(), 12U);
    EXPECT_EQ(list.batches[2].firstIndex, 6U);
}

// Two sides of five armies of 60 soldiers facing each other, an atlas per kind of army, each soldier with a
// shadow below it and each army with a bar of three tiled sprites, seen from behind side A as a battle
// camera sees them. The rows of both sides share their sorting orders, so what blends mixes from far to near.
TEST_F(FrameDrawerEffectsTest, ABattleOfSixHundredSoldiersTakesFewerThanAHundredBatches) {
    m_camera->orthographic = false;
    m_camera->fieldOfView = 40;
    m_camera->GetTransform().SetPosition({0, 14, -16});
    m_camera->GetTransform().SetRotation(FromEulerDegrees({35, 0, 0}));
    Sprite* atlases[4];
    for (Sprite*& atlas : atlases) {
        atlas = &MakeSprite(MakeTexture(64, 64));
    }
    Sprite& shadow = MakeSprite(MakeTexture(32, 16));
    Sprite& bar = MakeSprite(MakeTexture(18, 8));
    int32_t shadowOrder = -3;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t army = 0; army < 5; ++army) {
            const float armyX = static_cast<float>(army - 2) * 6;
            const float frontZ = side == 0 ? 9.5f : 10.5f;
            const float away = side == 0 ? -1 : 1;
            for (int32_t soldier = 0; soldier < 60; ++soldier) {
                const int32_t row = soldier / 10;
                // Soldiers walk out of line by up to a quarter metre, so that rows of the same order mix.
                const float jitter =
                    static_cast<float>((soldier * 7 + army * 13 + side * 5) % 11) / 20 - 0.25f;
                const Vector3 at{armyX + static_cast<float>(soldier % 10) * 0.5f - 2.25f, 0.32f,
                                 frontZ + away * static_cast<float>(row) * 0.6f + jitter};
                AddSprite(*atlases[(army + side) % 4], at, 500 + row);
                AddSprite(shadow, at - Vector3(0, 0.3f, 0), shadowOrder--);
            }
            for (int32_t part = 0; part < 3; ++part) {
                SpriteRenderer& piece = AddSprite(bar, {armyX, 2.5f, frontZ + away * 3}, 600 + part);
                piece.drawMode = SpriteDrawMode::Tiled;
                piece.size = {0.18f * 6, 0.08f};
            }
        }
    }
    const DrawList list = Draw();
    ASSERT_EQ(list.passes.size(), 1U);
    EXPECT_LT(list.passes[0].batchCount, 100U) << list.passes[0].batchCount;
    EXPECT_EQ(list.indices.size(), (600U * 2 + 30 * 6) * 6);
}

}  // namespace
}  // namespace Zorlo::Engine
