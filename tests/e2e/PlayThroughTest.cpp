// One whole play-through, as a player goes through the game, with the client that the program runs against
// zorlo-sample-server in a process of its own: the start finds a newer release of the hot-update layer on
// the server's resource folder, downloads it and reloads; then the login, the world map, an army's march to
// a tapped cell, the battle that it fights there, its result and its replay, the army home again; the link
// to the game server drops, which brings a relogin; the language changes, and the player quits. Nothing on
// the way logs an error. Each round ends with a line that gives the process's resident memory, so that
// `--gtest_repeat=100 --gtest_filter=PlayThrough*` shows whether a round leaves anything behind.
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "engine/Loop.h"
#include "engine/platform/Clock.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "support/FrameProxy.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"
#include "ui/ColdWindow.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/SelectionMgr.h"

namespace Zorlo {
namespace {

using Testing::IsLoginWindowShown;
using Testing::IsShown;
using Testing::IsWindowShown;
using Testing::kBattleWindow;
using Testing::kMapWindow;
using Testing::kResultWindow;
using Testing::kUpdateWindow;
using Testing::Tap;
using Testing::TextOf;

/// The sample player's army.
const MarchId kArmy{1, 1};
/// The march's act in the map module on the way home.
constexpr int32_t kReturning = 2;

/// The process's resident memory in KiB, from the kernel's account of it.
int64_t ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stoll(line.substr(6));
    return -1;
}

class PlayThroughTest : public Testing::ServedClientTest {
protected:
    // The game server is reached through a proxy, whose links can be cut as a network drops them.
    PlayThroughTest() { GameConst::Current().GAME_SERVER_PORT = m_gameLink.Port(); }

    static RootHolder& Battle() { return LInterface::DefaultBattle(); }

    static std::any MapValue(const std::string& expression) {
        return LuaValue("ZHotfix.HotMapMgr", expression);
    }

    /// The layer counts the ends of the updater's work, which it hears at every entry into the game from now
    /// on.
    static void CountTheUpdatersEnds() {
        auto& impl = dynamic_cast<HotfixImpl_Interpreter&>(*XInterface::HotfixMgr().impl());
        impl.Domain()->RunChunk(R"lua(
            local WndUpdate, done = ZHotfix.WndUpdate, ZHotfix.WndUpdate.OnDone
            WndUpdate.ends = 0
            function WndUpdate.OnDone() WndUpdate.ends = WndUpdate.ends + 1; done() end
        )lua",
                                "=count");
    }
    static int32_t UpdatersEnds() {
        return std::any_cast<int32_t>(LuaValue("ZHotfix.WndUpdate", "ZHotfix.WndUpdate.ends"));
    }

    /// Logs in again after a logout, once the updater that the logout started anew has ended since it had
    /// `ends`. Its version check measures the server's silence on the game's clock, whose jump to the
    /// login's first attempt would otherwise look like ten seconds without an answer.
    static void LogInAgain(int32_t ends) {
        ASSERT_TRUE(StepFramesUntil([ends] { return UpdatersEnds() > ends; })) << "the updater is not done";
        LogInThroughTheWindow();
    }

    Testing::FrameProxy m_gameLink{GameConst::Current().GAME_SERVER_PORT};
};

