// The login and the game's link as a player meets them when a server fails, with the packed sample's
// hot-update layer in the real interpreter, real sockets and taps into the pointer path: a server that takes
// the connection and never answers is given up after the login's time-out, with a warning and the Start
// button back; a link lost on the map is told, reconnected by itself and leads back to the map once the
// sample server runs again on its ports; and when the server stays away the player is told so and gets Start.
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/platform/Clock.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"
#include "ui/ColdWindow.h"

namespace Zorlo {
namespace {

using Testing::IsLoginWindowShown;
using Testing::IsShown;
using Testing::IsWindowShown;
using Testing::kBusyWindow;
using Testing::kLoginWindow;
using Testing::kWarningWindow;
using Testing::Tap;
using Testing::TextOf;

/// A server of the test's own on a free loopback port: it takes every connection and never says a word.
class SilentListener {
public:
    SilentListener() : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(m_socket, 8) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::system_error(errno, std::generic_category(), "silent listener");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            for (int client; (client = accept(m_socket, nullptr, nullptr)) >= 0; ++m_accepted)
                m_clients.push_back(client);
        });
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    /// A listening socket that is shut down ends the wait for the next connection.
    ~SilentListener() {
        shutdown(m_socket, SHUT_RDWR);
        m_thread.join();
        for (const int client : m_clients)
            close(client);
        close(m_socket);
    }

    int Port() const { return m_port; }
    int Accepted() const { return m_accepted; }

private:
    int m_socket;
    int m_port = 0;
    std::atomic<int> m_accepted{0};
    std::vector<int> m_clients;
    std::thread m_thread;
};

class HotfixLinkTest : public Testing::ServedClientTest {
protected:
    HotfixLinkTest() {
        m_loginPort = GameConst::Current().LOGIN_SERVER_PORT;
        m_gamePort = GameConst::Current().GAME_SERVER_PORT;
    }

    /// The sample server again, on the ports that the one of the fixture had.
    void RestartTheServer() {
        m_restarted.emplace(
            "zorlo-sample-server",
            std::vector<std::string>{"--login-port", std::to_string(m_loginPort), "--game-port",
                                     std::to_string(m_gamePort), "--http-port", "0", "--relay-port", "0",
                                     "--resources", m_resources.Path()});
        const auto ports = nlohmann::json::parse(m_restarted->ReadLine());
        ASSERT_EQ(ports["login"], m_loginPort);
        ASSERT_EQ(ports["game"], m_gamePort);
    }

    /// The frames until `done`, each checked to show the player, until the login, either the busy overlay or
    /// a warning, never the bare login window; the overlay's lines are kept.
    bool WaitsVisiblyUntil(const std::function<bool()>& done) {
        return StepFramesUntil([&] {
            if (done())
                return true;
            if (IsWindowShown(kBusyWindow)) {
                if (m_lines.empty() || m_lines.back() != TextOf(kBusyWindow, "Label"))
                    m_lines.push_back(TextOf(kBusyWindow, "Label"));
            } else if (!IsWindowShown(kWarningWindow) && !XInterface::isLogin()) {
                ++m_bareFrames;
            }
            return false;
        });
    }

    static bool IsStartShown() { return IsShown(kLoginWindow, "Start"); }
    static std::string Warning() { return TextOf(kWarningWindow, "Content"); }

    int m_loginPort = 0;
    int m_gamePort = 0;
    std::optional<Testing::RunningProgram> m_restarted;
    std::vector<std::string> m_lines;
    int m_bareFrames = 0;
};

// The server that goes silent is the login server, or the game server once the login server has answered.
class ASilentServer : public HotfixLinkTest, public testing::WithParamInterface<bool> {};

TEST_P(ASilentServer, IsGivenUpAfterTheTimeOutWithAWarningAndStartBack) {
    const bool isLoginServer = GetParam();
    SilentListener silent;
    int& silentPort =
        isLoginServer ? GameConst::Current().LOGIN_SERVER_PORT : GameConst::Current().GAME_SERVER_PORT;
    silentPort = silent.Port();
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    Tap(kLoginWindow, "Start");
    EXPECT_TRUE(IsWindowShown(kBusyWindow)) << "the tap shows the overlay at once";
    EXPECT_FALSE(IsStartShown());

    // A session makes its first attempt once the clock reads ten seconds.
    Clock().Advance(std::chrono::seconds(10));
    ASSERT_TRUE(WaitsVisiblyUntil([&] { return silent.Accepted() > 0; }));
    const int64_t connected = XInterface::RuntimeMS();
    ASSERT_TRUE(WaitsVisiblyUntil([] { return IsWindowShown(kWarningWindow); }));
    const int64_t waited = XInterface::RuntimeMS() - connected;
    // The listener's thread notes the connection a few frames after the client has begun to wait on it.
    EXPECT_GE(waited, 14500);
    EXPECT_LT(waited, 16000);
    EXPECT_EQ(m_bareFrames, 0);
    EXPECT_THAT(m_lines, testing::ElementsAre("Connecting…"));
    EXPECT_EQ(Warning(), "The server does not answer. Please try again later.");
    EXPECT_TRUE(IsStartShown());
    EXPECT_FALSE(IsWindowShown(kBusyWindow));
    EXPECT_FALSE(XInterface::isLogin());

    // Once the server answers again, the button logs in.
    Tap(kWarningWindow, "Ok");
    EXPECT_FALSE(IsWindowShown(kWarningWindow));
    silentPort = isLoginServer ? m_loginPort : m_gamePort;
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(HotfixLinkTest, ASilentServer, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "LoginServer" : "GameServerAfterTheLogin";
                         });

