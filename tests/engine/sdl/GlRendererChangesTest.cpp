#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/DeviceShaders.h"
#include "engine/graphics/FrameDrawer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/DriverAllocations.h"
#include "engine/sdl/GlRenderer.h"
#include "support/OffscreenScreen.h"

namespace Zorlo::Engine::Sdl {
namespace {

using Testing::Rgb;

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

/// A renderer of its own on the offscreen screen's context, handed the lists that the scene makes: a frame
/// that would draw the last one's picture again is not drawn.
class GlRendererChangesTest : public Testing::OffscreenScreenTest {
protected:
    void SetUp() override {
        OffscreenScreenTest::SetUp();
        if (IsSkipped())
            return;
        {
            // The driver keeps what it compiles for the process's life, as the back end's own renderer's.
            const DriverAllocations driver;
            m_renderer = std::make_unique<GlRenderer>();
        }
        m_red = &Object::Create<Texture>();
        m_red->width = 2;
        m_red->height = 2;
        for (int32_t i = 0; i < 4; ++i)
            m_red->pixels.insert(m_red->pixels.end(), {255, 0, 0, 255});
        Sprite& sprite = Object::Create<Sprite>();
        sprite.texture = *m_red;
        sprite.rect = {0, 0, 2, 2};
        // A metre square at the centre: pixels 30 to 50 across and 10 to 30 up.
        SceneObject& object = SceneObject::Create("Sprite");
        object.GetTransform().SetLocalScale({50, 50, 1});
        object.AddComponent<SpriteRenderer>().sprite = sprite;
        m_sprite = &object;
    }

    bool Draws() {
        m_drawer.Collect(m_list);
        const DriverAllocations driver;
        return m_renderer->Draw(m_list);
    }

    Rgb Pixel(int32_t x, int32_t y) {
        const Bytes pixel = m_renderer->ReadPixels(x, y, 1, 1);
        return {pixel[0], pixel[1], pixel[2]};
    }

    std::unique_ptr<GlRenderer> m_renderer;
    FrameDrawer m_drawer;
    DrawList m_list;
    Texture* m_red = nullptr;
    SceneObject* m_sprite = nullptr;
};

TEST_F(GlRendererChangesTest, AFrameLikeTheLastIsNotDrawnAgainAndItsPictureStays) {
    EXPECT_TRUE(Draws());
    EXPECT_FALSE(Draws());
    EXPECT_FALSE(Draws());
    EXPECT_EQ(Pixel(40, 20), kRed);
    EXPECT_EQ(Pixel(25, 20), kBlue);

    // Whatever the picture depends on draws it anew, once.
    m_sprite->GetTransform().SetPosition({-1, 0, 0});
    EXPECT_TRUE(Draws());
    EXPECT_FALSE(Draws());
    EXPECT_EQ(Pixel(25, 20), kRed);
    EXPECT_EQ(Pixel(55, 20), kBlue);

    std::memset(m_red->pixels.data(), 255, m_red->pixels.size());
    ++m_red->revision;
    EXPECT_TRUE(Draws());
    EXPECT_FALSE(Draws());
    EXPECT_EQ(Pixel(25, 20), kWhite);

    m_camera->backgroundColor = {1, 0, 0, 1};
    EXPECT_TRUE(Draws());
    EXPECT_EQ(Pixel(70, 20), kRed);

    Settings().antiAliasing = 4;
    EXPECT_TRUE(Draws());
    EXPECT_FALSE(Draws());

    Screen() = {120, 40};
    EXPECT_TRUE(Draws());
    EXPECT_FALSE(Draws());
    EXPECT_EQ(Pixel(110, 20), kRed);
}

// A later frame may draw with what a camera drew into its texture, so such a frame settles one frame after
// a change; a camera that draws over its own last picture changes it each time.
TEST_F(GlRendererChangesTest, AFrameThatDrawsIntoATextureSettlesAFrameLaterUnlessItKeepsItsColours) {
    Camera& camera = SceneObject::Create("TextureCamera").AddComponent<Camera>();
    Texture& target = Object::Create<Texture>();
    target.width = 8;
    target.height = 4;
    camera.targetTexture = target;
    camera.clearFlags = CameraClear::Color;
    EXPECT_TRUE(Draws());
    EXPECT_TRUE(Draws());
    EXPECT_FALSE(Draws());

    camera.clearFlags = CameraClear::DepthOnly;
    for (int32_t frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(Draws()) << frame;
}

// The march lines' shader moves its picture with the game's clock; the ground's does not.
TEST_F(GlRendererChangesTest, AMeshWhoseShaderReadsTheClockIsDrawnAsTheClockMoves) {
    m_sprite->SetActive(false);
    Mesh& mesh = Object::Create<Mesh>();
    mesh.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.uvs[0] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.uvs[2] = std::vector<glm::vec2>(4, {1, 0});
    Material& material = Object::Create<Material>();
    material.shader = std::string(DeviceShaders::kGround);
    material.SetTexture(Material::kMainTexture, *m_red);
    SceneObject& object = SceneObject::Create("Mesh");
    object.AddComponent<MeshFilter>().sharedMesh = mesh;
    object.AddComponent<MeshRenderer>().sharedMaterials = {material};

    EXPECT_TRUE(Draws());
    Time::BeginFrame();
    EXPECT_FALSE(Draws());
    material.SetColor(Material::kColor, {1, 0, 0, 1});
    EXPECT_TRUE(Draws());
    EXPECT_FALSE(Draws());
    ++mesh.revision;
    EXPECT_TRUE(Draws());

    material.shader = std::string(DeviceShaders::kMarchLine);
    EXPECT_TRUE(Draws());
    EXPECT_FALSE(Draws()) << "the clock stood still";
    Time::BeginFrame();
    EXPECT_TRUE(Draws());
}

}  // namespace
}  // namespace Zorlo::Engine::Sdl
