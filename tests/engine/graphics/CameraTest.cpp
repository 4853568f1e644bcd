#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ResourceBundle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "support/Fixtures.h"
#include "support/NearVectors.h"
#include "support/TestBundles.h"

namespace Zorlo::Engine {
namespace {

using testing::ElementsAre;
using Testing::ExpectNear;
using testing::IsEmpty;

/// A screen twice as wide as it is high, so that the two half-extents differ.
class CameraTest : public Testing::EngineTest {
protected:
    CameraTest() { Screen() = {200, 100}; }

    static Camera& Place(Vector3 position, Vector3 eulerDegrees, std::string name = "Camera") {
        SceneObject& object = SceneObject::Create(std::move(name));
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(FromEulerDegrees(eulerDegrees));
        return object.AddComponent<Camera>();
    }
};

// Turned a quarter about y, the camera looks along +x with its right toward -z. A field of view of 90 degrees
// makes the half-height equal to the depth, and the half-width twice that.
TEST_F(CameraTest, APerspectiveProjectsByDepthAndCastsTheRayBack) {
    Camera& camera = Place({0, 0, -10}, {0, 90, 0});
    camera.fieldOfView = 90;
    camera.nearClip = 0.5f;
    EXPECT_FLOAT_EQ(camera.Aspect(), 2);

    // (2, 0.5, -11) lies 2 ahead, 1 to the right and 0.5 up: x = 0.5 + 1 / 4 / 2, y = 0.5 + 0.5 / 2 / 2.
    ExpectNear(camera.WorldToViewportPoint({2, 0.5f, -11}), {0.625f, 0.625f, 2});
    ExpectNear(camera.WorldToScreenPoint({2, 0.5f, -11}), {125, 62.5f, 2});
    ExpectNear(camera.ScreenToWorldPoint({125, 62.5f, 2}), {2, 0.5f, -11});
    // The bottom-left corner at depth 4 is 8 to the left and 4 down.
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 4}), {4, -4, -2});
    ExpectNear(camera.ScreenToViewportPoint({50, 75, 3}), {0.25f, 0.75f, 3});

    // On the near plane the same pixel is a quarter of the way: 0.25 right, 0.125 up and 0.5 ahead.
    const Ray ray = camera.ScreenPointToRay({125, 62.5f, 0});
    ExpectNear(ray.Origin(), {0.5f, 0.125f, -10.25f});
    ExpectNear(ray.Direction(), Vector3(2, 0.5f, -1) / std::sqrt(5.25f));
}

// Looking straight down from a height of 10, as the world map does: up on the screen is +z in the world.
TEST_F(CameraTest, AnOrthographicPictureIsTheSameSizeAtEveryDepth) {
    Camera& camera = Place({0, 10, 0}, {90, 0, 0});
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.nearClip = 0.3f;

    // The picture is 20 by 10 metres: 3 right of the centre is 0.65 across, 2.5 up is 0.75.
    ExpectNear(camera.WorldToScreenPoint({3, 0, 2.5f}), {130, 75, 10});
    ExpectNear(camera.WorldToScreenPoint({3, -40, 2.5f}), {130, 75, 50});
    const Ray ray = camera.ScreenPointToRay({130, 75, 0});
    ExpectNear(ray.Origin(), {3, 9.7f, 2.5f});
    ExpectNear(ray.Direction(), {0, -1, 0});

    // A square texture halves the width: 3 of 5 to the right is 0.8 across its 100 pixels.
    Texture& texture = Object::Create<Texture>();
    texture.width = 100;
    texture.height = 100;
    camera.targetTexture = texture;
    EXPECT_FLOAT_EQ(camera.Aspect(), 1);
    ExpectNear(camera.WorldToScreenPoint({3, 0, 2.5f}), {80, 75, 10});
}

TEST_F(CameraTest, TheMainCameraIsTheFirstTaggedOneInTheWorld) {
    Camera& side = Place({0, 0, 0}, {0, 0, 0}, "Side");
    Camera& first = Place({0, 0, 0}, {0, 0, 0}, "First");
    Camera& second = Place({0, 0, 0}, {0, 0, 0}, "Second");
    EXPECT_FALSE(Camera::Main());
    first.Owner().SetTag(std::string(kMainCameraTag));
    second.Owner().SetTag(std::string(kMainCameraTag));
    EXPECT_EQ(Camera::Main(), first);
    EXPECT_THAT(Camera::All(), ElementsAre(Handle(side), Handle(first), Handle(second)));

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second.Owner().SetActive(false);
    EXPECT_FALSE(Camera::Main());
    first.SetEnabled(true);
    EXPECT_THAT(Camera::All(), ElementsAre(Handle(side), Handle(first)));

    side.Owner().DestroyNow();
    first.Owner().DestroyNow();
    EXPECT_FALSE(Camera::Main());
    EXPECT_THAT(Camera::All(), IsEmpty());
}

// The tower's box stands 6 high on its foot; the camera on it draws layers 15 and 18 (bits 32768 and 262144).
TEST_F(CameraTest, ATemplateCarriesATaggedCameraAndACollider) {
    const Testing::BundleFiles files = {{"Tower.template", R"({
        "tag": "MainCamera", "layer": 15, "transform": {"position": [0, 0, 20]},
        "components": [
            {"type": "Camera", "orthographic": true, "clearFlags": "DepthOnly", "cullingMask": 294912},
            {"type": "BoxCollider", "center": [0, 3, 0], "size": [2, 6, 2]}]})"}};
    const auto bundle = ResourceBundle::Open(m_packaged.Write("bundle", Testing::BundleOf(files)));
    SceneObject& tower = Instantiate(*bundle->Load<SceneObject>("tower"));

    const Handle<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(&camera->Owner(), &tower);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->clearFlags, CameraClear::DepthOnly);
    EXPECT_EQ(camera->cullingMask, MaskOfLayers({"SceneObjs", "ground"}));

    const auto hit = Physics::Raycast(Ray({0, 5, 0}, {0, 0, 1}), kUnlimitedDistance, LayerBit(15));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().Tag(), kMainCameraTag);
    ExpectNear(hit->point, {0, 5, 19});
}

}  // namespace
}  // namespace Zorlo::Engine
