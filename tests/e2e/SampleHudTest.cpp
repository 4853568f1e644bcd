// The sample's windows as a player meets them, drawn offscreen by the real back end. At each of four screens
// (two of the usual 16:9 sizes and larger, and a phone's 19.5:9) every control of the login, the chat, the
// map with its offer, the march, the camp, the battle and the result lies on the screen and clear of every
// other control of its window; on the map the army setting out leaves the city's label in the open. A button
// held down under the pointer draws darker and larger until the finger leaves it or lets go, and one that
// cannot be pressed draws grey.
//
// With ZORLO_PICTURES naming a folder, each screen is saved there as it was checked, for a person to look at.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Loop.h"
#include "engine/base/Files.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/PngWriter.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlBackEnd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/utils/SceneSearch.h"
#include "support/OffscreenScreen.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"
#include "ui/ColdWindow.h"
#include "worldmap/MapCommand.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/MarchEntity.h"

namespace Zorlo {
namespace {

using Testing::Control;
using Testing::IsShown;
using Testing::IsWindowShown;
using Testing::kBattleWindow;
using Testing::kCampWindow;
using Testing::kChatWindow;
using Testing::kLoginWindow;
using Testing::kMapWindow;
using Testing::kResultWindow;

const MarchId kArmy{1, 1};

/// A rectangle in screen pixels, from the bottom left.
struct Box {
    Engine::Vector2 low{0};
    Engine::Vector2 high{0};

    /// Edges that touch do not overlap; half a pixel is allowed for the rounding of the scale.
    bool Overlaps(const Box& other) const {
        constexpr float kSlack = 0.5f;
        return low.x + kSlack < other.high.x && other.low.x + kSlack < high.x &&
               low.y + kSlack < other.high.y && other.low.y + kSlack < high.y;
    }
    bool IsWithin(Engine::Vector2 size) const {
        constexpr float kSlack = 0.5f;
        return low.x >= -kSlack && low.y >= -kSlack && high.x <= size.x + kSlack && high.y <= size.y + kSlack;
    }
    void Include(Engine::Vector2 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
};

std::string ToString(const Box& box) {
    return fmt::format("({:.0f}, {:.0f})-({:.0f}, {:.0f})", box.low.x, box.low.y, box.high.x, box.high.y);
}

/// A control of a window, where the screen has it.
struct Placed {
    Handle<Engine::SceneObject> object;
    Box box;
};

Box ScreenBox(const Engine::RectTransform& rect) {
    const Engine::Canvas& canvas = *Engine::Canvas::Of(rect);
    const glm::mat4 toPixels = canvas.LocalToPixels(rect);
    const Engine::Rect local = rect.GetRect();
    Box box{Engine::Vector2(std::numeric_limits<float>::max()),
            Engine::Vector2(std::numeric_limits<float>::lowest())};
    for (const Engine::Vector2 corner : {local.min, local.Max(), Engine::Vector2(local.min.x, local.Max().y),
                                         Engine::Vector2(local.Max().x, local.min.y)})
        box.Include(Engine::Vector2(toPixels * glm::vec4(corner, 0, 1)));
    return box;
}

bool IsStretched(const Engine::RectTransform& rect) {
    return rect.AnchorMin() == Engine::Vector2(0) && rect.AnchorMax() == Engine::Vector2(1);
}

/// The controls below a window's root: every shown object that draws or takes a press. One stretched over
/// its parent is a background or a fill of it (a label over its button, a mask over the window) and counts
/// as part of its parent; an object that neither draws nor takes a press only holds others.
void CollectControls(const Engine::Transform& node, std::vector<Placed>& controls) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const Engine::Transform& child = node.Child(i);
        if (!child.Owner().IsActiveInHierarchy())
            continue;
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(&child);
        const bool draws =
            child.Owner().GetComponent<Engine::Graphic>() || child.Owner().GetComponent<Engine::Button>();
        if (rect && draws && !IsStretched(*rect))
            controls.push_back({child.Owner(), ScreenBox(*rect)});
        CollectControls(child, controls);
    }
}

bool IsBelow(const Engine::SceneObject& object, const Engine::SceneObject& ancestor) {
    for (Handle<Engine::Transform> at = object.GetTransform().Parent(); at; at = at->Parent()) {
        if (&at->Owner() == &ancestor)
            return true;
    }
    return false;
}

/// The screen box of a sprite as the camera sees it.
Box SpriteBox(const Engine::SpriteRenderer& renderer, const Engine::Camera& camera) {
    const glm::vec2 size = renderer.DrawnSize();
    const glm::vec2 pivot = renderer.sprite ? renderer.sprite->pivot : glm::vec2(0.5f);
    const glm::vec2 low = -pivot * size;
    Box box{Engine::Vector2(std::numeric_limits<float>::max()),
            Engine::Vector2(std::numeric_limits<float>::lowest())};
    const Engine::Transform& transform = renderer.GetTransform();
    for (const glm::vec2 corner : {low, low + size, low + glm::vec2(size.x, 0), low + glm::vec2(0, size.y)})
        box.Include(Engine::Vector2(camera.WorldToScreenPoint(transform.TransformPoint({corner, 0}))));
    return box;
}

/// Every shown object of the scene with that name.
void FindAll(const Engine::SceneObject& object, std::string_view name,
             std::vector<Handle<Engine::SceneObject>>& found) {
    if (!object.IsActiveInHierarchy())
        return;
    if (object.Name() == name)
        found.emplace_back(const_cast<Engine::SceneObject*>(&object));
    for (size_t i = 0; i < object.ChildCount(); ++i)
        FindAll(object.Child(i), name, found);
}

struct ScreenCase {
    int32_t width;
    int32_t height;
};

std::string ToString(const ScreenCase& screen) { return fmt::format("{}x{}", screen.width, screen.height); }

class SampleHudTest : public Testing::SampleClientTest {
protected:
    void Open(ScreenCase screen) {
        Engine::Settings().antiAliasing = 0;
        Engine::Screen() = {screen.width, screen.height};
        std::string why;
        if (!(m_backEnd = Testing::OpenBackEnd(why)))
            GTEST_SKIP() << Testing::kNoGlContext << why;
        DrawFrame();
        ASSERT_EQ(Engine::Screen().width, screen.width);
        ASSERT_EQ(Engine::Screen().height, screen.height);
    }
    void TearDown() override { m_backEnd.reset(); }

