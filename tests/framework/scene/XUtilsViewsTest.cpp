/*
 * Checks the `XUtils` helpers that change whole object trees, carry points between cameras and
 * canvases, and animate a pressed button. Each test builds its own small scene, with `Child` for
 * trees and `Place` for cameras, calls a helper and reads the objects back. Positions and scales
 * are compared with a tolerance because they come from float maths. The button test calls the
 * listener's handlers directly and moves the clock itself.
 */
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/scene/XUtilsTrees.h"
#include "framework/scene/XUtilsViews.h"
#include "support/Fixtures.h"
#include "support/NearVectors.h"
#include "ui/BtnTriggerListener.h"

namespace Zorlo::Testing {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

constexpr int32_t kEffect = Engine::NameToLayer("SceneEffect");
constexpr int32_t kWorld = Engine::NameToLayer("SceneWorld");

class XUtilsViewsTest : public EngineTest {
protected:
    static SceneObject& Child(SceneObject& parent, const std::string& name) {
        SceneObject& child = SceneObject::Create(name);
        child.GetTransform().SetParent(&parent.GetTransform());
        return child;
    }

    // With zero angles the camera looks along +z; 90 degrees about x turn it straight down, as the
    // view port test needs.
    static Engine::Camera& Place(Vector3 position, Vector3 eulerDegrees) {
        SceneObject& object = SceneObject::Create("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(Engine::FromEulerDegrees(eulerDegrees));
        return object.AddComponent<Engine::Camera>();
    }
};

TEST_F(XUtilsViewsTest, ChangeLayerSparesSceneEffectsAndInactiveObjectsUnlessForced) {
    SceneObject& root = SceneObject::Create("Root");
    root.SetLayer(kEffect);
    SceneObject& effect = Child(root, "Effect");
    effect.SetLayer(kEffect);
    SceneObject& plain = Child(root, "Plain");
    SceneObject& hidden = Child(root, "Hidden");
    hidden.SetActive(false);

    // The root starts on the effect layer too and is changed all the same: the exception is for
    // objects below it.
    XUtils::ChangeLayer(kWorld, root, false);
    EXPECT_EQ(root.Layer(), kWorld);
    EXPECT_EQ(effect.Layer(), kEffect);
    EXPECT_EQ(plain.Layer(), kWorld);
    // The inactive child keeps layer 0, the one it was made with.
    EXPECT_EQ(hidden.Layer(), 0);
    XUtils::ChangeLayer(kWorld, root, true);
    EXPECT_EQ(effect.Layer(), kWorld);

    // Unlike the unforced change above, this one reaches the inactive child.
    XUtils::SetEffectLayer(root.GetTransform(), kEffect);
    EXPECT_EQ(hidden.Layer(), kEffect);

    XUtils::HideAllChild(root.GetTransform());
    EXPECT_FALSE(plain.IsActiveSelf());
    // No frame is stepped before the count, so the children have to be gone when the call returns.
    XUtils::DestroyChildImmediate(root.GetTransform());
    EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
}

TEST_F(XUtilsViewsTest, GreyingWrapsATextOnceAndResettingRestoresIt) {
    SceneObject& panel = SceneObject::Create("Panel");
    auto& image = Child(panel, "Icon").AddComponent<Engine::Image>();
    auto& label = Child(panel, "Label").AddComponent<Engine::Text>();
    label.text = "a{0}b";
    label.richText = false;

    XUtils::SetGray(panel.GetTransform());
    // The second call is the point of the test: it must not put a second tag around the first. The
    // braces in the text check that it is wrapped as plain characters and not read as a format.
    XUtils::SetGray(panel.GetTransform());
    EXPECT_EQ(label.text, "<color=#663a2e>a{0}b</color>");
    // Rich text was off and has to be switched on, or the label would show the tag itself.
    EXPECT_TRUE(label.richText);
    EXPECT_EQ(image.color, (Engine::Color{0.5f, 0.5f, 0.5f, 1}));

    XUtils::ResetGray(panel.GetTransform());
    EXPECT_EQ(label.text, "a{0}b");
    EXPECT_EQ(image.color, (Engine::Color{1, 1, 1, 1}));
}

// tan 60° = 1.732, so at 10 m the width is 2 × trunc(17.32) = 34, and 34 × 1080 / 1920 = 19.
TEST_F(XUtilsViewsTest, TheViewPortIsWhereTheLineOfSightMeetsTheGround) {
    Engine::Screen() = {1920, 1080};
    Engine::Camera& camera = Place(Vector3(0, 10, 0), Vector3(90, 0, 0));
    camera.fieldOfView = 60;
    SceneObject& ground = SceneObject::Create("Ground");
    ground.AddComponent<Engine::BoxCollider>().size = Vector3(100, 0, 100);

    // The starting values differ from every expected result, so an output left unwritten would
    // fail the test.
    Vector3 center(1);
    int32_t width = -1;
    int32_t deep = -1;
    ASSERT_TRUE(
        XUtils::GetViewPort(*ground.GetComponent<Engine::BoxCollider>(), camera, center, width, deep));
    ExpectNear(center, Vector3(0, 0, 0));
    EXPECT_EQ(width, 34);
    EXPECT_EQ(deep, 19);

    // The ground is now 10 m above a camera that looks down, so the line of sight misses it. The
    // call returns false and sets both sizes to 0 instead of leaving the old 34 and 19.
    ground.GetTransform().SetPosition(Vector3(0, 20, 0));
    EXPECT_FALSE(
        XUtils::GetViewPort(*ground.GetComponent<Engine::BoxCollider>(), camera, center, width, deep));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(deep, 0);
}

TEST_F(XUtilsViewsTest, AnObjectMovesBetweenCamerasAndKeepsFacingItsWay) {
    const Engine::Camera& from = Place(Vector3(0), Vector3(0));
    const Engine::Camera& to = Place(Vector3(10, 0, 0), Vector3(0));
    // The point keeps its place relative to the camera: 10 to the right of where it was, since
    // both cameras look the same way.
    ExpectNear(XUtils::TransPosBetweenCamers(from, to, Vector3(0, 1, 5)), Vector3(10, 1, 5));

    SceneObject& unit = SceneObject::Create("Unit");
    unit.GetTransform().SetPosition(Vector3(1, 0, 5));
    unit.GetTransform().SetRotation(Engine::FromEulerDegrees(Vector3(0, 90, 0)));
    // The result is a point and not a direction: position (1, 0, 5) plus the forward vector, which
    // 90 degrees about y turn from +z to +x.
    ExpectNear(XUtils::GetTransformForward(&unit.GetTransform()), Vector3(2, 0, 5));
    EXPECT_EQ(XUtils::GetTransformForward(nullptr), Vector3(0));

    // The unit moves by the 10 m between the cameras, from x = 1 to 11. Its direction stays
    // because the cameras' rotations are equal.
    XUtils::ChangeTransBetweenCameras(from, to, unit.GetTransform());
    ExpectNear(unit.GetTransform().Position(), Vector3(11, 0, 5));
    ExpectNear(unit.GetTransform().Forward(), Vector3(1, 0, 0));
}

// The canvas's camera stands 100 m to the right of the main one, and the canvas 5 m in front of it.
TEST_F(XUtilsViewsTest, PointsCrossBetweenTheWorldAndACanvasByScreenPosition) {
    // The conversions below are given just the canvas, so the main camera has to be found by this
    // tag.
    Place(Vector3(0), Vector3(0)).Owner().SetTag(std::string(Engine::kMainCameraTag));
    SceneObject& root = SceneObject::CreateWith<Engine::RectTransform>("Canvas");
    root.GetTransform().SetLocalPosition(Vector3(0, 0, 5));
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &Place(Vector3(100, 0, 0), Vector3(0));

    // The offset (1, 2) from the main camera is kept from the canvas's camera, 100 + 1 = 101, and
    // the depth of 10 becomes the canvas's 5.
    ExpectNear(XUtils::WorldToUIPoint(canvas, Vector3(1, 2, 10)), Vector3(101, 2, 5));
    // The way back does not use the given z of 0 as the depth: the point lands 5 m in front of the
    // main camera.
    ExpectNear(XUtils::UIPointToWorld(canvas, Vector3(101, 2, 0)), Vector3(1, 2, 5));
}

TEST_F(XUtilsViewsTest, AButtonSwellsWhilePressedUnlessItIsDisabled) {
    SceneObject& go = SceneObject::Create("Button");
    Engine::Button& button = go.AddComponent<Engine::Button>();
    XUtils::ClickEnlarge(go);
    UI::BtnTriggerListener& listener = UI::BtnTriggerListener::Get(go);
    listener.onDown(&go);
    // A full second is meant to carry the clock past the end of the animation, and the frames then
    // let it apply its final scale.
    Clock().Advance(std::chrono::seconds(1));
    StepFrames(2);
    // Only width and height grow; z stays 1.
    ExpectNear(go.GetTransform().LocalScale(), Vector3(1.05f, 1.05f, 1));
    listener.onUp(&go);
    Clock().Advance(std::chrono::seconds(1));
    StepFrames(2);
    ExpectNear(go.GetTransform().LocalScale(), Vector3(1));

    // Disabled after the handlers were attached, so the state has to be looked at on each press
    // and not just once in `ClickEnlarge`.
    button.SetEnabled(false);
    listener.onDown(&go);
    Clock().Advance(std::chrono::seconds(1));
    StepFrames(2);
    ExpectNear(go.GetTransform().LocalScale(), Vector3(1));
}

TEST_F(XUtilsViewsTest, TheHexagonsCornersGoRoundAtItsAngle) {
    // Centre (1, 2, 3), radius 2, all corners 0.1 above the centre. Corner 0 is at x = 1 - 2 sin
    // 60° and z = 3 + 2 cos 60° = 4, corner 1 straight ahead at z = 3 + 2 = 5, and the rest follow
    // in steps of 60° towards +x, which puts corners 3 and 5 at z = 3 - 1 = 2.
    const auto corners = XUtils::GetHexagon(Vector3(1, 2, 3), 2);
    const float side = std::sqrt(3.0f);  // sin 60° × 2
    ExpectNear(corners[0], Vector3(1 - side, 2.1f, 4));
    ExpectNear(corners[1], Vector3(1, 2.1f, 5));
    ExpectNear(corners[3], Vector3(1 + side, 2.1f, 2));
    ExpectNear(corners[5], Vector3(1 - side, 2.1f, 2));
}

}  // namespace
}  // namespace Zorlo::Testing
