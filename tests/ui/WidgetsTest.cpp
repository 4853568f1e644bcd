/*
 * Checks the widgets by their numbers, such as positions, scales, mesh corners and callback
 * counts, without looking at a picture. Tests build small object trees, set a widget's fields, and
 * then either call it directly or step frames of a fixed length so that its start and its motion
 * take place. Two further fixtures add what single widgets need: one guards the screen size and
 * the figures that backgrounds share across the process, the other packs a template asset and sets
 * up a loader for it. Expected values follow from the inputs by short sums, so a change to an
 * input means redoing its sum.
 */
#include <glm/gtc/quaternion.hpp>

#include <chrono>
#include <cmath>

#include "assets/AssetsFixture.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/NearVectors.h"
#include "ui/widgets/BgAdapt.h"
#include "ui/widgets/BgAutoFix.h"
#include "ui/widgets/Circle.h"
#include "ui/widgets/PhysicsMoveCtrl.h"
#include "ui/widgets/PlayUIAnimator.h"
#include "ui/widgets/RadarChart.h"
#include "ui/widgets/UIAutoScrollText.h"
#include "ui/widgets/UICircle.h"
#include "ui/widgets/UITemplateLoader.h"

namespace Zorlo::Testing {
namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using testing::ElementsAre;
using testing::HasSubstr;

// Wide enough for the rounding of sines and cosines, and for expected values written with three
// decimals.
constexpr float kNear = 1e-3f;

class WidgetsTest : public AssetsFixture {
protected:
    // Speeds are per second, so a frame covers a tenth of them: 100 a second is 10 units per
    // frame.
    WidgetsTest() { Clock().SetStep(std::chrono::milliseconds(100)); }

