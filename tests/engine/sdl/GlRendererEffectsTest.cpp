#include "engine/Loop.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessLayer.h"
#include "engine/graphics/PostProcessResources.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextMesh.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlBackEnd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/OffscreenScreen.h"

namespace Zorlo::Engine::Sdl {
namespace {

using Testing::Rgb;

/// The effects on the offscreen screen.
class GlRendererEffectsTest : public Testing::OffscreenScreenTest {};

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};

// Particles of half a metre at x = 1, a trail of 0.3 m drawn along y = -0.6 from x = -1.5 to 1.5, a white
// square glyph above the left of the centre, and a sprite whose material hides the top half of its picture.
TEST_F(GlRendererEffectsTest, ParticlesATrailATextLabelAndACutSpriteAreDrawnWhereTheyStand) {
    Clock().SetStep(std::chrono::milliseconds(100));
    SceneObject& effect = SceneObject::Create("Effect");
    effect.GetTransform().SetPosition({1, 0.3f, 0});
    ParticleSystem& particles = effect.AddComponent<ParticleSystem>();
    particles.rateOverTime = 0;
    particles.bursts = {{0, 1}};
    particles.shapeEnabled = false;
    particles.startSpeed = {0, 0};
    particles.startSize = {0.5f, 0.5f};
    particles.startColor = {{1, 0, 0, 1}, {1, 0, 0, 1}};
    effect.AddComponent<ParticleRenderer>();

    SceneObject& bullet = SceneObject::Create("Bullet");
    TrailRenderer& trail = bullet.AddComponent<TrailRenderer>();
    trail.startWidth = trail.endWidth = 0.3f;
    trail.startColor = trail.endColor = {0, 1, 0, 1};
    for (int32_t step = 0; step <= 6; ++step) {
        bullet.GetTransform().SetPosition({-1.5f + 0.5f * static_cast<float>(step), -0.6f, 0});
        DrawOneFrame();
    }

    FontAsset& font = Object::Create<FontAsset>();
    font.font = Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    ASSERT_NE(font.font, nullptr);
    SceneObject& labelObject = SceneObject::Create("Label");
    labelObject.GetTransform().SetPosition({-1, 0.5f, 0});
    TextMesh& label = labelObject.AddComponent<TextMesh>();
    label.font = font;
    label.fontSize = 40;
    label.characterSize = 1;
    label.anchor = TextAnchor::MiddleCenter;
    label.alignment = TextAnchor::MiddleCenter;
    label.text = "■";

    // Half a metre square at the origin, its top half hidden: pixels 35 to 45 across and 15 to 20 up.
    Texture& white = Object::Create<Texture>();
    white.width = white.height = 2;
    white.pixels.assign(16, 255);
    Sprite& sprite = Object::Create<Sprite>();
    sprite.texture = white;
    sprite.rect = {0, 0, 2, 2};
    sprite.pixelsPerUnit = 4;
    Material& cut = Object::Create<Material>();
    cut.shader = "Sprite";
    cut.SetFloat("_Offset", 0.5f);
    SceneObject& spriteObject = SceneObject::Create("Cut");
    SpriteRenderer& renderer = spriteObject.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sharedMaterials = {cut};
    renderer.color = {1, 1, 0, 1};
    DrawOneFrame();

    EXPECT_EQ(ScreenPixel(60, 26), kRed);
    EXPECT_EQ(ScreenPixel(55, 22), kRed);
    EXPECT_EQ(ScreenPixel(53, 26), kBlue);
    for (const int32_t x : {15, 30, 50, 65})
        EXPECT_EQ(ScreenPixel(x, 8), kGreen) << x;
    EXPECT_EQ(ScreenPixel(40, 12), kBlue);
    EXPECT_EQ(ScreenPixel(40, 3), kBlue);
    const Rgb glyph = ScreenPixel(20, 30);
    EXPECT_GT(glyph.r, 200);
    EXPECT_GT(glyph.g, 200);
    EXPECT_EQ(ScreenPixel(12, 30), kBlue);
    EXPECT_EQ(ScreenPixel(40, 16), (Rgb{255, 255, 0}));
    EXPECT_EQ(ScreenPixel(40, 23), kBlue);

    // Stopped and cleared, the particles are gone from the next picture.
    particles.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    DrawOneFrame();
    EXPECT_EQ(ScreenPixel(60, 26), kBlue);
}

// The background (0.25, 0.5, 0.75) a stop brighter is (0.5, 1, 1.5); through the filter (1, 0.5, 0.5) it is
// (0.5, 0.5, 0.75), twice as steep about 0.5 (0.5, 0.5, 1), and without colour its luminance, 0.536. The
// vignette of half its intensity starts half-way to the corners, 1.118 half-heights from the centre, and
// is whole at once.
TEST_F(GlRendererEffectsTest, TheFinalPassGradesAndDarkensTheCamerasPictureButNotTheOverlay) {
    m_camera->backgroundColor = {0.25f, 0.5f, 0.75f, 1};
    PostProcessLayer& layer = m_camera->Owner().AddComponent<PostProcessLayer>();
    layer.Init(Object::Create<PostProcessResources>());
    layer.volumeLayer = LayerBit(0);
    PostProcessProfile& profile = Object::Create<PostProcessProfile>();
    profile.settings.colorGrading = {.enabled = true,
                                     .postExposure = 1,
                                     .contrast = 100,
                                     .saturation = -100,
                                     .colorFilter = {1, 0.5f, 0.5f, 1}};
    profile.settings.vignette = {.enabled = true, .intensity = 0.5f, .smoothness = 0.01f};
    PostProcessVolume& volume = SceneObject::Create("Volume").AddComponent<PostProcessVolume>();
    volume.isGlobal = true;
    volume.profile = profile;

    SceneObject& canvasObject = SceneObject::CreateWith<RectTransform>("Canvas");
    canvasObject.AddComponent<Canvas>().Refresh();
    SceneObject& imageObject = SceneObject::CreateWith<RectTransform>("Image");
    auto& rect = static_cast<RectTransform&>(imageObject.GetTransform());
    rect.SetParent(canvasObject.GetTransform(), Transform::Keep::LocalPlacement);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({4, 4});
    rect.SetAnchoredPosition({0, 0});
    imageObject.AddComponent<Image>().color = {0, 1, 0, 1};

    DrawOneFrame();
    const Rgb grey{137, 137, 137};
    ExpectNear(ScreenPixel(40, 20), grey);
    ExpectNear(ScreenPixel(40, 1), grey);
    ExpectNear(ScreenPixel(60, 20), grey);
    EXPECT_EQ(ScreenPixel(70, 20), (Rgb{0, 0, 0}));
    EXPECT_EQ(ScreenPixel(78, 38), (Rgb{0, 0, 0}));
    EXPECT_EQ(ScreenPixel(1, 1), kGreen);

    // The same through several samples a pixel, which the pass resolves before it reads them.
    Settings().antiAliasing = 4;
    DrawOneFrame();
    ExpectNear(ScreenPixel(40, 20), grey);
    EXPECT_EQ(ScreenPixel(70, 20), (Rgb{0, 0, 0}));

    // Without the volume the picture is as the camera drew it.
    volume.SetEnabled(false);
    DrawOneFrame();
    ExpectNear(ScreenPixel(40, 20), (Rgb{64, 128, 191}));
    ExpectNear(ScreenPixel(70, 20), (Rgb{64, 128, 191}));
}

// A camera's texture holds its picture from the top row, and the vignette's centre is the picture's: near the
// top, 1.345 half-heights reach past the top row but not to the bottom one, 1.775 below the centre.
TEST_F(GlRendererEffectsTest, TheFinalPassOfACameraThatDrawsIntoATextureKnowsThePicturesTop) {
    Texture& target = Object::Create<Texture>();
    target.width = 80;
    target.height = 40;
    m_camera->targetTexture = target;
    PostProcessLayer& layer = m_camera->Owner().AddComponent<PostProcessLayer>();
    layer.Init(Object::Create<PostProcessResources>());
    layer.volumeLayer = LayerBit(0);
    PostProcessProfile& profile = Object::Create<PostProcessProfile>();
    profile.settings.vignette = {
        .enabled = true, .center = {0.5f, 0.9f}, .intensity = 0.5f, .smoothness = 0.01f};
    PostProcessVolume& volume = SceneObject::Create("Volume").AddComponent<PostProcessVolume>();
    volume.isGlobal = true;
    volume.profile = profile;

    DrawOneFrame();
    ASSERT_EQ(target.pixels.size(), 80U * 40 * 4);
    const auto pixel = [&](int32_t x, int32_t row) {
        const uint8_t* at = &target.pixels[(static_cast<size_t>(row) * 80 + x) * 4];
        return Rgb{at[0], at[1], at[2]};
    };
    EXPECT_EQ(pixel(40, 0), kBlue);
    EXPECT_EQ(pixel(40, 39), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace Zorlo::Engine::Sdl
