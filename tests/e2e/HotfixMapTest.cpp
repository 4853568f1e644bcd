// The packed sample's world map, as `zorlo --map` opens it without a login: the map is built over the
// player's city, whose sight lifts the shadow around it, a tap on a cell through the engine's pointer input
// selects it and offers to send the army, the army marches in server seconds, fights the campaign when the
// clock reaches its arrival, and once the player leaves the result the map is built again with the army
// walking home, until nothing is left of it; recalled on its way out, it turns back where it stands. Going
// from the map to a battle and back, again and again, leaves nothing behind. In a window, the map hears the
// drags, clicks and pinches of the window's events, and of a real X server's mouse.
#include <SDL.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "engine/Loop.h"
#include "engine/base/Object.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/sdl/SdlBackEnd.h"
#include "framework/app/ClientHotfix.h"
#include "framework/app/ClientNetwork.h"
#include "framework/app/ClientPresentation.h"
#include "framework/app/ClientWorldMap.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "support/OffscreenScreen.h"
#include "support/RunProgram.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"
#include "ui/ColdWindow.h"
#include "worldmap/MapCamera.h"
#include "worldmap/MapCommand.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/MarchEntity.h"
#include "worldmap/SelectionMgr.h"

namespace Zorlo {
namespace {

using namespace std::chrono_literals;
using Testing::IsShown;
using Testing::IsWindowShown;
using Testing::kBattleWindow;
using Testing::kMapWindow;
using Testing::kResultWindow;
using Testing::TextOf;

// The sample player's army, and the land rows of cities.
const MarchId kArmy{1, 1};
constexpr int32_t kFirstCity = 501;
constexpr int32_t kLastCity = 505;

class HotfixMapTest : public Testing::SampleClientTest {
protected:
    HotfixMapTest() {
        MapCommand::Current().startsOnMap = true;
        ColdEvent::RegisterEvent(ColdEventId::MapSceneLoadFinish, m_onBuilt);
    }

    ~HotfixMapTest() override { ColdEvent::UnregisterEvent(ColdEventId::MapSceneLoadFinish, m_onBuilt); }

    static bool StepFramesUntil(const std::function<bool()>& done, int frames = 20000) {
        for (int frame = 0; frame < frames && !done(); ++frame)
            StepFrames();
        return done();
    }

    /// The map has been built `times` times, and its window shows without the loading window over it.
    bool IsMapShown(int times) const {
        return m_built == times && IsShown(kMapWindow, "Battle") && !IsWindowShown(Testing::kLoadingWindow);
    }

    /// A value of the map module.
    static std::any LuaValue(const std::string& expression) {
        return SampleClientTest::LuaValue("ZHotfix.HotMapMgr", expression);
    }

    /// The battle logs a big skill that the auto switch casts for a hero who has fallen since; these are the
    /// other errors.
    Testing::Trace OtherErrors() {
        Testing::Trace errors = m_log.TakeErrors();
        std::erase_if(errors, [](const std::string& error) {
            return error.find("PT_BATTLE_PLAYER_USE_SKILL") != std::string::npos;
        });
        return errors;
    }

    int m_built = 0;
    const EventListener m_onBuilt = [this](const EventPtr&) { ++m_built; };
};

TEST_F(HotfixMapTest, AnArmySentToATappedCellMarchesFightsAndComesHome) {
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil([this] { return IsMapShown(1); }));
    EXPECT_FALSE(XInterface::isLogin());
    MapMgr& map = MapMgr::instance();
    const auto city = std::any_cast<int32_t>(LuaValue("ZHotfix.HotMapMgr.CityIndex()"));
    const int32_t land = map.GetCellData(city).ReferId;
    EXPECT_TRUE(land >= kFirstCity && land <= kLastCity) << land;
    EXPECT_EQ(MapUtil::LogicToIndex(map.GetCameraCenterLogic()), city);
    // The player's city lifts the shadow around it, and only there.
    const XVector2 cityCell = MapUtil::IndexToTile(city);
    EXPECT_TRUE(map.IsBright(city));
    EXPECT_FALSE(map.IsBright(MapUtil::LogicToIndex(cityCell.x + 12, cityCell.y)));
    EXPECT_FALSE(IsShown(kMapWindow, "Offer"));

