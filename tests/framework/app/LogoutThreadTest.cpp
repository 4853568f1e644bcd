/*
 * Logs the client out for various reasons, from the main thread and from workers, and checks what
 * is torn down, what is kept and how the startup runs again. A logout is only a request: later
 * frames carry out the teardown and the restart, so the tests step frames before they look. Each
 * test starts logged in, and the reason decides how much is loaded afresh. The step trace is
 * emptied when it is taken, so each check sees only what came after the last one.
 */
#include <algorithm>
#include <thread>

#include "config/PBData.h"
#include "config/proto/Language.pb.h"
#include "engine/Loop.h"
#include "engine/scene/Scene.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/modules/XModule.h"
#include "net/XProto.h"
#include "support/ClientFixture.h"

namespace Zorlo {
namespace {

namespace PBData = Config::PBData;
using enum LogoutReason;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Row of a text that reads "天" in the Chinese table, which shows what language is loaded.
constexpr int32_t kDaysText = 30607;

/// Records the reason of each teardown.
struct Witness final : XModule {
    // Reads the reason during the teardown itself, so it records the one that won when several
    // logouts were asked for.
    void OnLogout() override { reasons.push_back(XInterface::logoutReason()); }
    bool KillInstance() override { return false; }
    std::vector<LogoutReason> reasons;
};

// The join makes the call finish before this returns, so two calls in a row keep their order even
// when both come from workers.
void LogoutFromWorker(LogoutReason reason) { std::thread(XInterface::LogoutGame, reason).join(); }

// Never ends by itself. It counts only after a wait, so a task stopped before its next frame
// leaves the count alone; the counter must outlive the task.
Task CountFrames(int& frames) {
    while (true) {
        co_yield Wait::NextFrame();
        ++frames;
    }
}

class LogoutTest : public Testing::ClientTest {
protected:
    LogoutTest() { BootAndLogIn(); }

