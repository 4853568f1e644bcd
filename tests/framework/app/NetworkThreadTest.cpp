#include <chrono>
#include <functional>
#include <thread>

#include "battle/flow/parts/BattleHooks.h"
#include "engine/Loop.h"
#include "engine/platform/Clock.h"
#include "framework/app/ClientNetwork.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/facades/XInterface.h"
#include "net/NetworkMgr.h"
#include "net/proto/Core.pb.h"
#include "support/ClientFixture.h"
#include "support/FramePeer.h"

namespace Zorlo {
namespace {

using namespace std::chrono_literals;
using Testing::FramePeer;
constexpr XConnectType kMain = XConnectType::SOCKET_MAIN;
const Bytes kHeartBeat = {2, 0, 0, 0, 0, 0, 0, 0};

/// The client with its real network, up to the login.
class NetworkThreadTest : public Testing::ClientTest {
protected:
    NetworkThreadTest() {
        Subsystems::Installed().network = std::make_unique<ClientNetwork>();
        GameEngineComponent::Boot();
        StepUntil(XEState::PrepareLogin);
    }

    static NetworkMgr& Mgr() { return XInterface::NetworkMgr(); }

    /// Frames, with a real millisecond between them for the network thread, until `done` says so.
    static bool StepFramesUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 5000 && !done(); ++frame) {
            std::this_thread::sleep_for(1ms);
            StepFrames();
        }
        return done();
    }

    /// The main connection up; a new session tries first once the clock reads ten seconds.
    void ConnectMain() {
        Mgr().ConnectToServer(FramePeer::kAddress, m_peer.Port(), "", kMain, nullptr);
        Clock().Advance(10s);
        StepFrames();
        m_peer.Accept();
        ASSERT_TRUE(StepFramesUntil([] { return Mgr().IsAlive(kMain, "", 0); }));
    }

    FramePeer m_peer;
};

TEST_F(NetworkThreadTest, PauseAndResumeEachSendAHeartbeatOnceLoggedIn) {
    ConnectMain();
    Engine::Loop::NotifyPause(true);
    Engine::Loop::NotifyPause(false);
    Mgr().Send(Proto::LoginReq(), kMain);
    EXPECT_EQ(m_peer.Read(8), Bytes(8, 0)) << "A class with no id goes out under 0, and before it nothing";

    XInterface::SetIsLogin(true);
    StepUntil(XEState::LoginSuccAndGameRunning);
    Engine::Loop::NotifyPause(true);
    EXPECT_EQ(m_peer.Read(8), kHeartBeat);
    Engine::Loop::NotifyPause(false);
    EXPECT_EQ(m_peer.Read(8), kHeartBeat);
    m_log.TakeErrors();  // The modules that have no background step say so.
}

// A battle sends and ends its connection through the client's network.
TEST_F(NetworkThreadTest, ABattleSendsAndClosesThroughTheManager) {
    ConnectMain();
    BattleHooks::Current().Send(AnyMessage(std::make_shared<Proto::HeartBeatReq>()), kMain);
    EXPECT_EQ(m_peer.Read(8), kHeartBeat);
    BattleHooks::Current().Close(kMain);
    EXPECT_EQ(Mgr().Session(kMain), nullptr);
    EXPECT_TRUE(m_peer.AwaitClientClose());
}

// The logout's teardown closes every connection; the next login's connection closes when asked to.
TEST_F(NetworkThreadTest, AServerThatFallsSilentAfterLoginBringsARelogin) {
    ConnectMain();
    XInterface::SetIsLogin(true);
    StepUntil(XEState::LoginSuccAndGameRunning);
    Mgr().Send(Proto::HeartBeatReq(), kMain);
    // Read before the logout closes the connection, which drops what the network thread has not written yet.
    EXPECT_EQ(m_peer.Read(8), kHeartBeat) << "The request";
    for (int second = 0; second < 62 && XInterface::isLogin(); ++second) {
        Clock().Advance(1s);
        StepFrames();
    }
    EXPECT_EQ(XInterface::logoutReason(), LogoutReason::TryReconnect);
    StepFrames();
    EXPECT_EQ(Mgr().Session(kMain), nullptr);
    m_peer.AwaitClientClose();  // Throws while the connection stays open.

    LogIn();
    ConnectMain();
    Mgr().Close(kMain);
    EXPECT_EQ(Mgr().Session(kMain), nullptr);
    EXPECT_TRUE(m_peer.AwaitClientClose());
}

}  // namespace
}  // namespace Zorlo