    void DrawFrame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            m_backEnd->BeginFrame();
            Engine::Loop::Step();
            m_backEnd->Present();
        }
    }
    bool DrawUntil(const std::function<bool()>& done, int frames = 20000) {
        for (int frame = 0; frame < frames && !done(); ++frame)
            DrawFrame();
        return done();
    }

    static Engine::Vector2 ScreenSize() {
        return {static_cast<float>(Engine::Screen().width), static_cast<float>(Engine::Screen().height)};
    }

    /// Every control of the window on the screen, and none over another but its own parts.
    static void ExpectLaidOut(int32_t winId, const std::string& name) {
        SCOPED_TRACE(name);
        std::vector<Placed> controls;
        CollectControls(ColdWindow::FindWindow(winId)->GetWindowSceneObject()->GetTransform(), controls);
        ASSERT_FALSE(controls.empty());
        for (size_t i = 0; i < controls.size(); ++i) {
            const Placed& a = controls[i];
            EXPECT_TRUE(a.box.IsWithin(ScreenSize())) << a.object->Name() << " at " << ToString(a.box);
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Placed& b = controls[j];
                if (IsBelow(*a.object, *b.object) || IsBelow(*b.object, *a.object))
                    continue;
                EXPECT_FALSE(a.box.Overlaps(b.box))
                    << a.object->Name() << " at " << ToString(a.box) << " and " << b.object->Name() << " at "
                    << ToString(b.box);
            }
        }
        SavePicture(name);
    }

    static void SavePicture(const std::string& name) {
        const char* folder = std::getenv("ZORLO_PICTURES");
        if (!folder)
            return;
        const Engine::ScreenSize screen = Engine::Screen();
        const Bytes pixels = Engine::ReadScreenPixels(0, 0, screen.width, screen.height);
        Files::Replace(
            std::filesystem::path(folder) / fmt::format("{}-{}x{}.png", name, screen.width, screen.height),
            Engine::WritePng(screen.width, screen.height, pixels));
    }

    /// A tap through the engine's pointer input at a share of the screen's width and height.
    void TapAtShare(float x, float y) {
        Testing::TapAt({ScreenSize().x * x, ScreenSize().y * y});
        DrawFrame();
    }
    void Tap(int32_t winId, std::string_view name) {
        Testing::Tap(winId, name);
        DrawFrame();
    }

    // As the army leaves the city, neither it nor its time display lies over the plate with the city's name.
    static void ExpectTheCityLabelInTheOpen() {
        const Engine::Camera& camera = *Engine::Camera::Main();
        std::vector<Handle<Engine::SceneObject>> plates;
        for (const Handle<Engine::SceneObject>& root : Engine::Scene::Roots())
            FindAll(*root, "NameBg", plates);
        const Engine::Vector3 city = MapUtil::TileToWorldPosRef(MapUtil::IndexToTile(
            std::any_cast<int32_t>(LuaValue("ZHotfix.HotMapMgr", "ZHotfix.HotMapMgr.CityIndex()"))));
        const Engine::Vector2 cityOnScreen(camera.WorldToScreenPoint(city));
        // The plate nearest the city on the screen is its own.
        const auto nearest =
            std::ranges::min_element(plates, {}, [&](const Handle<Engine::SceneObject>& plate) {
                const Box box = SpriteBox(*plate->GetComponent<Engine::SpriteRenderer>(), camera);
                return glm::distance((box.low + box.high) * 0.5f, cityOnScreen);
            });
        ASSERT_NE(nearest, plates.end());
        const Box label = SpriteBox(*(*nearest)->GetComponent<Engine::SpriteRenderer>(), camera);
        const MarchEntity& march = *MapMgr::instance().GetMarchEntity(kArmy);
        const Engine::Transform& runner = *march.RunnerTf();
        for (const std::string_view part : {"army", "MarchTimeHud"}) {
            const Handle<Engine::Transform> found = XUtils::FindChild(runner, part);
            ASSERT_TRUE(found) << part;
            const Box box = SpriteBox(*found->Owner().GetComponent<Engine::SpriteRenderer>(), camera);
            EXPECT_FALSE(box.Overlaps(label))
                << part << " at " << ToString(box) << ", the label at " << ToString(label);
        }
    }

    std::unique_ptr<Engine::Sdl::SdlBackEnd> m_backEnd;
};