    // Without a parent the object stays at the root. Its size is zero until a test sets one, which
    // the test of an empty background relies on.
    static SceneObject& Rect(std::string name, SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::CreateWith<RectTransform>(std::move(name));
        if (parent)
            object.GetTransform().SetParent(parent->GetTransform(), Engine::Transform::Keep::LocalPlacement);
        return object;
    }
    // The cast is unchecked, so the object must have been created with a RectTransform, as Rect
    // does.
    static RectTransform& RectOf(SceneObject& object) {
        return static_cast<RectTransform&>(object.GetTransform());
    }
};

// Three children share a whole turn from the top, at a quarter, a half and three quarters of it.
TEST_F(WidgetsTest, ACircularLayoutPutsItsChildrenAtEvenlySpacedInteriorPointsOfItsSector) {
    struct Case {
        bool clockwise;
        Vector3 first, second, third;
    };
    // An angle a, counted leftwards from the top, gives (-50 sin a, 50 cos a): 90° is (-50, 0).
    // Clockwise, the angles are negative and the sides swap.
    const Case cases[] = {
        {false, {-50, 0, 0}, {0, -50, 0}, {50, 0, 0}},  // 90°, 180°, 270°
        {true, {50, 0, 0}, {0, -50, 0}, {-50, 0, 0}},   // -90°, -180°, -270°
    };
    for (const Case& each : cases) {
        SceneObject& root = SceneObject::Create("Ring");
        for (const char* name : {"a", "b", "c"})
            SceneObject::Create(name).GetTransform().SetParent(root.GetTransform());
        // Radius and sector are left at the widget's own values, which the expected positions show
        // to be 50 and a whole turn.
        auto& circle = root.AddComponent<UI::UICircle>();
        circle.clockwise = each.clockwise;
        // Makes the child turn with its place on the ring, which the roll checked below depends
        // on.
        circle.keepRotation = true;
        circle.Reposition();
        ExpectNear(circle.GetChild(0)->LocalPosition(), each.first, kNear);
        ExpectNear(circle.GetChild(1)->LocalPosition(), each.second, kNear);
        ExpectNear(circle.GetChild(2)->LocalPosition(), each.third, kNear);
        const float turn = each.clockwise ? -90.0f : 90.0f;
        EXPECT_NEAR(glm::degrees(glm::roll(circle.GetChild(0)->LocalRotation())), turn, kNear);
    }
}

TEST_F(WidgetsTest, ACircularLayoutSkipsHiddenChildrenSortsByNameAndTellsWhenItIsDone) {
    SceneObject& root = SceneObject::Create("Ring");
    // Added out of order and with the hidden one in between, so that neither the order of creation
    // nor the raw child index can pass for the sorted list.
    for (const char* name : {"c", "hidden", "a", "b"})
        SceneObject::Create(name).GetTransform().SetParent(root.GetTransform());
    root.GetTransform().Find("hidden")->Owner().SetActive(false);
    auto& circle = root.AddComponent<UI::UICircle>();
    circle.hideInactive = true;
    circle.sorting = UI::Sorting::Alphabetic;
    circle.arrangement = UI::Arrangement::right;
    // Three visible children cut the half turn into four parts of 45°. If the hidden one were
    // counted, there would be five parts of 36°.
    circle.Sector = 180;
    circle.radius = 10;
    int repositions = 0;
    circle.onReposition = [&] { ++repositions; };
    EXPECT_FALSE(circle.isInitDone());
    circle.Reposition();
    EXPECT_TRUE(circle.isInitDone());
    EXPECT_EQ(repositions, 1);

    ASSERT_EQ(circle.GetChildList().size(), 3u);
    EXPECT_EQ(circle.GetChild(0)->Owner().Name(), "a");
    // An index past the end of the list gives an empty handle.
    EXPECT_FALSE(circle.GetChild(3));
    // A hidden child isn't in the list, so its index is -1, and b, second by name, gets 1.
    EXPECT_EQ(circle.GetIndex(*root.GetTransform().Find("hidden")), -1);
    EXPECT_EQ(circle.GetIndex(*root.GetTransform().Find("b")), 1);
    // From the right, clockwise: -45°, -90° and -135°.
    ExpectNear(circle.GetChild(1)->LocalPosition(), {0, -10, 0}, kNear);
    EXPECT_EQ(root.GetTransform().Find("hidden")->LocalPosition(), Vector3(0));

    // The new order is seen without another Reposition, because the list is sorted when it is
    // asked for.
    circle.sorting = UI::Sorting::Custom;
    circle.onCustomSort = [](Handle<Engine::Transform> a, Handle<Engine::Transform> b) {
        // Negating the result of the comparison reverses the order, so c comes first.
        return -UI::UICircle::SortByName(a, b);
    };
    EXPECT_EQ(circle.GetChild(0)->Owner().Name(), "c");
    EXPECT_FALSE(UI::UICircle::GetActive(nullptr));
}

TEST_F(WidgetsTest, ACircularLayoutGlidesItsChildrenHomeAndReportsOnceAfterTheLastArrives) {
    SceneObject& empty = SceneObject::Create("Empty");
    int emptyDone = 0;
    // With no children nothing can arrive, and the callback is not called, not even at once.
    empty.AddComponent<UI::UICircle>().TweenToDestination(0.5f, [&] { ++emptyDone; });

    SceneObject& root = SceneObject::Create("Ring");
    for (const char* name : {"a", "b"})
        SceneObject::Create(name).GetTransform().SetParent(root.GetTransform());
    auto& circle = root.AddComponent<UI::UICircle>();
    circle.clockwise = false;
    circle.Sector = 90;
    circle.radius = 30;
    int done = 0;
    // Half a second is five frames, so the glide is still under way after three and over after
    // seven.
    circle.TweenToDestination(0.5f, [&] { ++done; });
    StepFrames(3);
    EXPECT_EQ(done, 0);
    // Both children start at the origin, so an x other than zero shows that the glide has begun.
    EXPECT_GT(std::abs(circle.GetChild(1)->LocalPosition().x), 0);
    StepFrames(4);
    // One call for the whole ring, not one for each of its two children.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(emptyDone, 0);
    // 30° and 60° from the top, turning left.
    ExpectNear(circle.GetChild(0)->LocalPosition(), {-15, 25.981f, 0}, kNear);
    ExpectNear(circle.GetChild(1)->LocalPosition(), {-25.981f, 15, 0}, kNear);
}

TEST_F(WidgetsTest, AMarqueeScrollsATextThatIsTooWideForItsMaskAndComesBackFromTheRight) {
    const auto font = Engine::Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    ASSERT_NE(font, nullptr);
    SceneObject& mask = Rect("Mask");
    SceneObject& label = Rect("Label", &mask);
    auto& text = label.AddComponent<Engine::Text>();
    text.font = font.get();
    text.fontSize = 20;
    text.text = "A marquee";
    text.horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    // The width depends on the font, so the sums below are written in terms of it and not in fixed
    // numbers.
    const float width = text.PreferredWidth();
    ASSERT_GT(width, 20);
    // The mask leaves 10 units to spare, so the text fits and the marquee stays still at first.
    RectOf(mask).SetSizeDelta({width + 10, 30});
    RectOf(label).SetSizeDelta({width, 30});

    auto& marquee = mask.AddComponent<UI::UIAutoScrollText>();
    EXPECT_FALSE(marquee.isScrolling());
    // Now 20 units of room are asked for and only 10 are there, so the text counts as too wide.
    // The widget doesn't notice a changed field by itself here; JudgeScroll makes it look again.
    marquee.Difference = 20;
    marquee.ScrollSpeed = 100;
    marquee.JudgeScroll();
    ASSERT_TRUE(marquee.isScrolling());
    StepFrames();
    // It enters from the right edge: -(-(mask width) + 10).
    EXPECT_NEAR(RectOf(label).AnchoredPosition().x, width, kNear);
    // The way from width + 10 on the right to -width on the left is 2 × width + 10, at 10 a frame.
    // For a width of 95 that is 200 / 10 = 20 frames, and the one added carries the text past the
    // end so that it starts over.
    const int framesToGo = static_cast<int>(std::ceil((2 * width + 10) / 10)) + 1;
    StepFrames(framesToGo);
    EXPECT_GT(RectOf(label).AnchoredPosition().x, 0) << "back at the right";

    marquee.Difference = 0;
    // Stopping also puts the label back at its resting position, wherever the scroll had taken it.
    marquee.JudgeScroll();
    EXPECT_FALSE(marquee.isScrolling());
    EXPECT_EQ(RectOf(label).AnchoredPosition(), Vector2(0));
}

TEST_F(WidgetsTest, AFlingStartsAtItsCappedSpeedAndEndsWhenTheResistanceHasSpentIt) {
    auto& mover = SceneObject::Create("Fling").AddComponent<UI::PhysicsMoveCtrl>();
    std::vector<Vector3> moves;
    int ended = 0;
    // The first two arguments are a distance and the time it took: (60, 80) is 100 long, and over
    // 0.5 s that makes 200 a second.
    mover.StartMove(
        {60, 80, 0}, 0.5f, 150, 300, [&](Vector3 delta) { moves.push_back(delta); }, [&] { ++ended; });
    EXPECT_FLOAT_EQ(mover.speed(), 150) << "200 a second, capped";
    StepFrames();
    ASSERT_EQ(moves.size(), 1u);
    // 150 - 0.1 s × 300 = 120 a second, for 0.1 s, along (0.6, 0.8).
    ExpectNear(moves[0], {7.2f, 9.6f, 0}, kNear);
    // The next three frames run at 90, 60 and 30, so the fling is still alive after the fourth.
    StepFrames(3);
    EXPECT_EQ(ended, 0);
    // The fifth frame takes the last 30 away and ends the fling. The sixth must not report the end
    // again.
    StepFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(mover.isMoving());

    mover.StartMove(
        {10, 0, 0}, 0.1f, 150, 1, [&](Vector3 delta) { moves.push_back(delta); }, [&] { ++ended; });
    // Drops the fling without calling its end callback, so the count stays at 1.
    mover.Reset();
    // Clears what the first fling recorded, so that anything found afterwards would come from the
    // one that was reset.
    moves.clear();
    StepFrames(2);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(ended, 1);
}

TEST_F(WidgetsTest, ACircleOfFourSegmentsHasItsCornersAtTheQuarterTurns) {
    SceneObject& object = SceneObject::Create("Dot");
    auto& circle = object.AddComponent<UI::Circle>();
    // Draws at once, without a frame: radius 2, four segments, centred on (1, 1, 0).
    circle.DrawCircle(2, 4, {1, 1, 0});
    const Engine::Mesh& mesh = *object.GetComponent<Engine::MeshFilter>()->sharedMesh;
    // The centre comes first and then one corner per segment. The first corner isn't repeated at
    // the end, so the last triangle goes back to index 1.
    ASSERT_EQ(mesh.vertices.size(), 5u);
    const Vector3 expected[] = {{1, 1, 0}, {3, 1, 0}, {1, 3, 0}, {-1, 1, 0}, {1, -1, 0}};
    for (size_t i = 0; i < 5; ++i)
        ExpectNear(mesh.vertices[i], expected[i], kNear);
    // Each triangle names the later corner before the earlier one, which makes it clockwise when x
    // points right and y up.
    EXPECT_THAT(mesh.triangles, ElementsAre(0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4));

    // At its start a circle of radius 10 in 10 segments goes around the object, and its colour is kept on.
    SceneObject& started = SceneObject::Create("Started");
    // The vertices include the object's position, so the first corner is expected at 5 + 10 = 15.
    started.GetTransform().SetPosition({5, 0, 0});
    auto& startedCircle = started.AddComponent<UI::Circle>();
    startedCircle.color = {1, 0, 0, 1};
    StepFrames(2);
    const Engine::Mesh& startMesh = *started.GetComponent<Engine::MeshFilter>()->sharedMesh;
    ASSERT_EQ(startMesh.vertices.size(), 11u);
    ExpectNear(startMesh.vertices[1], {15, 0, 0}, kNear);
    ASSERT_TRUE(startedCircle.meshRenderer);
    // The renderer has no material of the test's until now. The colour set before the start
    // reaches the new one in the next frame.
    startedCircle.meshRenderer->sharedMaterials = {Engine::Object::Create<Engine::Material>()};
    StepFrames();
    EXPECT_EQ(startedCircle.meshRenderer->MaterialInstance()->GetColor(Engine::Material::kColor),
              Engine::Color(1, 0, 0, 1));
}

TEST_F(WidgetsTest, ARadarChartPlacesEachPointAsFarTowardItsMarkerAsItsValueIsTowardTheMaximum) {
    SceneObject& chartObject = Rect("Radar");
    std::vector<Handle<RectTransform>> markers;
    for (int i = 0; i < 6; ++i) {
        SceneObject& marker = Rect("max" + std::to_string(i), &chartObject);
        // These markers begin at the right, unlike a chart with its first point at the top: marker
        // 1 is at 60° and marker 4 at 240°.
        const float angle = glm::radians(60.0f * static_cast<float>(i));
        RectOf(marker).SetAnchoredPosition({100 * std::cos(angle), 100 * std::sin(angle)});
        markers.emplace_back(&RectOf(marker));
    }
    auto& chart = chartObject.AddComponent<UI::RadarChart>();
    // The shares of the way are 0.5, 1, 0, 0.25, 0.5 and 1. The fifth has a maximum of 20, so its
    // 10 counts as a half.
    chart.Init({5, 10, 0, 2.5f, 10, 10}, {10, 10, 10, 10, 20, 10}, markers, {0, 1, 0, 0.5f});
    ASSERT_EQ(chart.vertexes().size(), 6u);
    ExpectNear(chart.vertexes()[0], {50, 0, 0}, kNear);
    ExpectNear(chart.vertexes()[1], {50, 86.603f, 0}, kNear);
    ExpectNear(chart.vertexes()[2], {0, 0, 0}, kNear);
    // Marker 4 stands at (-50, -86.603), and half of that is expected.
    ExpectNear(chart.vertexes()[4], {-25, -43.301f, 0}, kNear);

    const std::vector<Engine::UiVertex>& quads = chart.CurrentQuads();
    // A fan from point 0 over six points has 6 - 2 = 4 triangles, each stored as four corners.
    ASSERT_EQ(quads.size(), 16u);
    // The second triangle, (0, 2, 3), with its last corner repeated.
    EXPECT_EQ(quads[4].position, Vector2(chart.vertexes()[0]));
    EXPECT_EQ(quads[5].position, Vector2(chart.vertexes()[2]));
    EXPECT_EQ(quads[6].position, Vector2(chart.vertexes()[3]));
    EXPECT_EQ(quads[7].position, quads[6].position);
    EXPECT_EQ(quads[0].color, Engine::Color(0, 1, 0, 0.5f));

    // The values given to Init are kept, and refresh reads the markers' places again: half of 200
    // is 100.
    markers[0]->SetAnchoredPosition({200, 0});
    chart.refresh();
    ExpectNear(chart.vertexes()[0], {100, 0, 0}, kNear);
}

// Keeps tests that change the screen from affecting others, since both the screen size and
// BgAdapt's figures outlive a test.
class BgAdaptTest : public WidgetsTest {
protected:
    BgAdaptTest() : m_screen(Engine::Screen()) {}
    // Restoring in the destructor covers a test that leaves early on a failed assertion as well.
    ~BgAdaptTest() override {
        Engine::Screen() = m_screen;
        UI::BgAdapt::s_aspectRatio = UI::BgAdapt::s_bgScale = UI::BgAdapt::s_canvaasScale = -1;
    }
    // Size and figures have to change together, because BgAdapt goes on using figures it has
    // already worked out.
    static void OnScreen(int32_t width, int32_t height) {
        Engine::Screen() = {width, height};
        UI::BgAdapt::s_aspectRatio = UI::BgAdapt::s_bgScale = UI::BgAdapt::s_canvaasScale = -1;
    }

