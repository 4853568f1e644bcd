// The packed sample's hot-update layer, in the real interpreter, logs the client in to zorlo-sample-server
// over real sockets: the start-up runs through its states, the login scene opens its window, and a tap on
// the Start button, through the engine's pointer input, brings the game to its last start-up state. A newer
// release of the layer, packed by zorlo-pack and offered by the server's resource folder, is downloaded and
// run after the reload that it causes; reloads start the layer afresh, also in the middle of a scene switch.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/base/Files.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/SceneSearch.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/DesktopActivity.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"
#include "ui/ColdWindow.h"

namespace Zorlo {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

using Testing::IsLoginWindowShown;
using Testing::IsWindowShown;
using Testing::kBusyWindow;
using Testing::kDownloadBusyWindow;
using Testing::kLoadingWindow;
using Testing::kLoginWindow;
using Testing::kUpdateWindow;
using Testing::kWarningWindow;

// The Start button lies 60 + 80 units below the centre of the 1334 x 750 reference screen, at scale 1.
constexpr Engine::Vector2 kStartButton{667, 375 - 140};
// The update window's Accept button lies 120 units right of the centre and 110 below it.
constexpr Engine::Vector2 kAcceptButton{667 + 120, 375 - 110};

class HotfixLoginTest : public Testing::ServedClientTest {
protected:
    /// Frames, and the states that they passed through, until `done`; a real millisecond between two frames
    /// lets the sockets' threads work.
    bool StepFramesUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 5000 && !done(); ++frame) {
            std::this_thread::sleep_for(1ms);
            StepFrames();
            NoteState();
        }
        return done();
    }

    void NoteState() {
        const XEState state = XInterface::GameEngine().CurrentState();
        if (m_states.empty() || m_states.back() != EnumName(state))
            m_states.push_back(EnumName(state));
    }

    /// Of an overlay that shows: the degrees that its spinner stands turned counterclockwise.
    static float SpinnerAngle(int32_t overlay) {
        const Handle<Engine::Transform> spinner = XUtils::FindChild(
            ColdWindow::FindWindow(overlay)->GetWindowSceneObject()->GetTransform(), "Spinner");
        return Engine::ToEulerDegrees(spinner->LocalRotation()).z;
    }

    /// A value of the hot-update layer, read through a function that the test adds to it.
    static std::any LuaValue(const std::string& expression) {
        return ServedClientTest::LuaValue("ZHotfix.Portal", expression);
    }

    /// Marks the layer's present state, which a reload replaces.
    static void MarkTheLayer() {
        auto& impl = dynamic_cast<HotfixImpl_Interpreter&>(*XInterface::HotfixMgr().impl());
        impl.Domain()->RunChunk("ZHotfix.Portal.marked = true", "=mark");
    }
    /// A reload has loaded the layer anew and entered the game once.
    static bool IsTheLayerNew() {
        const std::any entries = LuaValue("ZHotfix.Portal.entries");
        return !LuaValue("ZHotfix.Portal.marked").has_value() && entries.has_value() &&
               std::any_cast<int32_t>(entries) == 1;
    }

    std::vector<std::string> m_states;
};

TEST_F(HotfixLoginTest, TheStartButtonLogsInThroughEveryStartupState) {
    GameEngineComponent::Boot();
    NoteState();
    // The login, once the window shows, goes from the one state to the next.
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());
    NoteState();

    EXPECT_THAT(m_states, testing::ElementsAre("None", "InitAssets", "LoadZorloPBData", "LoadZorloLanguage",
                                               "LoadHotfixDll", "LoadJsonScript", "LoadZHotfixData",
                                               "PrepareLogin", "LoginSuccAndGameRunning"));
    EXPECT_TRUE(XInterface::isLogin());
    EXPECT_THAT(m_server.Errors(), HasSubstr("actor 1 entered the game"));
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// The layer logs in to the phone's SDK first, and to the game's servers once the SDK has authenticated the
// account; the SDK's session token reaches the layer but no log.
TEST_F(HotfixLoginTest, TheLoginGoesThroughTheSdkAndItsTokenIsNeverLogged) {
    GameEngineComponent::Boot();
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());
    const auto activity = std::dynamic_pointer_cast<DesktopActivity>(Activity::Current());
    ASSERT_NE(activity, nullptr);
    std::vector<std::string> asked;
    for (const DesktopActivity::MethodCall& call : activity->Calls())
        asked.push_back(call.method);
    EXPECT_THAT(asked, testing::IsSupersetOf({"initSDK", "login"}));
    EXPECT_EQ(std::any_cast<std::string>(LuaValue("ZHotfix.LoginMgr.sdkUserId")), "10001");
    const std::optional<SDKLoginResult>& result = ColdDKMgr::instance().LoginResult();
    ASSERT_TRUE(result && result->token && result->token->size() >= 16);

    XLog::SaveDebugFile(false);
    const std::string debugFile = m_persistent.Read("_debug.txt");
    EXPECT_THAT(debugFile, HasSubstr("sdk callback->OnAuthSuc:"));
    EXPECT_THAT(debugFile, testing::Not(HasSubstr(*result->token)));
    for (const std::string& line : m_log.TakeOthers())
        EXPECT_THAT(line, testing::Not(HasSubstr(*result->token)));
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