    // A tap to the right of the middle and below it selects a cell there, which the offer names.
    Testing::TapAt({667 + 300, 375 - 150});
    const SelectionMgr& selection = SelectionMgr::instance();
    const int32_t target = selection.CurrentClickIndex;
    const XVector2 cell = selection.CurrentClickLogic;
    ASSERT_NE(target, city);
    EXPECT_GT(cell.x, map.GetCameraCenterLogic().x);
    ASSERT_TRUE(IsShown(kMapWindow, "Offer"));
    EXPECT_EQ(TextOf(kMapWindow, "Cell"),
              "Cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")");

    // The army sets out; it takes the march time at its speed, which the window counts down.
    Testing::Tap(kMapWindow, "Send");
    ASSERT_TRUE(map.GetMarchEntity(kArmy));
    EXPECT_FALSE(IsShown(kMapWindow, "Offer"));
    const int32_t seconds = MapUtil::CalcMarchTime(city, target, 300);
    ASSERT_GT(seconds, 2);
    StepFrames();
    EXPECT_EQ(TextOf(kMapWindow, "Status"), "The army marches: " + std::to_string(seconds) + " s");
    Clock().Advance(std::chrono::seconds(seconds - 1));
    StepFrames();
    EXPECT_EQ(TextOf(kMapWindow, "Status"), "The army marches: 1 s");
    EXPECT_FALSE(ColdWindow::FindWindow(kBattleWindow));

    // It arrives and fights the campaign, to its end.
    Clock().Advance(1s);
    ASSERT_TRUE(StepFramesUntil([] {
        return IsWindowShown(kBattleWindow) &&
               LInterface::DefaultBattle().location() == PlayerState::Battling;
    }));
    EXPECT_TRUE(LInterface::DefaultBattle().IsCampaign());
    EXPECT_EQ(map.GetMarchEntity(kArmy), nullptr) << "the march has gone with its map";
    Testing::Tap(kBattleWindow, "Auto");
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kResultWindow); }));

    // Leave: the map again over the city, and the army on its way home for as long as it went.
    Testing::Tap(kResultWindow, "Leave");
    ASSERT_TRUE(StepFramesUntil([this] { return IsMapShown(2); }));
    EXPECT_EQ(LInterface::DefaultBattle().location(), PlayerState::Undefined);
    EXPECT_FALSE(ColdWindow::FindWindow(kBattleWindow));
    EXPECT_FALSE(ColdWindow::FindWindow(kResultWindow));
    EXPECT_EQ(MapUtil::LogicToIndex(map.GetCameraCenterLogic()), city);
    ASSERT_TRUE(map.GetMarchEntity(kArmy));
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.HotMapMgr.march.act")), 2);
    StepFrames();
    EXPECT_EQ(TextOf(kMapWindow, "Status"), "The army marches: " + std::to_string(seconds) + " s");

    // Home: nothing is left of the march, and another may set out.
    Clock().Advance(std::chrono::seconds(seconds));
    StepFrames(2);
    EXPECT_EQ(map.GetMarchEntity(kArmy), nullptr);
    EXPECT_FALSE(LuaValue("ZHotfix.HotMapMgr.march").has_value());
    EXPECT_EQ(TextOf(kMapWindow, "Status"), "");
    EXPECT_THAT(OtherErrors(), testing::IsEmpty());
}