class SampleHudScreensTest : public SampleHudTest, public testing::WithParamInterface<ScreenCase> {};

INSTANTIATE_TEST_SUITE_P(Screens, SampleHudScreensTest,
                         testing::Values(ScreenCase{1280, 720}, ScreenCase{1600, 900}, ScreenCase{1920, 1080},
                                         ScreenCase{2340, 1080}),
                         [](const auto& test) { return ToString(test.param); });

TEST_P(SampleHudScreensTest, TheLoginAndTheChatFit) {
    ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
    GameEngineComponent::Boot();
    ASSERT_TRUE(DrawUntil(&Testing::IsLoginWindowShown));
    ExpectLaidOut(kLoginWindow, "login");
    Tap(kLoginWindow, "Chat");
    ASSERT_TRUE(DrawUntil([] { return IsWindowShown(kChatWindow); }));
    DrawFrame(3);
    ExpectLaidOut(kChatWindow, "chat");
}

TEST_P(SampleHudScreensTest, TheMapTheMarchTheCampTheBattleAndTheResultFit) {
    MapCommand::Current().startsOnMap = true;
    ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
    GameEngineComponent::Boot();
    ASSERT_TRUE(
        DrawUntil([] { return IsShown(kMapWindow, "Battle") && !IsWindowShown(Testing::kLoadingWindow); }));

    // A cell to the right of the city and above it, with the offer to send the army there.
    TapAtShare(0.72f, 0.7f);
    ASSERT_TRUE(IsShown(kMapWindow, "Offer"));
    ExpectLaidOut(kMapWindow, "map");

    Tap(kMapWindow, "Camp");
    ASSERT_TRUE(DrawUntil([] { return IsWindowShown(kCampWindow); }));
    ExpectLaidOut(kCampWindow, "camp");
    Tap(kCampWindow, "Close");
    ASSERT_TRUE(DrawUntil([] { return !ColdWindow::FindWindow(kCampWindow); }));

    // The army sets out from the city: its time shows in the window, with the recall.
    Tap(kMapWindow, "Send");
    ASSERT_TRUE(MapMgr::instance().GetMarchEntity(kArmy));
    DrawFrame(2);
    ASSERT_TRUE(IsShown(kMapWindow, "Recall"));
    ExpectLaidOut(kMapWindow, "march");
    ExpectTheCityLabelInTheOpen();

    // It arrives and fights; the battle's window, then its result.
    const auto seconds =
        std::any_cast<int32_t>(LuaValue("ZHotfix.HotMapMgr", "ZHotfix.HotMapMgr.SecondsLeft()"));
    Clock().Advance(std::chrono::seconds(seconds));
    ASSERT_TRUE(DrawUntil([] { return IsWindowShown(kBattleWindow) && IsShown(kBattleWindow, "Hero1"); }));
    DrawFrame(30);
    ExpectLaidOut(kBattleWindow, "battle");
    Tap(kBattleWindow, "Auto");
    ASSERT_TRUE(DrawUntil([] { return IsWindowShown(kResultWindow); }));
    DrawFrame(2);
    ExpectLaidOut(kResultWindow, "result");

    // The auto switch casts a big skill for a hero who has fallen since, which the battle logs.
    Testing::Trace errors = m_log.TakeErrors();
    std::erase_if(errors, [](const std::string& error) {
        return error.find("PT_BATTLE_PLAYER_USE_SKILL") != std::string::npos;
    });
    EXPECT_THAT(errors, testing::IsEmpty());
}

