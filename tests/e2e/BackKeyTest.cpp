// The ways out of every screen, as a desktop player takes them: keys and mouse buttons go into the real
// window's events (SDL's offscreen driver), which the back end turns into the phone's back key and fingers;
// the sample's hot-update layer, logged in to zorlo-sample-server over real sockets, hears the back key and
// closes the window on top, asks before a battle is left, and on the login and the map asks whether to
// quit. A quit goes through the platform's exit, which ends the client's loop.
#include <SDL.h>
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "engine/Loop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/sdl/SdlBackEnd.h"
#include "framework/app/Client.h"
#include "framework/app/ClientOptions.h"
#include "framework/app/ClientPlatform.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "sdk/DesktopActivity.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"
#include "support/TempFolder.h"
#include "ui/ColdWindow.h"
#include "worldmap/MapCommand.h"

namespace Zorlo {
namespace {

using Testing::Control;
using Testing::IsLoginWindowShown;
using Testing::IsShown;
using Testing::IsWindowShown;
using Testing::kBattleWindow;
using Testing::kCampWindow;
using Testing::kChatWindow;
using Testing::kGuideWindow;
using Testing::kLoginWindow;
using Testing::kMapWindow;
using Testing::kResultWindow;
using Testing::kWarningWindow;
using Testing::TextOf;

const std::string kQuitQuestion = "Quit the game?";
const std::string kLogoutQuestion = "Log out and go back to the login?";
const std::string kLeaveQuestion = "Leave the battle? It ends without a result.";

class BackKeyTest : public Testing::ServedClientTest {
protected:
    // The desktop's own platform, whose exit ends the loop, and a window whose close quits, as the program
    // has them.
    void SetUp() override {
        Activity::SetCurrent(nullptr);
        ClientPlatform::Install();
        try {
            m_window = std::make_unique<Engine::Sdl::SdlBackEnd>(Engine::Sdl::BackEndOptions{
                .headless = true, .mute = true, .onClose = [] { XInterface::QuitApplication(); }});
        } catch (const std::exception& error) {
            GTEST_SKIP() << "No offscreen window: " << error.what();
        }
    }

    void TearDown() override { m_window.reset(); }

    /// One frame as the program steps it: the window's events, then the engine's step. The input that the
    /// window reported is taken back afterwards, so that frames stepped without it see none.
    void WindowFrame() {
        m_window->BeginFrame();
        Engine::Loop::Step();
        Engine::Input() = {};
    }

    void Press(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        SDL_PushEvent(&event);
        WindowFrame();
        WindowFrame();
    }

    /// The mouse's button goes down on the middle of the control in one frame and up in the next.
    void Click(int32_t winId, std::string_view name) {
        ASSERT_TRUE(IsWindowShown(winId)) << winId;
        const Handle<Engine::Transform> control = Control(winId, name);
        ASSERT_TRUE(control) << name;
        const Engine::Vector2 point = Testing::MiddleOf(*control);
        SDL_Event event{};
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(point.x);
        event.button.y = static_cast<Sint32>(static_cast<float>(Engine::Screen().height) - point.y);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            event.type = type;
            SDL_PushEvent(&event);
            WindowFrame();
        }
        WindowFrame();
    }

    static bool IsAsked(const std::string& question) {
        return IsWindowShown(kWarningWindow) && TextOf(kWarningWindow, "Content") == question;
    }

    static bool HasExited() {
        const auto activity = std::dynamic_pointer_cast<DesktopActivity>(Activity::Current());
        for (const DesktopActivity::MethodCall& call : activity->Calls())
            if (call.method == "ExitGame")
                return Engine::Loop::IsQuitRequested();
        return false;
    }

    static RootHolder& Battle() { return LInterface::DefaultBattle(); }