// The server dies under the map; the login window tells the player that the link was lost and reconnects
// by itself, and once the server runs again the player is on the map without a tap.
TEST_F(HotfixLinkTest, ALinkLostOnTheMapComesBackByItselfWhenTheServerDoes) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    m_server.Stop(SIGKILL);
    ASSERT_TRUE(StepFramesUntil([] { return IsLoginWindowShown() && IsWindowShown(kBusyWindow); }));
    EXPECT_FALSE(XInterface::isLogin());
    EXPECT_TRUE(IsShown(kBusyWindow, "NoticeBox"));
    EXPECT_EQ(TextOf(kBusyWindow, "Notice"), "The link to the server was lost.");
    EXPECT_EQ(TextOf(kBusyWindow, "Label"), "Reconnecting, try 1 of 3…");
    EXPECT_FALSE(IsStartShown());

    ASSERT_NO_FATAL_FAILURE(RestartTheServer());
    ASSERT_TRUE(WaitsVisiblyUntil([] { return XInterface::isLogin() && IsMapShown(); }));
    EXPECT_EQ(m_bareFrames, 0);
    EXPECT_THAT(m_lines, testing::Each(testing::StartsWith("Reconnecting, try ")));
    EXPECT_FALSE(IsWindowShown(kWarningWindow));
    EXPECT_FALSE(IsWindowShown(kBusyWindow));
    EXPECT_THAT(m_restarted->Errors(), testing::HasSubstr("actor 1 entered the game"));
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// The server stays away: every try is shown, then the player is told and gets Start, which logs in once the
// server is back.
TEST_F(HotfixLinkTest, ALinkThatCannotBeRestoredIsToldAndStartLogsInOnceTheServerIsBack) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    m_server.Stop(SIGKILL);
    ASSERT_TRUE(StepFramesUntil([] { return IsLoginWindowShown() && IsWindowShown(kBusyWindow); }));
    ASSERT_TRUE(WaitsVisiblyUntil([] { return IsWindowShown(kWarningWindow); }));
    EXPECT_EQ(m_bareFrames, 0);
    EXPECT_THAT(m_lines, testing::ElementsAre("Reconnecting, try 1 of 3…", "Reconnecting, try 2 of 3…",
                                              "Reconnecting, try 3 of 3…"));
    EXPECT_EQ(Warning(), "The link could not be restored. Check the network and tap Start.");
    EXPECT_TRUE(IsStartShown());
    EXPECT_FALSE(IsWindowShown(kBusyWindow));

    // A login of the player's own says "Connecting…", without the notice of the lost link.
    ASSERT_NO_FATAL_FAILURE(RestartTheServer());
    Tap(kWarningWindow, "Ok");
    Tap(kLoginWindow, "Start");
    ASSERT_TRUE(IsWindowShown(kBusyWindow));
    EXPECT_EQ(TextOf(kBusyWindow, "Label"), "Connecting…");
    EXPECT_FALSE(IsShown(kBusyWindow, "NoticeBox"));
    ASSERT_TRUE(StepFramesUntil([] { return XInterface::isLogin() && IsMapShown(); }));
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// A logout that ends a login under way, here the reconnection after a lost link, leaves neither the overlay
// nor a busy login behind: the login window that follows offers Start, and a tap on it logs in.
TEST_F(HotfixLinkTest, ALogoutInTheMiddleOfALoginLeavesStartWorking) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    m_server.Stop(SIGKILL);
    ASSERT_TRUE(StepFramesUntil([] { return IsLoginWindowShown() && IsWindowShown(kBusyWindow); }));
    const WindowPtr reconnecting = ColdWindow::FindWindow(kLoginWindow);
    XInterface::LogoutGame(LogoutReason::ReconnTermination);
    ASSERT_TRUE(StepFramesUntil([&] { return reconnecting->IsDestroyed() && IsLoginWindowShown(); }));
    EXPECT_TRUE(IsStartShown());
    EXPECT_FALSE(IsWindowShown(kBusyWindow));

    ASSERT_NO_FATAL_FAILURE(RestartTheServer());
    ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Zorlo
