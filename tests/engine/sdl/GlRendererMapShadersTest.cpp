#include <array>
#include <chrono>
#include <vector>

#include "engine/Loop.h"
#include "engine/graphics/DeviceShaders.h"
#include "engine/graphics/ImmediateLines.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlBackEnd.h"
#include "support/OffscreenScreen.h"

namespace Zorlo::Engine::Sdl {
namespace {

using Testing::Rgb;

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba kOpaqueRed{255, 0, 0, 255};
constexpr Rgba kOpaqueGreen{0, 255, 0, 255};
constexpr Rgba kHalfBlue{0, 0, 255, 128};
constexpr Rgba kClear{255, 255, 255, 0};
constexpr Rgba kOpaqueWhite{255, 255, 255, 255};

/// The world map's shaders on the offscreen screen.
class GlRendererMapShadersTest : public Testing::OffscreenScreenTest {
protected:
    /// A row of texels, left to right.
    static Texture& Atlas(const std::vector<Rgba>& texels) {
        Texture& texture = Object::Create<Texture>();
        texture.width = static_cast<int32_t>(texels.size());
        texture.height = 1;
        for (const Rgba& texel : texels)
            texture.pixels.insert(texture.pixels.end(), texel.begin(), texel.end());
        return texture;
    }

    /// The middle of texel `index` of an atlas `width` texels wide and one high.
    static glm::vec2 Texel(int32_t index, int32_t width) {
        return {(static_cast<float>(index) + 0.5f) / static_cast<float>(width), 0.5f};
    }