    // A copy taken before the test changes anything, not a reference to the live size.
    Engine::ScreenSize m_screen;
};

// The design is 1334 × 750.
TEST_F(BgAdaptTest, ABackgroundOnAWiderScreenScalesUpAndCoversItKeepingItsAspect) {
    OnScreen(2000, 750);
    SceneObject& scaled = Rect("Scaled");
    // Left at its own AdaptType, which changes the local scale. The other background uses Size and
    // changes the size delta.
    scaled.AddComponent<UI::BgAdapt>();
    SceneObject& sized = Rect("Sized");
    RectOf(sized).SetSizeDelta({100, 50});
    sized.AddComponent<UI::BgAdapt>().AdaptType = UI::EAdaptType::Size;
    StepFrames();
    // The height matches the design, so the canvas scale stays 1 and the whole difference in
    // width, about 1.5, goes to the background.
    EXPECT_NEAR(UI::BgAdapt::s_bgScale, 2000.0f / 1334, kNear);
    EXPECT_FLOAT_EQ(UI::BgAdapt::s_canvaasScale, 1);
    ExpectNear(scaled.GetTransform().LocalScale(), {2000.0f / 1334, 2000.0f / 1334, 1}, kNear);
    // 2000 / 750 is wider than 2 / 1: the width covers the screen.
    EXPECT_EQ(RectOf(sized).SizeDelta(), Vector2(2000, 1000));
    // The widget logs its figures as errors. Other lines may be among them, so only these are
    // looked for.
    EXPECT_THAT(m_log.TakeErrors(),
                testing::IsSupersetOf({HasSubstr("screenWidth:2000"), HasSubstr("screenHeight:750"),
                                       HasSubstr("designWidth:1334"), HasSubstr("width:2000"),
                                       HasSubstr("height:1000")}));

    // The figures stay for the process: a new screen is not seen.
    Engine::Screen() = {100, 100};
    SceneObject& later = Rect("Later");
    later.AddComponent<UI::BgAdapt>();
    StepFrames();
    ExpectNear(later.GetTransform().LocalScale(), {2000.0f / 1334, 2000.0f / 1334, 1}, kNear);
    m_log.TakeErrors();
}

TEST_F(BgAdaptTest, ABackgroundOnANarrowerScreenMatchesTheWidthAndAnEmptyOneIsLeftAlone) {
    OnScreen(1000, 750);
    SceneObject& sized = Rect("Sized");
    RectOf(sized).SetSizeDelta({300, 100});
    sized.AddComponent<UI::BgAdapt>().AdaptType = UI::EAdaptType::Size;
    // A size of zero has no aspect to keep, so the widget must leave it as it is.
    SceneObject& empty = Rect("Empty");
    empty.AddComponent<UI::BgAdapt>().AdaptType = UI::EAdaptType::Size;
    StepFrames();
    EXPECT_NEAR(UI::BgAdapt::s_bgScale, 1334.0f / 1000, kNear);
    EXPECT_NEAR(UI::BgAdapt::s_canvaasScale, 1000.0f / 1334, kNear);
    // 1000 / 750 is narrower than 3 / 1: the height covers the screen, 750 / (1000 / 1334) = 1000.5.
    EXPECT_NEAR(RectOf(sized).SizeDelta().y, 1000.5f, kNear);
    // Three times the height. Near 3000 neighbouring floats are about 0.00024 apart and the
    // rounding of the height is tripled, hence the wider tolerance.
    EXPECT_NEAR(RectOf(sized).SizeDelta().x, 3001.5f, 1e-2f);
    EXPECT_EQ(RectOf(empty).SizeDelta(), Vector2(0));
    m_log.TakeErrors();
}

TEST_F(WidgetsTest, ABackgroundSpriteFillsTheMainCamerasView) {
    SceneObject& cameraObject = SceneObject::Create("Main");
    cameraObject.SetTag(std::string(Engine::kMainCameraTag));
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    // Half the height of the view, which makes it 10 high.
    camera.orthographicSize = 5;
    // No sprite is given: the widget works from the design size, not from a picture's own.
    SceneObject& background = SceneObject::Create("Bg");
    background.AddComponent<UI::BgAutoFix>();
    StepFrames();
    // A view 10 m high at the screen's aspect, over a sprite of 13.34 × 7.5 m.
    const float aspect = camera.Aspect();
    ExpectNear(background.GetTransform().LocalScale(), {10 * aspect / 13.34f, 10 / 7.5f, 1}, kNear);
}

TEST_F(WidgetsTest, AnAnimatorSwitchSetsTheIndexOfTheFirstAnimatorBelowIt) {
    auto& controller = Engine::Object::Create<Engine::AnimatorController>();
    controller.parameters.push_back({"index", 0});
    Engine::AnimatorController::State state;
    state.name = "Idle";
    state.blendParameter = "index";
    // The thresholds are the indices themselves, so Play(2) selects the third clip.
    for (float threshold : {0.0f, 1.0f, 2.0f})
        state.blendClips.push_back({threshold, Engine::Object::Create<Engine::AnimationClip>()});
    controller.states.push_back(state);

    SceneObject& root = SceneObject::Create("Switch");
    SceneObject& body = SceneObject::Create("Body");
    // The animator sits on a child, so the switch has to search below its own object.
    body.GetTransform().SetParent(root.GetTransform());
    auto& animator = body.AddComponent<Engine::Animator>();
    animator.controller = controller;
    auto& animatorSwitch = root.AddComponent<UI::PlayUIAnimator>();
    ASSERT_EQ(animatorSwitch.animator().Get(), &animator);
    animatorSwitch.Play(2);
    // The parameter is set by Play itself; no frame has to pass first.
    EXPECT_FLOAT_EQ(animator.GetFloat("index"), 2);

    // With no animator to be found, Play has to return without doing anything.
    SceneObject::Create("Bare").AddComponent<UI::PlayUIAnimator>().Play(1);
}

class TemplateLoaderTest : public WidgetsTest {
protected:
    TemplateLoaderTest() {
        // The package is written before Start, so that the template can be found once the assets
        // are running.
        Package("ui.asset", {{"uisystem/test/Badge.template",
                              R"({"transform": {"type": "RectTransform"}, "children": [
                                     {"name": "Star", "transform": {"type": "RectTransform"}}]})"}});
        Start();
        SceneObject& panel = Rect("Panel");
        RectOf(panel).SetSizeDelta({200, 100});
        m_loaderObject = &Rect("Loader", &panel);
        RectOf(*m_loaderObject).SetSizeDelta({30, 20});
        m_loader = &m_loaderObject->AddComponent<UI::UITemplateLoader>();
    }