    std::unique_ptr<Engine::Sdl::SdlBackEnd> m_window;
};

TEST_F(BackKeyTest, OnTheLoginBackClosesTheChatAndAsksBeforeTheGameQuitsAsItsQuitButtonDoes) {
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));

    Press(SDLK_ESCAPE);
    EXPECT_TRUE(IsAsked(kQuitQuestion));
    // Back again answers the question as its close button does.
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(IsWindowShown(kWarningWindow));
    Click(kLoginWindow, "Chat");
    ASSERT_TRUE(IsWindowShown(kChatWindow));
    Press(SDLK_BACKSPACE);
    EXPECT_FALSE(ColdWindow::FindWindow(kChatWindow));
    EXPECT_FALSE(IsWindowShown(kWarningWindow));
    EXPECT_TRUE(IsLoginWindowShown());

    Press(SDLK_ESCAPE);
    Click(kWarningWindow, "Cancel");
    EXPECT_FALSE(IsWindowShown(kWarningWindow));
    // A bare letter does nothing.
    Press(SDLK_q);
    EXPECT_FALSE(IsWindowShown(kWarningWindow));
    EXPECT_FALSE(Engine::Loop::IsQuitRequested());

    Click(kLoginWindow, "Quit");
    ASSERT_TRUE(IsAsked(kQuitQuestion));
    EXPECT_FALSE(Engine::Loop::IsQuitRequested());
    Click(kWarningWindow, "Ok");
    EXPECT_TRUE(HasExited());
}

TEST_F(BackKeyTest, OnTheMapBackAsksToQuitAndItsButtonsLogOutAndQuit) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(IsAsked(kQuitQuestion));
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(IsWindowShown(kWarningWindow));

    ASSERT_TRUE(IsShown(kMapWindow, "Logout"));
    Click(kMapWindow, "Logout");
    ASSERT_TRUE(IsAsked(kLogoutQuestion));
    Click(kWarningWindow, "Ok");
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    EXPECT_FALSE(XInterface::isLogin());
    EXPECT_EQ(XInterface::logoutReason(), LogoutReason::TouchExit);

    // The next entry into the game hears the key again.
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(IsAsked(kQuitQuestion));
    Press(SDLK_ESCAPE);
    Click(kMapWindow, "Quit");
    ASSERT_TRUE(IsAsked(kQuitQuestion));
    EXPECT_FALSE(Engine::Loop::IsQuitRequested());
    Click(kWarningWindow, "Ok");
    EXPECT_TRUE(HasExited());
}

// Without a login there is nothing to log out of, and no tutorial stands over the camp.
TEST_F(BackKeyTest, BackClosesTheCampOverTheMap) {
    MapCommand::Current().startsOnMap = true;
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil(&IsMapShown));
    EXPECT_FALSE(IsShown(kMapWindow, "Logout"));
    Click(kMapWindow, "Camp");
    ASSERT_TRUE(IsWindowShown(kCampWindow));
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(ColdWindow::FindWindow(kCampWindow));
    EXPECT_FALSE(IsWindowShown(kWarningWindow));
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(IsAsked(kQuitQuestion));
}

// While the tutorial points at the camp's button, the key closes the camp as its close button does, and the
// hand goes with it; the next opening points again.
TEST_F(BackKeyTest, UnderTheTutorialsPointerTheKeyClosesTheCamp) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    const auto pointed = [] { return IsWindowShown(kGuideWindow) && IsWindowShown(kCampWindow); };
    Click(kMapWindow, "Camp");
    ASSERT_TRUE(StepFramesUntil(pointed));
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(StepFramesUntil([] { return !IsWindowShown(kGuideWindow); }));
    EXPECT_FALSE(ColdWindow::FindWindow(kCampWindow));
    EXPECT_FALSE(IsWindowShown(kWarningWindow));
    EXPECT_TRUE(IsMapShown());
    Click(kMapWindow, "Camp");
    EXPECT_TRUE(StepFramesUntil(pointed));
}