TEST_F(HotfixLoginTest, AReloginKeepsTheLayersState) {
    GameEngineComponent::Boot();
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());
    // The logout's teardown destroys the map's window, and the login scene opens a new login window.
    const WindowPtr first = ColdWindow::FindWindow(Testing::kMapWindow);
    XInterface::LogoutGame(LogoutReason::TestQuickRelogin);
    ASSERT_TRUE(StepFramesUntil([&] { return first->IsDestroyed(); }));
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());

    // Both logins counted in the one interpreter, the second entry a quick one.
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.LoginMgr.logins")), 2);
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.Portal.entries")), 2);
    EXPECT_TRUE(std::any_cast<bool>(LuaValue("ZHotfix.Portal.isQuickLogin")));
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// The busy overlay's per-frame hook fails once while it shows; the failure is logged with its place in the
// layer, and the overlay and then the login go on. The overlay is shown outright: a login on this machine may
// connect before the overlay's first frame.
TEST_F(HotfixLoginTest, AFailingHookIsLoggedAndTheGameGoesOn) {
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    auto& impl = dynamic_cast<HotfixImpl_Interpreter&>(*XInterface::HotfixMgr().impl());
    impl.Domain()->RunChunk(R"lua(
        local update, jammed = ZHotfix.WndCushion.OnUpdate, false
        function ZHotfix.WndCushion:OnUpdate()
            if not jammed then jammed = true; error("the spinner jams") end
            update(self)
        end
    )lua",
                            "=jam");
    ColdWindow::ShowCushion();
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kBusyWindow); }));
    StepFrames(2);
    EXPECT_THAT(m_log.TakeErrors(), testing::ElementsAre(HasSubstr("jam:4: the spinner jams")));
    const float jammedAt = SpinnerAngle(kBusyWindow);
    StepFrames();
    EXPECT_NE(SpinnerAngle(kBusyWindow), jammedAt) << "the spinner turns on";
    ColdWindow::CloseCushion();
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
    EXPECT_TRUE(XInterface::isLogin());
}