// An army whose battle cannot start (its campaign names a chief that no table has) stays on the map with the
// player, who is warned, and sets out for home: it does not stay fighting a battle that never was.
TEST_F(HotfixMapTest, AnArmyWhoseBattleCannotStartComesHome) {
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil([this] { return IsMapShown(1); }));
    MapMgr& map = MapMgr::instance();
    const auto city = std::any_cast<int32_t>(LuaValue("ZHotfix.HotMapMgr.CityIndex()"));
    Testing::TapAt({667 + 300, 375 - 150});
    const int32_t target = SelectionMgr::instance().CurrentClickIndex;
    LuaValue("(function() ZHotfix.BattleMgr.kCampaign.BCheifId = 7 end)()");
    Testing::Tap(kMapWindow, "Send");
    Clock().Advance(std::chrono::seconds(MapUtil::CalcMarchTime(city, target, 300)));
    ASSERT_TRUE(
        StepFramesUntil([this] { return IsMapShown(1) && IsWindowShown(Testing::kWarningWindow); }, 3000));
    LuaValue("(function() ZHotfix.BattleMgr.kCampaign.BCheifId = 30002 end)()");
    EXPECT_THAT(OtherErrors(),
                testing::ElementsAre(testing::EndsWith("] BCheifId: 7 is no unit of the unit table"),
                                     testing::EndsWith("] The army's battle did not start.")));
    StepFrames(2);
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.HotMapMgr.march.act")), 2);
    ASSERT_TRUE(map.GetMarchEntity(kArmy));
}

// At the server's real seconds, the army sent out is recalled half way: it turns back where it stands,
// walks home for as long as it had walked, and its time display and the window count that time down.
TEST_F(HotfixMapTest, AnArmyRecalledHalfWayAtRealSecondsTurnsWhereItIsAndComesHomeInTime) {
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil([this] { return IsMapShown(1); }));
    const auto epoch =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    XInterface::GameEngine().UpdateServerTime(static_cast<int32_t>(epoch.count()));
    const int32_t setOut = XInterface::GameEngine().GetServerTimeNow();
    MapMgr& map = MapMgr::instance();
    const auto city = std::any_cast<int32_t>(LuaValue("ZHotfix.HotMapMgr.CityIndex()"));
    Testing::TapAt({667 + 450, 375 + 200});
    const int32_t target = SelectionMgr::instance().CurrentClickIndex;
    EXPECT_FALSE(IsShown(kMapWindow, "Recall"));
    Testing::Tap(kMapWindow, "Send");
    StepFrames();
    ASSERT_TRUE(IsShown(kMapWindow, "Recall"));
    const int32_t seconds = MapUtil::CalcMarchTime(city, target, 300);
    ASSERT_GE(seconds, 8);
    const Engine::Vector3 from = MapUtil::TileToWorldPosRef(city);
    const Engine::Vector3 to = MapUtil::TileToWorldPosRef(target);

    // The six digits of the runner's time display, hours to seconds.
    const auto shownTime = [&map] {
        const Engine::Transform& digits = *map.GetMarchEntity(kArmy)->RunnerTf()->Find("MarchTimeHud/num");
        std::string shown;
        for (const char* digit : {"h1", "h2", "m1", "m2", "s1", "s2"}) {
            const auto sprite = digits.Find(digit)->Owner().GetComponent<Engine::SpriteRenderer>()->sprite;
            shown += sprite ? sprite->Name() : "?";
        }
        return shown;
    };
    const auto clock = [](int32_t left) {
        return fmt::format("{:02}{:02}{:02}", left / 3600, left / 60 % 60, left % 60);
    };
    const auto expectAt = [&](float share, int32_t left) {
        SCOPED_TRACE(testing::Message() << left << " s left");
        const Engine::Vector3 runner = map.GetMarchEntity(kArmy)->RunnerTf()->Position();
        const Engine::Vector3 expected = from + (to - from) * share;
        // Within a tenth of a second's walk: the server's seconds are whole, the frames' are not.
        const float near = glm::distance(from, to) / static_cast<float>(seconds) * 0.1f;
        EXPECT_NEAR(runner.x, expected.x, near) << share;
        EXPECT_NEAR(runner.z, expected.z, near) << share;
        EXPECT_EQ(shownTime(), clock(left));
        EXPECT_EQ(TextOf(kMapWindow, "Status"), "The army marches: " + std::to_string(left) + " s");
    };

    // The seconds pass frame by frame, as a player's do.
    const auto pass = [](int32_t count) { StepFrames(60 * count); };

    // Half way out, the recall.
    const int32_t half = seconds / 2;
    pass(half);
    expectAt(static_cast<float>(half) / static_cast<float>(seconds), seconds - half);
    Testing::Tap(kMapWindow, "Recall");
    EXPECT_EQ(XInterface::GameEngine().GetServerTimeNow(), setOut + half);
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.HotMapMgr.march.act")), 3);
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.HotMapMgr.march.cancelTime")), setOut + half);
    EXPECT_FALSE(IsShown(kMapWindow, "Recall"));
    expectAt(static_cast<float>(half) / static_cast<float>(seconds), half);

    // Half of the way back, then home.
    const int32_t quarter = half / 2;
    pass(quarter);
    expectAt(static_cast<float>(half - quarter) / static_cast<float>(seconds), half - quarter);
    pass(half - quarter);
    StepFrames(2);
    EXPECT_EQ(map.GetMarchEntity(kArmy), nullptr);
    EXPECT_FALSE(LuaValue("ZHotfix.HotMapMgr.march").has_value());
    EXPECT_EQ(TextOf(kMapWindow, "Status"), "");
    EXPECT_FALSE(ColdWindow::FindWindow(kBattleWindow)) << "a recalled army fights nowhere";
    EXPECT_THAT(OtherErrors(), testing::IsEmpty());
}