    Witness m_witness;
};

TEST_F(LogoutTest, AReloginKeepsWhatIsLoadedAndSpendsAFramePerState) {
    const auto tables = PBData::Database();
    XInterface::GameEngine().UpdateServerTime(5000);
    GameConst::Current().EnterMainUI = true;
    XInterface::LogoutGame(TryReconnect);
    EXPECT_FALSE(XInterface::isLogin());

    // The teardown, the restart, the request taken over, and seven states.
    EXPECT_EQ(StepUntil(XEState::PrepareLogin), 10);
    // The match is exact: a relogin neither drops nor loads the hot-update layer, and it enters
    // the game with true where a cold start passes false.
    EXPECT_THAT(TakeSteps(), ElementsAre("analytics logout", "kill tweens", "clear windows", "close sessions",
                                         "init windows", "ZHotfix.Portal.EnterGame(true)", "start updater"));
    // The same pointer as before, so the tables were not read again.
    EXPECT_EQ(PBData::Database(), tables);
    // The teardown saved the server time that was set above.
    EXPECT_EQ(PlayerPrefUtils::GetString("offLineTime", ""), "5000");
    EXPECT_TRUE(GameConst::Current().EnterMainUI);
}

TEST_F(LogoutTest, TasksListenersAndLooseObjectsEnd) {
    // Shared by the task and the listener, so a zero at the end shows that neither outlived the
    // logout.
    int calls = 0;
    XInterface::StartTask(CountFrames(calls));
    ColdEvent::RegisterEvent(ColdEventId::GameSetupFinish, [&](const EventPtr&) { ++calls; });
    for (const char* name : {"loose", "my__capture_root", "push service"})
        Engine::SceneObject::Create(name);
    XObject::DontDestroyOnLoad(Engine::SceneObject::Create("kept"));
    XInterface::LogoutGame(BeKickOut);
    LogIn();

    Testing::Trace roots;
    for (const Handle<Engine::SceneObject> root : Engine::Scene::Roots())
        roots.push_back(root->Name());
    // "loose" is gone. The next two survive by their names alone, and "kept" because it was
    // marked.
    EXPECT_THAT(roots, ElementsAre("GameEngine", "my__capture_root", "push service", "kept"));
    EXPECT_EQ(calls, 0);
}

TEST_F(LogoutTest, ChangingTheLanguageSwapsOnlyTheTexts) {
    const auto tables = PBData::Database();
    PlayerPrefUtils::SetString("languageName", "cn_database");
    XInterface::LogoutGame(ChangeLanguage);
    LogIn();
    EXPECT_EQ(PBData::UITextDic()[kDaysText]->text(), "天");
    EXPECT_EQ(PBData::Database(), tables);

    // The texts are gone by the time that a higher reason takes over.
    XInterface::LogoutGame(ChangeLanguage);
    StepFrames();
    // This comes after a frame in which the first logout has dropped the texts. The new reason
    // must therefore load them again, or the language store would stay empty.
    XInterface::LogoutGame(TouchExit);
    LogIn();
    EXPECT_TRUE(PBData::LngDatabase());
}

TEST_F(LogoutTest, ThreeReloadsEachLoadEverythingAndHeldRowsStayReadable) {
    for (int reload = 0; reload < 3; ++reload) {
        const auto row = PBData::UITextDic()[kDaysText];
        const std::string text = row->text();
        // A weak pointer, so that the test itself does not keep the old tables alive and the check
        // for expiry below means something.
        const std::weak_ptr tables = PBData::Database();

        XInterface::LogoutGame(ReloadGame);
        StepFrames();
        // After the teardown a lookup throws instead of returning an empty parser.
        EXPECT_THROW(XProto::GetParser(3), std::out_of_range);
        LogIn();

        EXPECT_THAT(TakeSteps(),
                    testing::IsSupersetOf({"drop hotfix", "load hotfix", "ZHotfix.HotScript.Init()"}));
        EXPECT_TRUE(XProto::GetParser(3));
        EXPECT_TRUE(tables.expired());
        EXPECT_TRUE(PBData::Database());
        // The old row is still held, so a new one cannot have taken its address, and a different
        // pointer proves a reload.
        EXPECT_NE(PBData::UITextDic()[kDaysText], row);
        EXPECT_EQ(row->text(), text);
        // Reads 1 on each pass, so the count does not grow with the number of reloads.
        EXPECT_EQ(XInterface::loginHistory(), 1);
    }
}

TEST_F(LogoutTest, TwoInOneFrameGiveOneTeardownAndOneRestartWithTheHigherReason) {
    const auto main = &XInterface::LogoutGame;
    const auto worker = &LogoutFromWorker;
    for (const auto& [first, second] :
         {std::pair{main, main}, {main, worker}, {worker, main}, {worker, worker}}) {
        // Four pairs of callers times two orders make eight runs, and BeKickOut must win whether
        // it comes first or second.
        for (const auto& reasons : {std::pair{TryReconnect, BeKickOut}, {BeKickOut, TryReconnect}}) {
            // From a hand-off, so that the worker's own hand-off comes too late for this frame.
            XInterface::CallActionAtMainThread([reasons, first = first, second = second] {
                first(reasons.first);
                second(reasons.second);
            });
            StepFrames(30);

            // The exchange empties the list for the next run. A single entry means that the two
            // requests shared one teardown.
            EXPECT_THAT(std::exchange(m_witness.reasons, {}), ElementsAre(BeKickOut));
            EXPECT_THAT(TakeSteps(), Contains("init windows").Times(1));
            ASSERT_EQ(XInterface::GameEngine().CurrentState(), XEState::PrepareLogin);
            // Back to the logged-in state from which the next run logs out.
            XInterface::SetIsLogin(true);
        }
    }
}

// A logout before the hot-update layer has loaded finds nothing of it to drop, and says so.
void ExpectOnlyEarlyHotfixClears(Testing::LogCapture& log) {
    // Each also accepts an empty list, so a run without errors passes, while an error of another
    // kind fails.
    EXPECT_THAT(log.TakeErrors(),
                testing::Each(testing::HasSubstr("HotfixMgr try to ClearOnlyFromEngine but impl is null!")));
}

TEST_F(LogoutTest, WorkersMayAskWhileFramesRun) {
    std::vector<std::jthread> workers;
    std::atomic<int> finished = 0;
    for (const LogoutReason reason : {ReconnTermination, ChangeLanguage, ReloadGame}) {
        workers.emplace_back([reason, &finished] {
            for (int request = 0; request < 200; ++request) {
                XInterface::LogoutGame(reason);
                std::this_thread::yield();
            }
            ++finished;
        });
    }
    // Frames go on while 3 × 200 requests arrive, so they hit the teardown and the startup at
    // arbitrary points.
    while (finished < 3)
        StepFrames();
    // Time for the restart after the last request to reach the login.
    StepFrames(30);
    EXPECT_EQ(XInterface::GameEngine().CurrentState(), XEState::PrepareLogin);
    EXPECT_TRUE(PBData::Database() && PBData::LngDatabase());
    ExpectOnlyEarlyHotfixClears(m_log);
}

TEST_F(LogoutTest, OneInAnyFrameOfTheStartupStartsItOver) {
    // Moves the second logout one frame later on each pass, from 2 to 19, so that it lands in one
    // stage of the startup after another.
    for (int frames = 2; frames < 20; ++frames) {
        XInterface::LogoutGame(ReloadGame);
        StepFrames(frames);
        XInterface::LogoutGame(ReloadGame);
        StepFrames();
        // Drops what the interrupted startup recorded; the steps checked below can only come from
        // the one that replaced it.
        TakeSteps();
        StepUntil(XEState::PrepareLogin);
        EXPECT_THAT(TakeSteps(), testing::IsSupersetOf({"init windows", "load hotfix"})) << frames;
        EXPECT_TRUE(PBData::Database() && PBData::LngDatabase()) << frames;
    }
    ExpectOnlyEarlyHotfixClears(m_log);
}

TEST_F(LogoutTest, AQuitTearsNothingDownAndIsTheLastWord) {
    // The quit comes first, so the logout asked for after it must have no effect: no teardown, no
    // restart and no entry in the login history.
    Engine::Loop::Quit();
    XInterface::LogoutGame(ReloadGame);
    StepFrames(5);
    EXPECT_THAT(TakeSteps(), ElementsAre("ZHotfix.HotFrameMgr.OnApplicationQuit()", "leave voice chat"));
    EXPECT_THAT(m_witness.reasons, IsEmpty());
    EXPECT_EQ(XInterface::loginHistory(), 0);
}

}  // namespace
}  // namespace Zorlo