// The busy overlay and the one of a download spin their spinners clockwise at 270 degrees a second: 27 in
// the six frames of a tenth of a second.
TEST_F(HotfixLoginTest, BothOverlaysSpinWhileTheyShow) {
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    ColdWindow::ShowCushion();
    ColdWindow::ShowDownloadCushion();
    ASSERT_TRUE(
        StepFramesUntil([] { return IsWindowShown(kBusyWindow) && IsWindowShown(kDownloadBusyWindow); }));
    for (const int32_t overlay : {kBusyWindow, kDownloadBusyWindow}) {
        const float before = SpinnerAngle(overlay);
        StepFrames(6);
        EXPECT_NEAR(std::fmod(before - SpinnerAngle(overlay) + 360.0f, 360.0f), 27, 0.01) << overlay;
    }
    ColdWindow::CloseCushion();
    ColdWindow::CloseDownloadCushion();
    StepFrames();
    EXPECT_FALSE(IsWindowShown(kBusyWindow));
    EXPECT_FALSE(IsWindowShown(kDownloadBusyWindow));
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// The fixed layer's message box is the layer's warning window: its text, the buttons of its kind, and the
// answer of the one that is tapped.
TEST_F(HotfixLoginTest, AWarningShowsItsButtonsAndAnswersWithTheOneTapped) {
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    std::vector<WarningResult> answers;
    ColdWindow::ShowWarning("Leave the camp?", WarningType::CancelAndSure,
                            [&](WarningResult result) { answers.push_back(result); });
    StepFrames();
    ASSERT_TRUE(IsWindowShown(kWarningWindow));
    const Engine::Transform& panel =
        ColdWindow::FindWindow(kWarningWindow)->GetWindowSceneObject()->GetTransform();
    EXPECT_EQ(XUtils::FindChild(panel, "Content")->Owner().GetComponent<Engine::Text>()->text,
              "Leave the camp?");
    EXPECT_TRUE(XUtils::FindChild(panel, "Cancel")->Owner().IsActiveSelf());
    EXPECT_FALSE(XUtils::FindChild(panel, "No")->Owner().IsActiveSelf());
    EXPECT_EQ(XUtils::FindChild(panel, "OkLabel")->Owner().GetComponent<Engine::Text>()->text, "OK");

    // Two buttons 220 units apart about the row's centre, 120 units below the screen's: OK is the right one.
    Testing::TapAt({667 + 110, 375 - 120});
    EXPECT_THAT(answers, testing::ElementsAre(WarningResult::Yes));
    EXPECT_FALSE(ColdWindow::FindWindow(kWarningWindow));
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// A warning that comes while another shows waits for the player's answer to that one, so that both callers
// hear the button that was tapped on their own message.
TEST_F(HotfixLoginTest, ASecondWarningWaitsForTheAnswerToTheFirst) {
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    std::vector<std::string> answers;
    const auto answer = [&answers](std::string caller) {
        return
            [&answers, caller](WarningResult result) { answers.push_back(caller + " " + EnumName(result)); };
    };
    ColdWindow::ShowWarning("Leave the camp?", WarningType::CancelAndSure, answer("first"));
    ColdWindow::ShowWarning("The link broke.", WarningType::OnlySure, answer("second"));
    StepFrames();
    const Engine::Transform& panel =
        ColdWindow::FindWindow(kWarningWindow)->GetWindowSceneObject()->GetTransform();
    const auto content = [&] {
        return XUtils::FindChild(panel, "Content")->Owner().GetComponent<Engine::Text>()->text;
    };
    EXPECT_EQ(content(), "Leave the camp?");

    Testing::TapAt({667 - 110, 375 - 120});  // Cancel, the left one of two.
    EXPECT_THAT(answers, testing::ElementsAre("first Cancel"));
    ASSERT_TRUE(IsWindowShown(kWarningWindow));
    EXPECT_EQ(content(), "The link broke.");
    EXPECT_FALSE(XUtils::FindChild(panel, "Cancel")->Owner().IsActiveSelf());

    Testing::TapAt({667, 375 - 120});  // OK, alone.
    EXPECT_THAT(answers, testing::ElementsAre("first Cancel", "second Yes"));
    EXPECT_FALSE(ColdWindow::FindWindow(kWarningWindow));
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// Nothing listens on the login server's port: each connect is refused, the session gives up after its tries,
// the warning says so, and the Start button is back for another try.
TEST_F(HotfixLoginTest, AnUnreachableServerIsToldAndTheButtonComesBack) {
    GameConst::Current().LOGIN_SERVER_PORT = 9;  // The discard service's port, which nothing serves here.
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    Testing::TapAt(kStartButton);
    // The first try once the clock reads ten seconds, then three more ten seconds apart.
    for (int attempt = 0; attempt < 5 && !IsWindowShown(kWarningWindow); ++attempt) {
        Clock().Advance(10s);
        StepFramesUntil([] { return IsWindowShown(kWarningWindow); });
    }
    ASSERT_TRUE(IsWindowShown(kWarningWindow));
    const Engine::Transform& panel =
        ColdWindow::FindWindow(kWarningWindow)->GetWindowSceneObject()->GetTransform();
    EXPECT_EQ(XUtils::FindChild(panel, "Content")->Owner().GetComponent<Engine::Text>()->text,
              "The server cannot be reached.");
    const Engine::Transform& login =
        ColdWindow::FindWindow(kLoginWindow)->GetWindowSceneObject()->GetTransform();
    EXPECT_TRUE(XUtils::FindChild(login, "Start")->Owner().IsActiveSelf());
    EXPECT_FALSE(IsWindowShown(kBusyWindow));

    Testing::TapAt({667, 375 - 120});  // OK, alone in the middle of its row.
    EXPECT_FALSE(ColdWindow::FindWindow(kWarningWindow));
    EXPECT_EQ(XInterface::GameEngine().CurrentState(), XEState::PrepareLogin);
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// The server offers a newer release whose hot-update layer differs in one line. The update window asks, and
// once accepted shows the download's progress; the download replaces the layer's code, the game reloads,
// and the downloaded copy, which matches the manifest that the update installed, is what runs.
TEST_F(HotfixLoginTest, AnUpdateOfTheLayerShowsItsProgressReloadsAndRunsTheNewCode) {
    ASSERT_NO_FATAL_FAILURE(BootOfferingANewerLayer());

    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kUpdateWindow); }));
    EXPECT_FALSE(LuaValue("ZHotfix.Portal.release").has_value());
    const Engine::Transform& panel =
        ColdWindow::FindWindow(kUpdateWindow)->GetWindowSceneObject()->GetTransform();
    const auto message = [&] {
        return XUtils::FindChild(panel, "Message")->Owner().GetComponent<Engine::Text>()->text;
    };
    // Only the layer's code differs from the installation: the size is that of the new zhotfix.bytes.
    const auto newCode = static_cast<int64_t>(std::filesystem::file_size(m_release / "out/zhotfix.bytes"));
    const std::string size = std::to_string((newCode + 1023) / 1024) + " KB";
    EXPECT_EQ(message(), "A new version is ready: " + size + " to download.");
    EXPECT_FALSE(XUtils::FindChild(panel, "Bar")->Owner().IsActiveSelf());

    MarkTheLayer();
    m_states.clear();
    Testing::TapAt(kAcceptButton);
    ASSERT_TRUE(IsWindowShown(kUpdateWindow));
    EXPECT_TRUE(XUtils::FindChild(panel, "Bar")->Owner().IsActiveSelf());
    EXPECT_FALSE(XUtils::FindChild(panel, "Buttons")->Owner().IsActiveSelf());
    Testing::Trace progress{message()};
    ASSERT_TRUE(StepFramesUntil([&] {
        if (!IsWindowShown(kUpdateWindow))
            return true;
        if (message() != progress.back())
            progress.push_back(message());
        return false;
    }));
    EXPECT_EQ(progress.front(), "Downloaded 0 KB of " + size);
    EXPECT_THAT(progress, testing::Each(testing::EndsWith(" of " + size)));

    // The start-up loads the layer again, and the login scene opens a new window.
    ASSERT_TRUE(StepFramesUntil(
        [&] { return std::ranges::count(m_states, "LoadHotfixDll") == 1 && IsLoginWindowShown(); }));
    ASSERT_TRUE(IsTheLayerNew());
    const std::any release = LuaValue("ZHotfix.Portal.release");
    ASSERT_TRUE(release.has_value()) << "the installed layer runs";
    EXPECT_EQ(std::any_cast<std::string>(release), "newer");
    const std::string downloaded = m_persistent / "zhotfix.bytes";
    ASSERT_TRUE(Files::Exists(downloaded));
    EXPECT_EQ(Files::Read(downloaded), Files::Read(m_release / "out/zhotfix.bytes"));
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// Three reloads: one from the running game, one while the login scene is being switched to, one from the
// login window. Each starts the layer afresh, and the game goes on to a login after the last.
TEST_F(HotfixLoginTest, ThreeReloadsOneInMidSwitchEachStartTheLayerAfresh) {
    GameEngineComponent::Boot();
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());

    MarkTheLayer();
    XInterface::LogoutGame(LogoutReason::ReloadGame);
    // The scene switch of the new start runs while its loading window shows.
    ASSERT_TRUE(
        StepFramesUntil([] { return IsWindowShown(kLoadingWindow) && !IsWindowShown(kLoginWindow); }));
    ASSERT_TRUE(IsTheLayerNew());

    MarkTheLayer();
    XInterface::LogoutGame(LogoutReason::ReloadGame);
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    ASSERT_TRUE(IsTheLayerNew());

    MarkTheLayer();
    XInterface::LogoutGame(LogoutReason::ReloadGame);
    ASSERT_TRUE(StepFramesUntil([] { return !IsWindowShown(kLoginWindow); }));
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());
    EXPECT_TRUE(IsTheLayerNew());
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.LoginMgr.logins")), 1);
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Zorlo