// ---- The looks of a button

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& rgb) {
    return out << "(" << rgb.r << ", " << rgb.g << ", " << rgb.b << ")";
}

Rgb PixelAt(Engine::Vector2 point) {
    const Bytes pixel =
        Engine::ReadScreenPixels(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y), 1, 1);
    return {pixel[0], pixel[1], pixel[2]};
}

/// Each channel of `dark` is the same share of the channel of `light`, within a few steps.
bool IsDarkenedBy(Rgb dark, Rgb light, float share) {
    const auto near = [share](int d, int l) {
        return std::abs(d - static_cast<int>(std::lround(l * share))) <= 4;
    };
    return near(dark.r, light.r) && near(dark.g, light.g) && near(dark.b, light.b);
}

bool IsSame(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

bool IsGrey(Rgb rgb) { return std::abs(rgb.r - rgb.g) <= 3 && std::abs(rgb.g - rgb.b) <= 3; }

/// One report of the finger, and one frame of the engine that takes it through the pointer input.
void Finger(Engine::TouchPhase phase, Engine::Vector2 point) {
    Engine::Input().touches = {{0, phase, point}};
    Engine::Loop::Step();
    Engine::Input().touches.clear();
}

// The map's camp button, held down where a player's finger would be: while the finger stays on it the
// button draws darker and spreads past its edge; a finger slid off it leaves it as it was, and lets go there
// without a click; back on, it is pressed again. Then the camp's Train button, locked before the tutorial
// opens it, draws grey and stays grey when pressed.
TEST_F(SampleHudTest, AHeldButtonDrawsPressedUntilTheFingerLeavesItAndALockedOneDrawsGrey) {
    MapCommand::Current().startsOnMap = true;
    ASSERT_NO_FATAL_FAILURE(Open({1280, 720}));
    GameEngineComponent::Boot();
    ASSERT_TRUE(
        DrawUntil([] { return IsShown(kMapWindow, "Battle") && !IsWindowShown(Testing::kLoadingWindow); }));
    DrawFrame(2);

    const Handle<Engine::Transform> camp = Control(kMapWindow, "Camp");
    const auto& button = *camp->Owner().GetComponent<Engine::Button>();
    const Box box = ScreenBox(static_cast<const Engine::RectTransform&>(*camp));
    const float middleY = (box.low.y + box.high.y) / 2;
    // On the button's face, left of its label; and just outside its left edge, within the 5 % it grows.
    const Engine::Vector2 face{box.low.x + 14, middleY};
    const Engine::Vector2 beside{box.low.x - 3, middleY};
    const Engine::Vector2 middle = Testing::MiddleOf(*camp);
    const Engine::Vector2 away{ScreenSize().x * 0.5f, ScreenSize().y * 0.3f};
    const Rgb faceAtRest = PixelAt(face);
    const Rgb besideAtRest = PixelAt(beside);
    ASSERT_GT(faceAtRest.r - faceAtRest.b, 60) << "the face is gold: " << faceAtRest;
    SavePicture("camp-at-rest");

    Finger(Engine::TouchPhase::Began, middle);
    Finger(Engine::TouchPhase::Stationary, middle);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_TRUE(IsDarkenedBy(PixelAt(face), faceAtRest, button.pressedColor.r))
        << PixelAt(face) << " from " << faceAtRest;
    EXPECT_FALSE(IsSame(PixelAt(beside), besideAtRest)) << "the pressed button spreads over its edge";
    SavePicture("camp-held");

    Finger(Engine::TouchPhase::Moved, away);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_TRUE(IsSame(PixelAt(face), faceAtRest)) << PixelAt(face);
    EXPECT_TRUE(IsSame(PixelAt(beside), besideAtRest)) << PixelAt(beside);
    Finger(Engine::TouchPhase::Moved, middle);
    EXPECT_TRUE(IsDarkenedBy(PixelAt(face), faceAtRest, button.pressedColor.r)) << PixelAt(face);

    // Let go away from it: no click, and the button at rest.
    Finger(Engine::TouchPhase::Moved, away);
    Finger(Engine::TouchPhase::Ended, away);
    DrawFrame();
    EXPECT_FALSE(ColdWindow::FindWindow(kCampWindow));
    EXPECT_TRUE(IsSame(PixelAt(face), faceAtRest)) << PixelAt(face);
    SavePicture("camp-let-go");

    // Let go on it: the camp opens, over a button at rest again.
    Finger(Engine::TouchPhase::Began, middle);
    Finger(Engine::TouchPhase::Ended, middle);
    EXPECT_FALSE(button.IsPressed());
    ASSERT_TRUE(DrawUntil([] { return IsWindowShown(kCampWindow); }));
    DrawFrame(2);

    const Handle<Engine::Transform> train = Control(kCampWindow, "Train");
    ASSERT_FALSE(train->Owner().GetComponent<Engine::Button>()->IsEnabled()) << "locked before the tutorial";
    const Box trainBox = ScreenBox(static_cast<const Engine::RectTransform&>(*train));
    const Engine::Vector2 trainFace{trainBox.low.x + 14, (trainBox.low.y + trainBox.high.y) / 2};
    const Rgb locked = PixelAt(trainFace);
    EXPECT_TRUE(IsGrey(locked)) << locked;
    Finger(Engine::TouchPhase::Began, Testing::MiddleOf(*train));
    Finger(Engine::TouchPhase::Stationary, Testing::MiddleOf(*train));
    EXPECT_TRUE(IsSame(PixelAt(trainFace), locked)) << PixelAt(trainFace);
    SavePicture("train-locked-held");
    Finger(Engine::TouchPhase::Ended, Testing::MiddleOf(*train));
    EXPECT_FALSE(LuaValue("ZHotfix.WndCamp", "ZHotfix.WndCamp.trained").has_value());
}

}  // namespace
}  // namespace Zorlo