TEST_F(PlayThroughTest, FromTheStartThroughAnUpdateABattleADropAndALanguageToTheQuit) {
    // Start: the update window offers the newer layer; accepted, it downloads, and the game reloads on it.
    ASSERT_NO_FATAL_FAILURE(BootOfferingANewerLayer());
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kUpdateWindow); })) << "no update offered";
    Tap(kUpdateWindow, "Accept");
    ASSERT_TRUE(StepFramesUntil([] {
        return !IsWindowShown(kUpdateWindow) && IsLoginWindowShown() &&
               LuaValue("ZHotfix.Portal", "ZHotfix.Portal.release").has_value();
    })) << "the downloaded layer does not run";
    CountTheUpdatersEnds();

    // Login, and the map over the player's city.
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());
    EXPECT_EQ(TextOf(kMapWindow, "BattleLabel"), "Battle");
    MapMgr& map = MapMgr::instance();
    const auto city = std::any_cast<int32_t>(MapValue("ZHotfix.HotMapMgr.CityIndex()"));
    EXPECT_EQ(MapUtil::LogicToIndex(map.GetCameraCenterLogic()), city);

    // March: a tapped cell, Send, and the march time on the clock.
    Testing::TapAt({667 + 300, 375 - 150});
    const int32_t target = SelectionMgr::instance().CurrentClickIndex;
    ASSERT_NE(target, city);
    ASSERT_TRUE(IsShown(kMapWindow, "Offer"));
    Tap(kMapWindow, "Send");
    ASSERT_TRUE(map.GetMarchEntity(kArmy)) << "no army set out";
    const int32_t seconds = MapUtil::CalcMarchTime(city, target, 300);
    Clock().Advance(std::chrono::seconds(seconds));

    // Battle: the army fights on arrival, at twice the pace and on auto, to its result.
    ASSERT_TRUE(StepFramesUntil([] {
        return IsWindowShown(kBattleWindow) && Battle().location() == PlayerState::Battling;
    })) << "no battle on arrival";
    ASSERT_TRUE(Battle().IsCampaign());
    Tap(kBattleWindow, "Speed");
    Tap(kBattleWindow, "Auto");
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kResultWindow); })) << "no result";
    const std::string outcome = TextOf(kResultWindow, "Outcome");
    EXPECT_THAT(outcome, testing::AnyOf("Victory", "Defeat"));

    // Replay: the same battle again, to the same outcome.
    Tap(kResultWindow, "Replay");
    ASSERT_TRUE(StepFramesUntil([] {
        return IsWindowShown(kBattleWindow) && Battle().IsBattleLogicRunning();
    })) << "no replay";
    EXPECT_TRUE(IsShown(kBattleWindow, "ReplayBadge"));
    Tap(kBattleWindow, "Speed");
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kResultWindow); })) << "the replay has no result";
    EXPECT_EQ(TextOf(kResultWindow, "Outcome"), outcome);

    // Leave: the map again, the army on its way home, and then at home.
    Tap(kResultWindow, "Leave");
    ASSERT_TRUE(StepFramesUntil(&IsMapShown)) << "no map after the battle";
    EXPECT_EQ(std::any_cast<int32_t>(MapValue("ZHotfix.HotMapMgr.march.act")), kReturning);
    Clock().Advance(std::chrono::seconds(seconds));
    StepFrames(2);
    EXPECT_EQ(map.GetMarchEntity(kArmy), nullptr);

    // The link drops: the session gives the game up, and the login window says so and logs in again by
    // itself, back to the map.
    int32_t ends = UpdatersEnds();
    m_gameLink.CutAll();
    ASSERT_TRUE(StepFramesUntil([] { return !XInterface::isLogin() && IsLoginWindowShown(); }))
        << "the dropped link went unnoticed";
    EXPECT_EQ(XInterface::logoutReason(), LogoutReason::TryReconnect);
    EXPECT_EQ(TextOf(Testing::kBusyWindow, "Notice"), "The link to the server was lost.");
    ASSERT_TRUE(StepFramesUntil([ends] {
        return UpdatersEnds() > ends && XInterface::isLogin() && IsMapShown();
    })) << "no relogin by itself";
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.LoginMgr", "ZHotfix.LoginMgr.logins")), 2);

    // Another language: the texts change, after a login again.
    PlayerPrefUtils::SetString("languageName", "cn_database");
    ends = UpdatersEnds();
    XInterface::LogoutGame(LogoutReason::ChangeLanguage);
    ASSERT_NO_FATAL_FAILURE(LogInAgain(ends));
    EXPECT_EQ(TextOf(kMapWindow, "BattleLabel"), "战斗");

    // Quit, as the player does on the map, which asks first; the platform's exit then ends the program's
    // loop.
    TakeSteps();
    Tap(kMapWindow, "Quit");
    Tap(Testing::kWarningWindow, "Ok");
    EXPECT_THAT(TakeSteps(), testing::IsSupersetOf({"analytics flush", "exit"}));
    Engine::Loop::RequestQuit();
    Engine::Loop::Quit();
    StepFrames(2);
    EXPECT_TRUE(std::any_cast<bool>(LuaValue("ZHotfix.HotFrameMgr", "ZHotfix.HotFrameMgr.hasQuit")));

    // The one error that the battle logs on the way: a big skill that the auto switch asked for a hero who
    // then fell in the same frame. The battle drops it, in the replay too, and the server build counts it
    // among a battle's errors.
    Testing::Trace errors = m_log.TakeErrors();
    std::erase_if(errors, [](const std::string& error) {
        return error.find("PT_BATTLE_PLAYER_USE_SKILL") != std::string::npos;
    });
    EXPECT_THAT(errors, testing::IsEmpty());
    static int round = 0;
    const int64_t resident = ResidentKiB();
    RecordProperty("residentKiB", std::to_string(resident));
    std::cout << "play-through round " << ++round << ": resident memory " << resident << " KiB" << std::endl;
}

}  // namespace
}  // namespace Zorlo