    // Plain pointers to objects of the scene. Once a copy is loaded without the shell, the
    // loader's object goes away and neither may be used any more.
    SceneObject* m_loaderObject = nullptr;
    UI::UITemplateLoader* m_loader = nullptr;
};

TEST_F(TemplateLoaderTest, ACopyFillsTheLoaderUntilALayoutIsSavedAndThenTakesThatLayout) {
    // No template and no path have been given yet, so there is nothing to copy: the result is
    // empty and one error is logged.
    EXPECT_FALSE(m_loader->Load(false));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("预制件不存在")));

    // The path is given without its extension. The loader remembers it, which lets the plain Load
    // further down make a second copy.
    const Handle<SceneObject> first = m_loader->LoadBy("uisystem/test/Badge", false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTransform().Parent().Get(), &m_loaderObject->GetTransform());
    EXPECT_TRUE(first->GetTransform().Find("Star"));
    RectTransform& rect = RectOf(*first);
    EXPECT_EQ(rect.AnchorMin(), Vector2(0));
    EXPECT_EQ(rect.AnchorMax(), Vector2(1));
    EXPECT_EQ(rect.Pivot(), Vector2(0.5f));
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0));
    EXPECT_EQ(rect.SizeDelta(), Vector2(30, 20));
    // A result of 2 shows that loading had already counted the asset once for this copy.
    EXPECT_EQ(Assets().RequireAsset("uisystem/test/Badge", Handle<Engine::Object>(first)), 2);

    // Every value differs from what a fresh copy gets, so the second copy can't match by chance.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta({8, 6});
    rect.SetAnchoredPosition({3, 4});
    rect.SetLocalScale({2, 2, 1});
    m_loader->Save();
    EXPECT_EQ(m_loader->version(), 1);
    m_loader->Delete();
    // The deletion takes effect by the end of a frame, and then the handle to the copy reads as
    // empty.
    StepFrames();
    EXPECT_FALSE(first);

    const Handle<SceneObject> second = m_loader->Load(false);
    ASSERT_TRUE(second);
    EXPECT_EQ(RectOf(*second).SizeDelta(), Vector2(8, 6));
    EXPECT_EQ(RectOf(*second).AnchoredPosition(), Vector2(3, 4));
    EXPECT_EQ(RectOf(*second).AnchorMax(), Vector2(0.5f));
    EXPECT_EQ(second->GetTransform().LocalScale(), Vector3(2, 2, 1));
}

TEST_F(TemplateLoaderTest, WithoutTheShellTheCopyTakesTheLoadersPlaceInItsParent) {
    const Handle<SceneObject> copy = m_loader->LoadBy("uisystem/test/Badge", true);
    ASSERT_TRUE(copy);
    // A handle notices when its object is destroyed, which the plain pointer in the fixture can't.
    const Handle<SceneObject> loaderObject = m_loaderObject;
    StepFrames();
    EXPECT_FALSE(loaderObject);
    // Checked again after the frame: a copy still hanging under the loader would have been
    // destroyed with it.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTransform().Parent()->Owner().Name(), "Panel");
}

}  // namespace
}  // namespace Zorlo::Testing
