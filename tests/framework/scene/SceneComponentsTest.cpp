/*
 * Checks small scene components by building objects in code, stepping frames and reading back
 * transforms, materials and renderer states. Most tests share a fixture whose helpers make
 * inactive objects, materials with chosen values and cameras. A component is usually added to an
 * inactive object, given its fields and then activated, so that it starts with those fields. The
 * camera that is moved by dragging is tested twice, once fed by events and once in a bare engine
 * where it reads the input itself.
 */
#include "engine/base/ScopeExit.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/scene/AlphaGradient.h"
#include "framework/scene/AreaRenderer.h"
#include "framework/scene/LookAtCamera.h"
#include "framework/scene/PanlCamera.h"
#include "framework/scene/SceneTouchData.h"
#include "framework/scene/TransformE.h"
#include "framework/scene/UvOffsetAnimation.h"
#include "support/Fixtures.h"
#include "support/NearVectors.h"

namespace Zorlo::Testing {
namespace {

using Engine::Material;
using Engine::MeshRenderer;
using Engine::SceneObject;
using Engine::Vector3;

class SceneComponentsTest : public FrameworkTest {
protected:
    /// An inactive object, so that a component's fields can be set before it is created.
    static SceneObject& Prepared(const std::string& name, SceneObject* parent = nullptr) {
        // The caller must activate the object when its components are set up; until then they do
        // not start.
        SceneObject& go = SceneObject::Create(name);
        if (parent)
            go.GetTransform().SetParent(&parent->GetTransform());
        go.SetActive(false);
        return go;
    }

    // The material has just the floats given here, so an empty list makes one without the property
    // that a component looks for.
    static Material& MaterialWith(std::initializer_list<std::pair<const std::string, float>> floats) {
        Material& material = Engine::Object::Create<Material>();
        material.SetName("Glow");
        material.floats.insert(floats.begin(), floats.end());
        return material;
    }