    /// Quads side by side across the screen's height, each `width` metres wide from x = `left` on.
    static Mesh& Quads(float left, float width, int32_t count, float bottom = -1, float top = 1) {
        Mesh& mesh = Object::Create<Mesh>();
        for (int32_t quad = 0; quad < count; ++quad) {
            const float x0 = left + width * static_cast<float>(quad);
            const float x1 = x0 + width;
            const auto first = static_cast<int32_t>(mesh.vertices.size());
            mesh.vertices.insert(mesh.vertices.end(),
                                 {{x0, bottom, 0}, {x1, bottom, 0}, {x1, top, 0}, {x0, top, 0}});
            mesh.triangles.insert(mesh.triangles.end(),
                                  {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        return mesh;
    }

    /// Each quad's four corners at one coordinate, (0, 0) for an empty place.
    static std::vector<glm::vec2> PerQuad(std::initializer_list<glm::vec2> coordinates) {
        std::vector<glm::vec2> corners;
        for (const glm::vec2 at : coordinates)
            corners.insert(corners.end(), 4, at);
        return corners;
    }

    static Material& MaterialOf(std::string_view shader, Texture& atlas) {
        Material& material = Object::Create<Material>();
        material.shader = std::string(shader);
        material.SetTexture(Material::kMainTexture, atlas);
        return material;
    }

    static MeshRenderer& Show(Mesh& mesh, Material& material, int32_t sortingOrder = 0) {
        SceneObject& object = SceneObject::Create("Mesh");
        object.AddComponent<MeshFilter>().sharedMesh = mesh;
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.sharedMaterials = {material};
        renderer.sortingOrder = sortingOrder;
        return renderer;
    }
};

// Two cells of the ground, the left half of the screen and the right. The left one has red on layer 0, a
// see-through picture on layer 3 and half-transparent blue on layer 7: red half covered by blue. The right
// one has nothing on any layer and shows the background.
TEST_F(GlRendererMapShadersTest, TheGroundLaysItsEightLayersInOrderAndDrawsNothingWithoutOne) {
    constexpr int32_t kWidth = 4;
    Texture& atlas = Atlas({kOpaqueRed, kOpaqueGreen, kHalfBlue, kClear});
    Mesh& ground = Quads(-2, 2, 2);
    for (int32_t layer = 0; layer < Mesh::kUvChannels; ++layer)
        ground.uvs[static_cast<size_t>(layer)] = PerQuad({{0, 0}, {0, 0}});
    ground.uvs[0] = PerQuad({Texel(0, kWidth), {0, 0}});
    ground.uvs[3] = PerQuad({Texel(3, kWidth), {0, 0}});
    ground.uvs[7] = PerQuad({Texel(2, kWidth), {0, 0}});
    Material& material = MaterialOf(DeviceShaders::kGround, atlas);
    Show(ground, material);

    DrawOneFrame();
    ExpectNear(ScreenPixel(20, 20), {127, 0, 128});
    EXPECT_EQ(ScreenPixel(60, 20), kBlue);

    // Moved one texel along by the texture's offset, layer 0 reads green and layers 3 and 7 nothing that
    // shows;
    // "_Color" tints the whole.
    material.SetTextureOffset(Material::kMainTexture, {0.25f, 0});
    material.SetColor(Material::kColor, {1, 0.5f, 1, 1});
    DrawOneFrame();
    ExpectNear(ScreenPixel(20, 20), {0, 128, 0});

    // A refresh in place: the device's copy follows the new coordinates, and the right cell gains layer 1.
    material.SetTextureOffset(Material::kMainTexture, {0, 0});
    material.SetColor(Material::kColor, {1, 1, 1, 1});
    ground.SetUVs(1, PerQuad({{0, 0}, Texel(1, kWidth)}));
    DrawOneFrame();
    EXPECT_EQ(ScreenPixel(60, 20), kGreen);
    ExpectNear(ScreenPixel(20, 20), {127, 0, 128});
}

// Red ground under a shadow of white tinted to half-transparent black on the left cell and nothing on the
// right one.
TEST_F(GlRendererMapShadersTest, TheShadowDarkensWhereItHasAPictureAndLeavesTheRestAlone) {
    constexpr int32_t kWidth = 2;
    Texture& atlas = Atlas({kOpaqueRed, kOpaqueWhite});
    Mesh& ground = Quads(-2, 2, 2);
    ground.uvs[0] = PerQuad({Texel(0, kWidth), Texel(0, kWidth)});
    Show(ground, MaterialOf(DeviceShaders::kGround, atlas));
    Mesh& shadow = Quads(-2, 2, 2);
    shadow.uvs[0] = PerQuad({Texel(1, kWidth), {0, 0}});
    Material& dark = MaterialOf(DeviceShaders::kShadow, atlas);
    dark.SetColor(Material::kColor, {0, 0, 0, 0.5f});
    Show(shadow, dark);

    DrawOneFrame();
    ExpectNear(ScreenPixel(20, 20), {128, 0, 0});
    EXPECT_EQ(ScreenPixel(60, 20), kRed);
}

// A band across the screen's width, one metre high. Channel 0 lays the atlas's left half (red, red, clear,
// clear) over it, channel 1 the right half (all green); four repeats of 20 pixels, the first quarter walked.
// Half a repeat a second, a second later the picture has moved half a repeat, 10 pixels, toward the right.
TEST_F(GlRendererMapShadersTest, AMarchLineRepeatsItsPatternAheadShowsTheWalkedPartAndSlidesWithTime) {
    Clock().SetStep(std::chrono::milliseconds(250));
    Texture& atlas = Atlas(
        {kOpaqueRed, kOpaqueRed, kClear, kClear, kOpaqueGreen, kOpaqueGreen, kOpaqueGreen, kOpaqueGreen});
    Mesh& line = Quads(-2, 4, 1, -0.5f, 0.5f);
    line.uvs[0] = {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}};
    line.uvs[1] = {{0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}};
    line.uvs[2] = std::vector<glm::vec2>(4, {4, 0.25f});
    Material& material = MaterialOf(DeviceShaders::kMarchLine, atlas);
    material.SetFloat(DeviceShaders::kScrollSpeed, 0.5f);
    Show(line, material);

    constexpr int32_t kRow = 20;
    DrawOneFrame();
    std::vector<Rgb> before;
    for (int32_t x = 0; x < 80; ++x)
        before.push_back(ScreenPixel(x, kRow));
    for (const int32_t x : {0, 10, 19})
        EXPECT_EQ(before[static_cast<size_t>(x)], kGreen) << x;
    const auto reds =
        std::ranges::count_if(before.begin() + 20, before.end(), [](Rgb rgb) { return rgb.r > 128; });
    EXPECT_GE(reds, 24);
    EXPECT_LE(reds, 36);
    EXPECT_EQ(ScreenPixel(40, 5), kBlue);

    for (int32_t step = 0; step < 4; ++step)
        DrawOneFrame();
    for (int32_t x = 30; x < 80; ++x)
        ExpectNear(ScreenPixel(x, kRow), before[static_cast<size_t>(x - 10)], 8);

    // Before the runner comes into view nothing is walked.
    line.SetUVs(2, std::vector<glm::vec2>(4, {4, -1}));
    DrawOneFrame();
    for (int32_t x = 0; x < 80; ++x)
        EXPECT_NE(ScreenPixel(x, kRow), kGreen) << x;
}

struct GridLines final : Component, PostRenderer {
    void OnPostRender(const Camera&, ImmediateLines& lines) override {
        lines.Begin(material, {1, 1, 1, 0.5f});
        lines.Add({-2, 0.525f, 0}, {2, 0.525f, 0});
    }
    const Material* material = nullptr;
};

// Over red ground in the plane of its lines: a half-transparent white line drawn after the camera, with a
// material of the built-in line shader, and a band of a two-point line renderer 0.2 m wide.
TEST_F(GlRendererMapShadersTest, LinesAfterTheCameraAndTwoPointLinesShowOverTheGroundOfTheirPlane) {
#ifdef __SANITIZE_ADDRESS__
    // The leak checker's own thread crashes at the exit of a process that has drawn a two-point line through
    // the software driver, after the test has passed; valgrind finds no fault in the drawing.
    GTEST_SKIP() << "The leak checker cannot finish after this drawing.";
#endif
    Texture& atlas = Atlas({kOpaqueRed});
    Mesh& ground = Quads(-2, 4, 1);
    ground.uvs[0] = PerQuad({Texel(0, 1)});
    Show(ground, MaterialOf(DeviceShaders::kGround, atlas));
    Material& lineMaterial = Object::Create<Material>();
    lineMaterial.shader = "Lines";
    m_camera->Owner().AddComponent<GridLines>().material = &lineMaterial;
    LineRenderer& band = SceneObject::Create("Band").AddComponent<LineRenderer>();
    band.positions = {{-2, -0.5f, 0}, {2, -0.5f, 0}};
    band.startWidth = band.endWidth = 0.2f;
    band.startColor = band.endColor = {0, 1, 0, 1};

    DrawOneFrame();
    ExpectNear(ScreenPixel(40, 30), {255, 128, 128});
    EXPECT_EQ(ScreenPixel(40, 10), kGreen);
    EXPECT_EQ(ScreenPixel(40, 20), kRed);
}

}  // namespace
}  // namespace Zorlo::Engine::Sdl