TEST_F(HotfixMapTest, MapBattleAndMapTenTimesOverLeavesNothingBehind) {
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil([this] { return IsMapShown(1); }));
    std::vector<size_t> objects;
    for (int round = 1; round <= 10; ++round) {
        Testing::Tap(kMapWindow, "Battle");
        ASSERT_TRUE(StepFramesUntil([] {
            return IsWindowShown(kBattleWindow) &&
                   LInterface::DefaultBattle().location() == PlayerState::Battling;
        })) << round;
        Testing::Tap(kBattleWindow, "Leave");
        ASSERT_TRUE(StepFramesUntil([this, round] { return IsMapShown(round + 1); })) << round;
        EXPECT_EQ(LInterface::DefaultBattle().location(), PlayerState::Undefined);
        EXPECT_EQ(MapMgr::instance().RealMarchCount() + MapMgr::instance().DummyMarchCount(), 0);
        StepFrames(2);
        objects.push_back(Engine::Object::All().size());
    }
    // Every round ends with the objects that the first one ended with.
    EXPECT_THAT(objects, testing::Each(objects.front()));
    EXPECT_THAT(OtherErrors(), testing::IsEmpty());
}

// ---- In a window

/// The map in a window of the real back end, whose events go through the engine's input into the scene's
/// touches: pushed into the window's queue here as the system would, offscreen without a display. The map
/// module of the hot-update layer hears the map's events through a listener that the test adds to it.
class MapWindowTest : public HotfixMapTest {
protected:
    static constexpr int kWide = 1334;
    static constexpr int kHigh = 750;

    void SetUp() override { OpenWindow(true); }

    void OpenWindow(bool offscreen) {
        std::string why;
        if (!(m_window = Testing::OpenBackEnd(why, offscreen, kTitle)))
            GTEST_SKIP() << Testing::kNoGlContext << why;
        GameEngineComponent::Boot();
        ASSERT_TRUE(StepWindowUntil([this] { return IsMapShown(1); }));
        impl().Domain()->RunChunk(R"lua(
            local heard = {}
            ZHotfix.HotMapMgr.heard = heard
            for _, id in ipairs({ 9001, 9005, 9007, 9010, 9011 }) do
                ColdEvent.RegisterEvent(id, function() heard[#heard + 1] = id end)
            end)lua",
                                  "=listener");
    }
    void TearDown() override { m_window.reset(); }

    static constexpr const char* kTitle = "Zorlo map";

    static HotfixImpl_Interpreter& impl() {
        return dynamic_cast<HotfixImpl_Interpreter&>(*XInterface::HotfixMgr().impl());
    }

    void StepWindow(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            m_window->BeginFrame();
            Engine::Loop::Step();
            m_window->Present();
        }
    }
    bool StepWindowUntil(const std::function<bool()>& done, int frames = 20000) {
        for (int frame = 0; frame < frames && !done(); ++frame)
            StepWindow();
        return done();
    }

