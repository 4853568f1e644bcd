#include <glm/gtc/quaternion.hpp>

#include "engine/graphics/FrameDrawer.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

/// A screen of 200 × 100 pixels and a camera at z = −5 looking along z, five metres from the plane z = 0.
class FrameDrawerCullingTest : public Testing::EngineTest {
protected:
    FrameDrawerCullingTest() { Screen() = {200, 100}; }

    static Camera& MakeCamera(bool orthographic, bool intoTexture) {
        SceneObject& object = SceneObject::Create("Camera");
        object.GetTransform().SetPosition({0, 0, -5});
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        camera.orthographicSize = 1;
        if (intoTexture) {
            Texture& target = Object::Create<Texture>();
            target.width = 64;
            target.height = 32;
            camera.targetTexture = target;
        }
        return camera;
    }

    /// A sprite one metre wide and half a metre high, centred on its object.
    static SpriteRenderer& MakeSprite(Vector3 position, float turnDegrees = 0) {
        Texture& texture = Object::Create<Texture>();
        texture.width = 100;
        texture.height = 50;
        Sprite& sprite = Object::Create<Sprite>();
        sprite.texture = texture;
        sprite.rect = {0, 0, 100, 50};
        SceneObject& object = SceneObject::Create("Sprite");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(glm::angleAxis(glm::radians(turnDegrees), Vector3(0, 0, 1)));
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        return renderer;
    }

    /// The quads drawn, four vertices each.
    size_t QuadsDrawn() {
        DrawList list;
        m_drawer.Collect(list);
        return list.vertices.size() / 4;
    }

    FrameDrawer m_drawer;
};

// At z = 0 the right edge of the picture lies 2 m from the axis orthographically (half a height of 1 times
// the aspect of 2), 5 tan 30° × 2 in perspective; the top edge half of that.
TEST_F(FrameDrawerCullingTest, ASpriteWhollyBeyondAnEdgeIsLeftOutAndOneThatReachesInIsDrawn) {
    struct Case {
        const char* name;
        bool orthographic;
        bool intoTexture;
        /// Along x, else along y.
        bool acrossX;
        float edge;
    };
    const float perspectiveTop = 5 * std::tan(glm::radians(30.0f));
    const Case cases[] = {
        {"orthographic, right edge", true, false, true, 2},
        {"orthographic into a texture, top edge", true, true, false, 1},
        {"perspective, right edge", false, false, true, 2 * perspectiveTop},
        {"perspective into a texture, top edge", false, true, false, perspectiveTop},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Camera& camera = MakeCamera(test.orthographic, test.intoTexture);
        // Half the sprite's side across the edge: 0.5 m along x, 0.25 m along y.
        const float half = test.acrossX ? 0.5f : 0.25f;
        const auto at = [&](float beyond) {
            const float from = test.edge + half + beyond;
            return test.acrossX ? Vector3(from, 0, 0) : Vector3(0, from, 0);
        };
        SpriteRenderer& inside = MakeSprite(at(-0.02f));
        EXPECT_EQ(QuadsDrawn(), 1U);
        inside.Owner().SetActive(false);

        SpriteRenderer& outside = MakeSprite(at(0.02f));
        EXPECT_EQ(QuadsDrawn(), 0U);
        outside.Owner().SetActive(false);

        // Turned by 45°, the same sprite reaches 0.53 m from its centre along both axes.
        SpriteRenderer& turned = MakeSprite(at(0.02f), 45);
        EXPECT_EQ(QuadsDrawn(), 1U);
        turned.Owner().SetActive(false);

        // Scaled up, it reaches back in.
        SpriteRenderer& scaled = MakeSprite(at(0.02f));
        scaled.GetTransform().SetLocalScale({1.2f, 1.2f, 1});
        EXPECT_EQ(QuadsDrawn(), 1U);
        scaled.Owner().SetActive(false);
        camera.Owner().SetActive(false);
    }
}

TEST_F(FrameDrawerCullingTest, WhatLiesBehindTheCameraOrBeyondItsFarPlaneIsLeftOut) {
    for (const bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera(orthographic, false);
        camera.farClip = 20;
        SpriteRenderer& behind = MakeSprite({0, 0, -5.5f});
        SpriteRenderer& far = MakeSprite({0, 0, 15.5f});
        EXPECT_EQ(QuadsDrawn(), 0U);
        // Turned to lie along the line of sight, one metre long, it reaches across the far plane.
        far.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
        far.GetTransform().SetPosition({0, 0, 14.6f});
        EXPECT_EQ(QuadsDrawn(), 1U);
        for (SpriteRenderer* sprite : {&behind, &far})
            sprite->Owner().SetActive(false);
        camera.Owner().SetActive(false);
    }
}

// A band is its points widened by half its width on either side.
TEST_F(FrameDrawerCullingTest, ALineBesideThePictureShowsWhenItsWidthReachesIn) {
    MakeCamera(true, false);
    SceneObject& object = SceneObject::Create("Line");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.positions = {{2.6f, -0.5f, 0}, {2.6f, 0.5f, 0}};
    line.startWidth = line.endWidth = 1.0f;
    EXPECT_EQ(QuadsDrawn(), 0U);
    line.endWidth = 1.4f;
    EXPECT_EQ(QuadsDrawn(), 1U);
}

}  // namespace
}  // namespace Zorlo::Engine