    // A camera counts as the main one through its tag. Without the tag, a component that wants the
    // main camera has to look for another.
    static Engine::Camera& Camera(Vector3 position, bool isMain) {
        SceneObject& go = SceneObject::Create("Camera");
        go.GetTransform().SetPosition(position);
        if (isMain)
            go.SetTag(std::string(Engine::kMainCameraTag));
        return go.AddComponent<Engine::Camera>();
    }
};

// Each frame covers 80 % of the way: 1 → 0.2 → 0.04.
TEST_F(SceneComponentsTest, AlphaGradientFadesTheRenderersOwnMaterials) {
    SceneObject& root = Prepared("Root");
    Material& shared = MaterialWith({{"_Alpha", 1}});
    root.AddComponent<MeshRenderer>().sharedMaterials = {&shared};
    SceneObject& plain = SceneObject::Create("Plain");
    plain.GetTransform().SetParent(&root.GetTransform());
    // This material has no "_Alpha", so the fade has to pass over it: one material is collected
    // from two renderers, and the property is not added here.
    plain.AddComponent<MeshRenderer>().sharedMaterials = {&MaterialWith({})};
    AlphaGradient& fade = root.AddComponent<AlphaGradient>();
    root.SetActive(true);

    ASSERT_EQ(fade.MatList.size(), 1u);
    // The fade works on a copy. Writing to the shared material would fade every other renderer
    // that uses it, so that one has to stay at 1 below.
    EXPECT_NE(fade.MatList[0].Get(), &shared);
    fade.Alpha = 0;
    StepFrames();
    EXPECT_FLOAT_EQ(fade.MatList[0]->floats.at("_Alpha"), 0.2f);
    StepFrames();
    EXPECT_FLOAT_EQ(fade.MatList[0]->floats.at("_Alpha"), 0.04f);
    EXPECT_EQ(shared.floats.at("_Alpha"), 1);
    EXPECT_FALSE(plain.GetComponent<MeshRenderer>()->sharedMaterials[0]->floats.contains("_Alpha"));
}

TEST_F(SceneComponentsTest, AreaRendererShowsOnlyStrictlyInsideTheBox) {
    SceneObject& go = Prepared("Lamp");
    MeshRenderer& renderer = go.AddComponent<MeshRenderer>();
    AreaRenderer& area = go.AddComponent<AreaRenderer>();
    go.SetActive(true);
    // The renderer is switched off on activation, before the first frame has compared the position
    // with the box.
    EXPECT_FALSE(renderer.IsEnabled());
    ExpectNear(area.Pos(), Vector3(0));
    ExpectNear(area.Size(), Vector3(20));

    StepFrames();
    EXPECT_TRUE(renderer.IsEnabled());
    EXPECT_TRUE(area.IsRenderer);
    // The box is 20 wide around the origin and so reaches to x = 10. A position exactly there
    // counts as outside.
    go.GetTransform().SetPosition(Vector3(10, 0, 0));  // On a face.
    StepFrames();
    EXPECT_FALSE(renderer.IsEnabled());
    EXPECT_FALSE(area.IsRenderer);
}

TEST_F(SceneComponentsTest, LookAtCameraTurnsByItsAxis) {
    Engine::Camera& main = Camera(Vector3(0, 0, -10), true);
    // Turned like this the camera looks along +x, so neither expected direction is simply its own
    // forward: the default points from the camera at z = -10 through the object, which is +z, and
    // the other axis takes the camera's right.
    main.GetTransform().SetRotation(Engine::FromEulerDegrees(Vector3(0, 90, 0)));  // Its right is -z.
    SceneObject& away = SceneObject::Create("Away");
    away.AddComponent<LookAtCamera>();
    SceneObject& along = Prepared("Along");
    along.AddComponent<LookAtCamera>().lookAxis = LookAtCamera::kAlongRight;
    along.SetActive(true);
    StepFrames();
    ExpectNear(away.GetTransform().Forward(), Vector3(0, 0, 1));
    ExpectNear(along.GetTransform().Forward(), Vector3(0, 0, -1));
}

TEST_F(SceneComponentsTest, LookAtCameraWithoutAMainCameraTakesOneThatSeesItsLayer) {
    Engine::Camera& everything = Camera(Vector3(0, 0, -10), false);
    everything.cullingMask = Engine::kAllLayers;  // Negative as a signed number.
    SceneObject& go = SceneObject::Create("Sign");
    go.GetTransform().SetRotation(Engine::FromEulerDegrees(Vector3(0, 30, 0)));
    go.AddComponent<LookAtCamera>();
    // A camera that shows all layers is not taken, and with no other to choose from the object
    // keeps its turn of 30°.
    StepFrames();
    ExpectNear(go.GetTransform().Forward(), Engine::FromEulerDegrees(Vector3(0, 30, 0)) * Vector3(0, 0, 1));

    // This camera has the bit of layer 0 and is found in a later frame, so the search goes on
    // after it has failed. It stands at x = 10, and pointing away from it gives -x.
    Camera(Vector3(10, 0, 0), false).cullingMask = Engine::LayerBit(0);
    StepFrames();
    ExpectNear(go.GetTransform().Forward(), Vector3(-1, 0, 0));
}

TEST_F(SceneComponentsTest, TransformEFindsDirectChildrenFirstAndNamesByTheirStart) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& a = Prepared("item_a", &root);
    SceneObject& deep = SceneObject::Create("item_deep");
    deep.GetTransform().SetParent(&a.GetTransform());
    // A second "target", one level deeper and created before the direct child of that name; Find
    // must still answer with the direct child.
    Prepared("target", &a);
    SceneObject& target = Prepared("target", &root);
    Prepared("item_b", &root);

    EXPECT_EQ(TransformE::Find(root.GetTransform(), "target", false).Get(), &target.GetTransform());
    EXPECT_FALSE(TransformE::Find(root.GetTransform(), "item_deep", false));
    EXPECT_EQ(TransformE::Find(root.GetTransform(), "item_deep", true).Get(), &deep.GetTransform());