    /// The ids of the events that the map module heard since the last call.
    static std::vector<int32_t> Heard() {
        const auto heard = std::any_cast<std::string>(LuaValue("table.concat(ZHotfix.HotMapMgr.heard, ' ')"));
        impl().Domain()->RunChunk(
            "for i = #ZHotfix.HotMapMgr.heard, 1, -1 do ZHotfix.HotMapMgr.heard[i] = nil end", "=forget");
        std::vector<int32_t> ids;
        std::istringstream words(heard);
        for (int32_t id = 0; words >> id;)
            ids.push_back(id);
        return ids;
    }

    // The window's events, in its points from the top left, which are the screen's pixels here.
    static void PushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x / kWide;
        event.tfinger.y = y / kHigh;
        SDL_PushEvent(&event);
    }

    /// Presses the mouse at `from`, moves it to `to` in `steps` frames and lets go there.
    void Drag(glm::ivec2 from, glm::ivec2 to, int steps = 8) {
        PushMouse(SDL_MOUSEMOTION, from.x, from.y);
        PushMouse(SDL_MOUSEBUTTONDOWN, from.x, from.y);
        StepWindow();
        for (int step = 1; step <= steps; ++step) {
            const glm::ivec2 at = from + (to - from) * step / steps;
            PushMouse(SDL_MOUSEMOTION, at.x, at.y);
            StepWindow();
        }
        PushMouse(SDL_MOUSEBUTTONUP, to.x, to.y);
        StepWindow(2);
    }

    static MapCamera& Camera() { return *MapMgr::instance().GetMapLogicCamera(); }

    std::unique_ptr<Engine::Sdl::SdlBackEnd> m_window;
};

// A drag keeps the grabbed ground under the pointer and tells the map module of every new centre cell at
// once, and of the surroundings to fetch only once the finger has been off for half a second; a click
// selects the cell under it; two fingers that spread apart zoom in.
TEST_F(MapWindowTest, ADragAClickAndAPinchRaiseTheMapsEvents) {
    Heard();
    const XVector2 start = MapMgr::instance().GetCameraCenterLogic();
    const Engine::Vector3 grabbed = Camera().TargetPosition() * Engine::Vector3(1, 0, 1);

    // Down the screen by 600 pixels: the camera goes up the map by more than ten rows, and the ground that
    // was under the middle of the screen is 600 pixels lower.
    Drag({667, 75}, {667, 675});
    const XVector2 centre = MapMgr::instance().GetCameraCenterLogic();
    EXPECT_EQ(centre.x, start.x);
    EXPECT_LT(centre.y, start.y - 10);
    const Engine::Vector3 under = MapMgr::instance().GetMapCamera()->WorldToScreenPoint(grabbed);
    EXPECT_NEAR(under.x, kWide / 2, 1);
    EXPECT_NEAR(under.y, kHigh / 2 - 600, 1);
    // A new centre cell at each step of the drag, and the drag's start ends what the camera followed.
    std::vector<int32_t> heard = Heard();
    EXPECT_EQ(std::ranges::count(heard, 9011), 1);
    EXPECT_GE(std::ranges::count(heard, 9001), 7);
    EXPECT_EQ(std::ranges::count(heard, 9001) + 1, std::ssize(heard));
    Clock().Advance(400ms);
    StepWindow();
    EXPECT_THAT(Heard(), testing::IsEmpty());
    EXPECT_NE(MapMgr::instance().GetNetLogic(), centre);
    Clock().Advance(200ms);
    StepWindow();
    EXPECT_THAT(Heard(), testing::ElementsAre(9005));
    EXPECT_EQ(MapMgr::instance().GetNetLogic(), centre);

    // A click right of the middle.
    PushMouse(SDL_MOUSEMOTION, 967, 375);
    PushMouse(SDL_MOUSEBUTTONDOWN, 967, 375);
    PushMouse(SDL_MOUSEBUTTONUP, 967, 375);
    StepWindow(3);
    const XVector2 selected = SelectionMgr::instance().CurrentClickLogic;
    EXPECT_GT(selected.x, centre.x);
    EXPECT_THAT(Heard(), testing::ElementsAre(9011, 9007));
    EXPECT_TRUE(IsShown(kMapWindow, "Offer"));

    // Two fingers 200 pixels apart spread to 260 in two moves: 0.6 of a pinch, 0.288 nearer.
    const float zoom = Camera().TargetZoom();
    PushFinger(SDL_FINGERDOWN, 11, 567, 400);
    PushFinger(SDL_FINGERDOWN, 12, 767, 400);
    StepWindow();
    for (const float spread : {20.f, 30.f}) {
        PushFinger(SDL_FINGERMOTION, 11, 567 - spread, 400);
        PushFinger(SDL_FINGERMOTION, 12, 767 + spread, 400);
        StepWindow();
    }
    PushFinger(SDL_FINGERUP, 11, 537, 400);
    PushFinger(SDL_FINGERUP, 12, 797, 400);
    StepWindow(2);
    EXPECT_NEAR(Camera().TargetZoom(), zoom - 0.6f * 0.48f, 1e-4);
    EXPECT_FLOAT_EQ(MapMgr::instance().GetMapCamera()->orthographicSize, Camera().TargetZoom());
    EXPECT_EQ(MapMgr::instance().GetCameraCenterLogic(), centre) << "a pinch is no drag";
    EXPECT_EQ(SelectionMgr::instance().CurrentClickLogic, selected) << "nor a click";
    EXPECT_THAT(OtherErrors(), testing::IsEmpty());
}

