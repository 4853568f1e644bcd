// The packed sample's world map, as `zorlo --map` opens it without a login: the map is built over the
// player's city, whose sight lifts the shadow around it, a tap on a cell through the engine's pointer input
// selects it and offers to send the army, the army marches in server seconds, fights the campaign when the
// clock reaches its arrival, and once the player leaves the result the map is built again with the army
// walking home, until nothing is left of it. Going from the map to a battle and back, again and again, leaves
// nothing behind.
#include <gmock/gmock.h>

#include <any>
#include <chrono>
#include <functional>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "engine/base/Object.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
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
#include "support/ClientFixture.h"
#include "support/SampleWindows.h"
#include "ui/ColdWindow.h"
#include "worldmap/MapCommand.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapUtil.h"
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

class HotfixMapTest : public Testing::ClientTest {
protected:
    HotfixMapTest() {
        Engine::Screen().width = 1334;
        Engine::Screen().height = 750;
        Subsystems::Installed().network = std::make_unique<ClientNetwork>();
        Subsystems::Installed().presentation = std::make_unique<ClientPresentation>();
        Subsystems::Installed().worldMap = std::make_unique<ClientWorldMap>();
        ClientHotfix::Install();
        MapCommand::Current().startsOnMap = true;
        ColdEvent::RegisterEvent(ColdEventId::MapSceneLoadFinish, m_onBuilt);
    }

    ~HotfixMapTest() override {
        ColdEvent::UnregisterEvent(ColdEventId::MapSceneLoadFinish, m_onBuilt);
        XInterface::HotfixMgr().ClearOnlyFromEngine();
    }

    static bool StepFramesUntil(const std::function<bool()>& done, int frames = 20000) {
        for (int frame = 0; frame < frames && !done(); ++frame)
            StepFrames();
        return done();
    }

    /// The map has been built `times` times, and its window shows without the loading window over it.
    bool IsMapShown(int times) const {
        return m_built == times && IsShown(kMapWindow, "Battle") && !IsWindowShown(Testing::kLoadingWindow);
    }

    /// A value of the hot-update layer, read through a function that the test adds to it.
    static std::any LuaValue(const std::string& expression) {
        auto& impl = dynamic_cast<HotfixImpl_Interpreter&>(*XInterface::HotfixMgr().impl());
        impl.Domain()->RunChunk("function ZHotfix.HotMapMgr.Probe() return " + expression + " end", "=probe");
        return impl.Invoke("ZHotfix.HotMapMgr", "Probe", {}, {});
    }

    /// Beside the tile views' art, the sample has none for the effect of a tap on the screen, and the battle
    /// logs a big skill that the auto switch casts for a hero who has fallen since; these are the other
    /// errors.
    Testing::Trace OtherErrors() {
        Testing::Trace errors = m_log.TakeErrors();
        std::erase_if(errors, [](const std::string& error) {
            return error.find("PT_BATTLE_PLAYER_USE_SKILL") != std::string::npos ||
                   error.ends_with("error path FX_PingMuDianJi");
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

}  // namespace
}  // namespace Zorlo