    // A parent comes before its own children, and these before its next sibling. Inactive objects
    // are found too: item_a and item_b were never activated.
    Trace names;
    for (const auto found : TransformE::FindWithStart(root.GetTransform(), "item_", true))
        names.push_back(found->Name());
    EXPECT_THAT(names, testing::ElementsAre("item_a", "item_deep", "item_b"));
    EXPECT_EQ(TransformE::FindWithStart(root.GetTransform(), "item_", false).size(), 2u);
}

// Looking 90° down, a drag of 10 pixels up the screen steps 10 m along the camera's own -z, which is the
// world's +y; the target keeps the height of the first frame.
TEST_F(SceneComponentsTest, PanlCameraGlidesTowardWhereDragsPointAtItsFirstHeight) {
    SceneObject& go = SceneObject::Create("Eye");
    go.GetTransform().SetPosition(Vector3(0, 5, 0));
    go.GetTransform().SetRotation(Engine::FromEulerDegrees(Vector3(90, 0, 0)));
    PanlCamera& pan = go.AddComponent<PanlCamera>();
    // The height is taken in the first frame, so a drag before it would have no height to keep.
    StepFrames();
    ASSERT_EQ(pan.height, 5);

    SceneTouchData touch;
    touch.delta = {4, 10};
    const auto args = std::make_shared<GameEventArgs>(ColdEventId::SceneTouch_Drag);
    // The event carries a pointer to the local touch, which therefore has to live until the event
    // has been handled. The target has already changed when SendEvent returns, without a frame in
    // between.
    args->SetData(static_cast<const SceneTouchData*>(&touch));
    ColdEvent::SendEvent(ColdEventId::SceneTouch_Drag, args);
    // The drag of 4 to the right moves the target 4 to the left. The 10 upward would lift it to y
    // = 15, but it is set back to the height 5.
    ExpectNear(pan.target, Vector3(-4, 5, 0));
    StepFrames();
    ExpectNear(go.GetTransform().Position(), Vector3(-2, 5, 0));  // Half the way.
    // Move adds to the target and not to the place reached so far: x stays -4 although the camera
    // is only at -2.
    pan.Move(0, 10);
    ExpectNear(pan.target, Vector3(-4, 5, 0));
}

// A scene run without the client's start-up reads the input itself: a finger that moved, else the mouse
// while its button is held, by the pointer's movement.
class PanlCameraAloneTest : public EngineTest {};

TEST_F(PanlCameraAloneTest, AMovedFingerElseTheHeldMouseDragsIt) {
    SceneObject& go = SceneObject::Create("Eye");
    go.GetTransform().SetPosition(Vector3(0, 5, 0));
    go.GetTransform().SetRotation(Engine::FromEulerDegrees(Vector3(90, 0, 0)));
    PanlCamera& pan = go.AddComponent<PanlCamera>();
    StepFrames();
    // The input is shared by the whole process, so it is reset on leaving the test, whichever way
    // that happens; a held button would otherwise drag in the next test.
    const ScopeExit noInput([] { Engine::Input() = {}; });
    // The pointer moves but the button is not held, so the target has to stay where it is.
    Engine::Input().pointerDelta = {2, 0};
    StepFrames();
    ExpectNear(pan.target, Vector3(0, 5, 0));
    Engine::Input().primaryButtonHeld = true;
    StepFrames();
    ExpectNear(pan.target, Vector3(-2, 5, 0));
    // The button is still held and the pointer still moves by 2, but the finger takes its place:
    // -2 - 4 = -6. Adding both would give -8.
    Engine::Input().touches = {{0, Engine::TouchPhase::Moved, {50, 50}, {4, 0}}};
    StepFrames();
    ExpectNear(pan.target, Vector3(-6, 5, 0));
}

TEST_F(SceneComponentsTest, UvOffsetAnimationScrollsItsOwnMaterialAndWraps) {
    // A quarter of a second is exact in binary, and so are the offsets made from it, which lets
    // the test compare them with plain equality.
    Clock().SetStep(std::chrono::milliseconds(250));
    SceneObject& go = Prepared("Water");
    Material& shared = MaterialWith({});
    go.AddComponent<MeshRenderer>().sharedMaterials = {&shared};
    UvOffsetAnimation& scroll = go.AddComponent<UvOffsetAnimation>();
    scroll.uvDefaultOffset = {0.25f, 0};
    scroll.uvOffsetSpeed = {2, -3};
    go.SetActive(true);
    // Looks the material up again on each call, because the component gives the renderer a copy of
    // its own in place of the shared one.
    const auto offset = [&go] {
        return go.GetComponent<MeshRenderer>()->sharedMaterials[0]->TextureScaleOffset(
            Material::kMainTexture);
    };
    StepFrames();
    const float dt = Engine::Time::UnscaledDeltaSeconds();
    ASSERT_EQ(dt, 0.25f);
    // 0.25 + 2 × 0.25 = 0.75 and 0 - 3 × 0.25 = -0.75; then 1.25 wraps to 0.25 and -1.5 to -0.5.
    EXPECT_EQ(offset(), glm::vec4(1, 1, 0.75f, -0.75f));
    StepFrames();
    EXPECT_EQ(offset(), glm::vec4(1, 1, 0.25f, -0.5f));
    EXPECT_EQ(shared.TextureScaleOffset(Material::kMainTexture), glm::vec4(1, 1, 0, 0));

    // The speed is left unset, so the offset must still be the default after three frames. No
    // material is assigned either, yet the renderer has one to read afterwards.
    SceneObject& still = Prepared("Still");
    still.AddComponent<MeshRenderer>();
    still.AddComponent<UvOffsetAnimation>().uvDefaultOffset = {0.5f, 0.5f};
    still.SetActive(true);
    StepFrames(3);
    EXPECT_EQ(
        still.GetComponent<MeshRenderer>()->sharedMaterials[0]->TextureScaleOffset(Material::kMainTexture),
        glm::vec4(1, 1, 0.5f, 0.5f));
}

}  // namespace
}  // namespace Zorlo::Testing