// Dragged past each corner of the map, the camera stops at the map's edges, and the frames are drawn.
TEST_F(MapWindowTest, DraggedPastTheCornersTheCameraStopsAtTheEdges) {
    const struct {
        XVector2 near;
        glm::ivec2 from, to;
        float x, z;
    } corners[] = {
        {{2, 2}, {200, 160}, {1100, 650}, 3, -1.5f},
        {{997, 2}, {1100, 160}, {200, 650}, 1998, -1.5f},
        {{2, 997}, {200, 650}, {1100, 160}, 3, -499},
        {{997, 997}, {1100, 650}, {200, 160}, 1998, -499},
    };
    for (const auto& corner : corners) {
        SCOPED_TRACE(testing::Message() << "near " << corner.near.x << ", " << corner.near.y);
        MapMgr::instance().GotoPos(corner.near.x, corner.near.y);
        StepWindow(2);
        Drag(corner.from, corner.to);
        Drag(corner.from, corner.to);
        StepWindow(2);
        EXPECT_FLOAT_EQ(Camera().TargetPosition().x, corner.x);
        EXPECT_FLOAT_EQ(Camera().TargetPosition().z, corner.z);
        const Engine::Vector3 at = MapMgr::instance().GetMapCamera()->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, corner.x);
        EXPECT_FLOAT_EQ(at.z, corner.z);
    }
    EXPECT_THAT(OtherErrors(), testing::IsEmpty());
}

