// The packed sample's hot-update layer, in the real interpreter, logs the client in to zorlo-sample-server
// over real sockets: the start-up runs through its states, the login scene opens its window, and a tap on
// the Start button, through the engine's pointer input, brings the game to its last start-up state.
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/app/ClientNetwork.h"
#include "framework/app/ClientPresentation.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/utils/SceneSearch.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "support/ClientFixture.h"
#include "support/RunProgram.h"
#include "support/SampleWindows.h"
#include "ui/ColdWindow.h"

namespace Zorlo {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

using Testing::IsLoginWindowShown;
using Testing::IsWindowShown;
using Testing::kBusyWindow;
using Testing::kLoginWindow;
using Testing::kWarningWindow;

// The Start button lies 60 + 80 units below the centre of the 1334 x 750 reference screen, at scale 1.
constexpr Engine::Vector2 kStartButton{667, 375 - 140};

class HotfixLoginTest : public Testing::ClientTest {
protected:
    HotfixLoginTest() {
        const auto ports = nlohmann::json::parse(m_server.ReadLine());
        GameConst& settings = GameConst::Current();
        settings.LOGIN_SERVER_PORT = ports["login"];
        settings.GAME_SERVER_PORT = ports["game"];
        Engine::Screen().width = 1334;
        Engine::Screen().height = 750;
        Subsystems::Installed().network = std::make_unique<ClientNetwork>();
        Subsystems::Installed().presentation = std::make_unique<ClientPresentation>();
        HotfixMgr::SetImplFactory(
            []() -> std::unique_ptr<IHotfixImpl> { return std::make_unique<HotfixImpl_Interpreter>(); });
    }

    ~HotfixLoginTest() override { XInterface::HotfixMgr().ClearOnlyFromEngine(); }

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

    /// The pointer goes down on the point in one frame and up in the next.
    static void Tap(Engine::Vector2 point) {
        Engine::Input().touches = {{0, Engine::TouchPhase::Began, point}};
        StepFrames();
        Engine::Input().touches = {{0, Engine::TouchPhase::Ended, point}};
        StepFrames();
        Engine::Input().touches.clear();
    }

    /// A session makes its first attempt once the clock reads ten seconds since its last one.
    bool LogInThroughTheWindow() {
        if (!StepFramesUntil(&IsLoginWindowShown))
            return false;
        Tap(kStartButton);
        Clock().Advance(10s);
        return StepFramesUntil(
            [] { return XInterface::GameEngine().CurrentState() == XEState::LoginSuccAndGameRunning; });
    }

    static std::string LoginStatus() {
        const WindowPtr login = ColdWindow::FindWindow(kLoginWindow);
        const Handle<Engine::Transform> status =
            XUtils::FindChild(login->GetWindowSceneObject()->GetTransform(), "Status");
        return status ? status->Owner().GetComponent<Engine::Text>()->text : "";
    }

    /// The sample has no art for the effect that a tap on the screen shows, which each first tap after a
    /// start logs; these are the other errors.
    Testing::Trace ErrorsBesideTheTapEffect() {
        Testing::Trace errors = m_log.TakeErrors();
        std::erase_if(errors,
                      [](const std::string& error) { return error.ends_with("error path FX_PingMuDianJi"); });
        return errors;
    }

    /// A value of the hot-update layer, read through a function that the test adds to it.
    static std::any LuaValue(const std::string& expression) {
        auto& impl = dynamic_cast<HotfixImpl_Interpreter&>(*XInterface::HotfixMgr().impl());
        impl.Domain()->RunChunk("function ZHotfix.Portal.Probe() return " + expression + " end", "=probe");
        return impl.Invoke("ZHotfix.Portal", "Probe", {}, {});
    }

    Testing::RunningProgram m_server{"zorlo-sample-server",
                                     {"--login-port", "0", "--game-port", "0", "--http-port", "0"}};
    std::vector<std::string> m_states;
};

TEST_F(HotfixLoginTest, TheStartButtonLogsInThroughEveryStartupState) {
    GameEngineComponent::Boot();
    NoteState();
    ASSERT_TRUE(LogInThroughTheWindow()) << EnumName(XInterface::GameEngine().CurrentState());

    EXPECT_THAT(m_states, testing::ElementsAre("None", "InitAssets", "LoadZorloPBData", "LoadZorloLanguage",
                                               "LoadHotfixDll", "LoadJsonScript", "LoadZHotfixData",
                                               "PrepareLogin", "LoginSuccAndGameRunning"));
    EXPECT_TRUE(XInterface::isLogin());
    EXPECT_EQ(LoginStatus(), "Welcome, Sample!");
    EXPECT_THAT(m_server.Errors(), HasSubstr("actor 1 entered the game"));
    EXPECT_THAT(ErrorsBesideTheTapEffect(), testing::IsEmpty());
}

TEST_F(HotfixLoginTest, AReloginKeepsTheLayersState) {
    GameEngineComponent::Boot();
    ASSERT_TRUE(LogInThroughTheWindow());
    // The logout's teardown destroys the window, and the login scene opens a new one.
    const WindowPtr first = ColdWindow::FindWindow(kLoginWindow);
    XInterface::LogoutGame(LogoutReason::TestQuickRelogin);
    ASSERT_TRUE(StepFramesUntil([&] { return first->IsDestroyed(); }));
    ASSERT_TRUE(LogInThroughTheWindow());

    // Both logins counted in the one interpreter, the second entry a quick one.
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.LoginMgr.logins")), 2);
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.Portal.entries")), 2);
    EXPECT_TRUE(std::any_cast<bool>(LuaValue("ZHotfix.Portal.isQuickLogin")));
    EXPECT_THAT(ErrorsBesideTheTapEffect(), testing::IsEmpty());
}

// The busy overlay's per-frame hook fails once while the login connects; the failure is logged with its
// place in the layer, and the login goes on.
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
    ASSERT_TRUE(LogInThroughTheWindow());
    EXPECT_THAT(ErrorsBesideTheTapEffect(), testing::ElementsAre(HasSubstr("jam:4: the spinner jams")));
    EXPECT_TRUE(XInterface::isLogin());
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
    Tap({667 + 110, 375 - 120});
    EXPECT_THAT(answers, testing::ElementsAre(WarningResult::Yes));
    EXPECT_FALSE(ColdWindow::FindWindow(kWarningWindow));
    EXPECT_THAT(ErrorsBesideTheTapEffect(), testing::IsEmpty());
}

// Nothing listens on the login server's port: each connect is refused, the session gives up after its tries,
// the warning says so, and the Start button is back for another try.
TEST_F(HotfixLoginTest, AnUnreachableServerIsToldAndTheButtonComesBack) {
    GameConst::Current().LOGIN_SERVER_PORT = 9;  // The discard service's port, which nothing serves here.
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    Tap(kStartButton);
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

    Tap({667, 375 - 120});  // OK, alone in the middle of its row.
    EXPECT_FALSE(ColdWindow::FindWindow(kWarningWindow));
    EXPECT_EQ(XInterface::GameEngine().CurrentState(), XEState::PrepareLogin);
    EXPECT_THAT(ErrorsBesideTheTapEffect(), testing::IsEmpty());
}

}  // namespace
}  // namespace Zorlo