TEST_F(BackKeyTest, TheBattleAsksBeforeItIsLeftAndTheResultAndTheReplayLeadBackToTheMap) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    const auto battling = [] {
        return IsWindowShown(kBattleWindow) && Battle().location() == PlayerState::Battling;
    };
    Click(kMapWindow, "Battle");
    ASSERT_TRUE(StepFramesUntil(battling));
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(IsAsked(kLeaveQuestion));
    Click(kWarningWindow, "Ok");
    ASSERT_TRUE(StepFramesUntil(&IsMapShown));
    EXPECT_EQ(Battle().location(), PlayerState::Undefined);
    EXPECT_FALSE(ColdWindow::FindWindow(kBattleWindow));

    Click(kMapWindow, "Battle");
    ASSERT_TRUE(StepFramesUntil(battling));
    Click(kBattleWindow, "Speed");
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kResultWindow); }));
    Click(kResultWindow, "Replay");
    ASSERT_TRUE(StepFramesUntil(battling));
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(IsAsked(kLeaveQuestion));
    Click(kWarningWindow, "Cancel");
    EXPECT_FALSE(IsWindowShown(kWarningWindow));
    EXPECT_TRUE(battling());

    Click(kBattleWindow, "Speed");
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kResultWindow); }));
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(StepFramesUntil(&IsMapShown));
    EXPECT_FALSE(IsWindowShown(kWarningWindow));
    EXPECT_FALSE(ColdWindow::FindWindow(kResultWindow));
    EXPECT_EQ(Battle().location(), PlayerState::Undefined);
}

void PushKey(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

/// The client as the program runs it, with its own window offscreen and its preferences in a folder of
/// its own, from its login window to its end.
TEST(ClientWindowQuit, EachWayOutEndsTheClientInGoodOrderWithItsPreferencesOnDisk) {
    const struct {
        std::string way;
        std::function<void(RunningClient&)> take;
    } ways[] = {
        {"Ctrl+Q", [](RunningClient&) { PushKey(SDLK_q, KMOD_LCTRL); }},
        {"Alt+F4", [](RunningClient&) { PushKey(SDLK_F4, KMOD_LALT); }},
        {"the window's close",
         [](RunningClient&) {
             SDL_Event close{};
             close.type = SDL_WINDOWEVENT;
             close.window.event = SDL_WINDOWEVENT_CLOSE;
             SDL_PushEvent(&close);
         }},
        {"Escape, then OK",
         [](RunningClient& client) {
             PushKey(SDLK_ESCAPE, KMOD_NONE);
             client.StepFrame();
             client.StepFrame();
             ASSERT_TRUE(IsWindowShown(kWarningWindow));
             const Engine::Vector2 point = Testing::MiddleOf(*Control(kWarningWindow, "Ok"));
             SDL_Event event{};
             event.button.button = SDL_BUTTON_LEFT;
             event.button.x = static_cast<Sint32>(point.x);
             event.button.y = static_cast<Sint32>(static_cast<float>(Engine::Screen().height) - point.y);
             event.type = SDL_MOUSEBUTTONDOWN;
             SDL_PushEvent(&event);
             client.StepFrame();
             event.type = SDL_MOUSEBUTTONUP;
             SDL_PushEvent(&event);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        const Testing::TempFolder home;
        {
            ClientOptions options;
            options.headless = true;
            options.mute = true;
            options.home = home.Path();
            RunningClient client(options);
            ASSERT_TRUE(client.IsReady() && client.Window());
            for (int frame = 0; frame < 3600 && !IsLoginWindowShown(); ++frame)
                client.StepFrame();
            ASSERT_TRUE(IsLoginWindowShown());
            way.take(client);
            for (int frame = 0; frame < 5 && !Engine::Loop::IsQuitRequested(); ++frame)
                client.StepFrame();
            ASSERT_TRUE(Engine::Loop::IsQuitRequested());
            const auto activity = std::dynamic_pointer_cast<DesktopActivity>(Activity::Current());
            ASSERT_TRUE(activity);
            EXPECT_EQ(activity->Calls().back().method, "ExitGame");
            // As the program ends its loop: the quit notice, which logs out for good.
            Engine::Loop::Quit();
            EXPECT_EQ(XInterface::logoutReason(), LogoutReason::ApplicationQuit);
            EXPECT_FALSE(XInterface::isLogin());
            auto& layer = dynamic_cast<HotfixImpl_Interpreter&>(*XInterface::HotfixMgr().impl());
            layer.Domain()->RunChunk(
                "function ZHotfix.HotFrameMgr.Probe() return ZHotfix.HotFrameMgr.hasQuit end", "=probe");
            EXPECT_EQ(std::any_cast<bool>(layer.Invoke("ZHotfix.HotFrameMgr", "Probe", {}, {})), true);
        }
        EXPECT_THAT(home.Read("preferences.json"), testing::HasSubstr("\"Zorlo__languageId\""));
    }
}

}  // namespace
}  // namespace Zorlo