/// The map in a real window on a display of its own, which the X server's pointer drives as a player's
/// mouse would; skipped where the machine has no virtual X server or no tool to move its pointer.
class MapXWindowTest : public MapWindowTest {
protected:
    static constexpr const char* kXvfb = "/usr/bin/Xvfb";
    static constexpr const char* kXdotool = "/usr/bin/xdotool";

    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        // The system's X and OpenGL libraries are not built for the checkers; the offscreen window tests
        // above take the same road through the engine.
        GTEST_SKIP() << "The X client libraries are not built for the sanitizers.";
#endif
        if (!std::filesystem::exists(kXvfb) || !std::filesystem::exists(kXdotool))
            GTEST_SKIP() << "No Xvfb or xdotool on this machine";
        // The server names its display once it is ready.
        m_server = std::make_unique<Testing::RunningProgram>(
            kXvfb,
            std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1600x900x24", "-nolisten", "tcp"});
        m_display = ":" + m_server->ReadLine();
        SetEnvironment("DISPLAY", m_display);
        SetEnvironment("SDL_VIDEODRIVER", "x11");
        OpenWindow(false);
        if (!m_window)
            return;
        ASSERT_FALSE(m_window->IsOffscreen());
        m_windowId =
            Xdotool({"search", "--sync", "--onlyvisible", "--name", std::string("^") + kTitle + "$"});
        ASSERT_FALSE(m_windowId.empty());
    }
    void TearDown() override {
        m_window.reset();
        for (const auto& [name, value] : m_environment) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        m_server.reset();
    }

    /// Until the test ends.
    void SetEnvironment(const std::string& name, const std::string& value) {
        const char* before = std::getenv(name.c_str());
        m_environment.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

    /// Runs xdotool on the display and answers its first line of output.
    std::string Xdotool(const std::vector<std::string>& arguments) const {
        const Testing::ProgramResult result =
            Testing::RunProgram(kXdotool, arguments, {"DISPLAY=" + m_display});
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        return result.output.substr(0, result.output.find('\n'));
    }
    /// The pointer's moves, presses and releases, then frames until the window has had the time to hear
    /// them.
    void Pointer(const std::vector<std::string>& actions) {
        std::vector<std::string> arguments;
        for (const std::string& action : actions) {
            arguments.push_back(action);
            if (action == "mousemove" || action == "click")
                arguments.insert(arguments.end(), {"--window", m_windowId});
        }
        Xdotool(arguments);
        for (int frame = 0; frame < 3; ++frame) {
            std::this_thread::sleep_for(10ms);
            StepWindow();
        }
    }
    void MoveTo(int x, int y) { Pointer({"mousemove", std::to_string(x), std::to_string(y)}); }

    std::unique_ptr<Testing::RunningProgram> m_server;
    std::string m_display;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_environment;
    std::string m_windowId;
};

// The mouse drags the map down, clicks a cell and turns its wheel up, as a player would; the map module
// hears every step.
TEST_F(MapXWindowTest, TheMouseOfTheXServerDragsClicksAndZooms) {
    Heard();
    const XVector2 start = MapMgr::instance().GetCameraCenterLogic();
    MoveTo(667, 75);
    Pointer({"mousedown", "1"});
    for (int y = 150; y <= 675; y += 75)
        MoveTo(667, y);
    Pointer({"mouseup", "1"});
    const XVector2 centre = MapMgr::instance().GetCameraCenterLogic();
    EXPECT_EQ(centre.x, start.x);
    EXPECT_LT(centre.y, start.y - 10);
    std::vector<int32_t> heard = Heard();
    EXPECT_EQ(std::ranges::count(heard, 9011), 1);
    EXPECT_GE(std::ranges::count(heard, 9001), 5);
    Clock().Advance(600ms);
    StepWindow();
    EXPECT_THAT(Heard(), testing::ElementsAre(9005));

    MoveTo(967, 375);
    Pointer({"click", "1"});
    const XVector2 selected = SelectionMgr::instance().CurrentClickLogic;
    EXPECT_GT(selected.x, centre.x);
    EXPECT_THAT(Heard(), testing::ElementsAre(9011, 9007));
    EXPECT_TRUE(IsShown(kMapWindow, "Offer"));

    // Two notches up spread the wheel's two fingers by 40 pixels.
    const float zoom = Camera().TargetZoom();
    Pointer({"click", "4", "click", "4"});
    StepWindow(3);
    EXPECT_NEAR(Camera().TargetZoom(), zoom - 0.4f * 0.48f, 1e-4);
    EXPECT_EQ(MapMgr::instance().GetCameraCenterLogic(), centre);
    EXPECT_THAT(OtherErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Zorlo
