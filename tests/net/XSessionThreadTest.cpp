#include "framework/core/facades/GameEngine.h"
#include "net/CmdFace.h"
#include "net/NetFixture.h"
#include "net/XBattleSession.h"
#include "net/XChatSession.h"
#include "net/XGameSession.h"
#include "net/XLoginSession.h"
#include "net/proto/Core.pb.h"
#include "support/FramePeer.h"

namespace Zorlo {
namespace {

using enum XSupState;
using testing::ElementsAre;
using Testing::FramePeer;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr XConnectType kMain = XConnectType::SOCKET_MAIN;
constexpr int32_t kHeartBeatReq = 2;
constexpr int32_t kHeartBeatResp = 3;
const Bytes kHeartBeat = {2, 0, 0, 0, 0, 0, 0, 0};

/// A session of the main connection that notes its socket's reports before it takes them in.
class Witness final : public XSession {
public:
    Witness() : XSession(kMain) {}

    void OnChildStateChange(XSBaseState state) override {
        reports.push_back(EnumName(state));
        XSession::OnChildStateChange(state);
    }

    Testing::Trace reports;
};

class XSessionThreadTest : public Testing::NetFixture {
protected:
    XSessionThreadTest() {
        m_ownSessions.push_back(&m_session);
        CmdFace::RegisterProto(kHeartBeatReq, Bind<&XSessionThreadTest::OnOther>(*this), kMain);
    }

    void Connect(int32_t port) {
        m_session.ConnectToServer(FramePeer::kAddress, port, "",
                                  [this](bool connected) { m_results.push_back(connected); });
    }

    /// Connected at 10000 ms, the earliest that a new session tries.
    void Connected() {
        Connect(m_peer.Port());
        Frame(10000);
        m_peer.Accept();
        ASSERT_TRUE(PumpUntil([this] { return !m_results.empty(); }));
        ASSERT_THAT(m_results, ElementsAre(true));
        TakeShown();
    }

    /// Logged in, with the heartbeat's period begun at the time returned.
    int64_t LoggedIn() {
        XInterface::SetIsLogin(true);
        Frame(16);
        return Now();
    }

    /// The server answers with a message that is not a heartbeat's reply.
    void Answer() {
        const int answered = m_others;
        m_peer.Send(FramePeer::Framed(kHeartBeatReq, {}));
        ASSERT_TRUE(PumpUntil([&] { return m_others > answered; }));
    }

    /// The next thing the server reads is the session's own message, so nothing went out before it; the
    /// server answers it.
    void ExpectNothingSentBefore() {
        m_session.Send(Proto::LoginReq());
        EXPECT_EQ(m_peer.Read(8), FramePeer::Framed(0, {})) << "A class with no id goes out under 0";
        Answer();
    }

    void OnOther(int32_t, const AnyMessage&) { ++m_others; }

    Witness m_session;
    std::vector<bool> m_results;
    int m_others = 0;
    FramePeer m_peer;
};

TEST_F(XSessionThreadTest, TheFirstAttemptWaitsForTenSecondsOfTheClock) {
    Connect(m_peer.Port());
    Frame(9999);
    EXPECT_EQ(m_session.suptState(), Reconnect);
    EXPECT_THAT(TakeShown(), ElementsAre("cushion"));
    EXPECT_THAT(m_session.reports, IsEmpty());

    // The peer's system may complete the handshake before the step ends, so only the start is certain.
    Frame(1);
    ASSERT_THAT(m_session.reports, Not(IsEmpty()));
    EXPECT_EQ(m_session.reports.front(), "Connecting");
    m_peer.Accept();
    ASSERT_TRUE(PumpUntil([this] { return !m_results.empty(); }));
    EXPECT_THAT(m_session.reports, ElementsAre("Connecting", "ConnectSucc"));
    EXPECT_THAT(m_results, ElementsAre(true));
    EXPECT_TRUE(m_session.IsAlive());
}

// Each refusal of the second phase starts the next attempt at once.
TEST_F(XSessionThreadTest, RefusedConnectsTakeOneAttemptThenThreeAndThenGiveUp) {
    const Testing::RefusingPort refusing;
    Connect(refusing.Port());
    Frame(10000);
    ASSERT_TRUE(PumpUntil([this] { return m_session.reports.size() == 2; }));

    Frame(9999);
    EXPECT_EQ(m_session.suptState(), Reconnect);
    Frame(1);
    ASSERT_TRUE(PumpUntil([this] { return m_session.reports.size() == 8; }));
    EXPECT_EQ(m_session.suptState(), Reconnect_Show);
    EXPECT_THAT(TakeShown(), ElementsAre("cushion", "cushion", "cushion", "cushion"));

    Frame(9999);
    EXPECT_THAT(m_results, IsEmpty());
    Frame(1);
    EXPECT_EQ(m_session.suptState(), TimeoutAndDeath);
    EXPECT_THAT(m_results, ElementsAre(false));
    EXPECT_THAT(m_session.reports, ElementsAre("Connecting", "ConnectFail", "Connecting", "ConnectFail",
                                               "Connecting", "ConnectFail", "Connecting", "ConnectFail"));
}

// Each try waits 5000 ms. In the second phase a given-up try starts the next attempt at once, so the three
// attempts run one inside the other and make nine tries in all; only the step after them gives up.
TEST_F(XSessionThreadTest, ConnectsThatNeverCompleteTakeThreeTriesThenNineAndThenGiveUp) {
    const Testing::StalledPort stalled;
    Connect(stalled.Port());
    FramesUntil(25000, 5000);
    EXPECT_EQ(m_session.suptState(), Reconnect_Show);
    EXPECT_THAT(m_session.reports, SizeIs(7)) << "Three tries given up, and the second phase's first";
    EXPECT_THAT(TakeShown(), ElementsAre("cushion", "cushion"));

    FramesUntil(69999, 5000);
    EXPECT_EQ(m_session.suptState(), Reconnect_Show);
    EXPECT_THAT(m_results, IsEmpty());
    EXPECT_THAT(TakeShown(), ElementsAre("cushion", "cushion")) << "The two nested attempts";
    Frame(1);
    EXPECT_EQ(m_session.suptState(), TimeoutAndDeath);
    EXPECT_THAT(m_results, ElementsAre(false));
    Testing::Trace tries;
    for (int count = 0; count < 12; ++count) {
        tries.push_back("Connecting");
        tries.push_back("ConnectFail");
    }
    EXPECT_EQ(m_session.reports, tries);
    EXPECT_FALSE(m_session.IsReconnecting());
}

TEST_F(XSessionThreadTest, ALinkThatDropsBeforeLoginReconnectsOnItsOwn) {
    Connected();
    m_peer.Close();
    ASSERT_TRUE(PumpUntil([this] { return m_session.suptState() == Reconnect; }));
    EXPECT_THAT(TakeShown(), ElementsAre("cushion"));

    Frame(9999);
    EXPECT_THAT(m_session.reports, ElementsAre("Connecting", "ConnectSucc", "ConnectFail"));
    Frame(1);
    m_peer.Accept();
    ASSERT_TRUE(PumpUntil([this] { return m_results.size() == 2; }));
    EXPECT_THAT(m_results, ElementsAre(true, true));
}

// Were the later report taken in first, the session would count a link that is gone as connected.
TEST_F(XSessionThreadTest, AReportWaitsUntilTheStateThatAnEarlierOneAskedForIsReached) {
    const Testing::RefusingPort refusing;
    Connect(refusing.Port());
    Frame(10000);
    ASSERT_TRUE(PumpUntil([this] { return m_session.reports.size() == 2; }));

    m_session.OnChildStateChange(XSBaseState::ConnectSucc);
    EXPECT_FALSE(m_session.AcceptsReports());
    Step();
    EXPECT_TRUE(m_session.AcceptsReports());
    EXPECT_EQ(m_session.suptState(), ConnectSucc);

    m_session.OnChildStateChange(XSBaseState::ConnectFail);
    Step();
    EXPECT_EQ(m_session.suptState(), Reconnect);
}

// The heartbeat that falls due in the alert would otherwise restart the request's clock, and the link
// would never break.
TEST_F(XSessionThreadTest, AServerThatAnswersNothingAfterLoginRaisesTheAlertAndThenLogsOut) {
    Connected();
    LoggedIn();
    const int64_t sent = Now();
    EXPECT_TRUE(m_session.Send(Proto::HeartBeatReq()));

    // A frame of 1000 ms counts a third of a second as its own length.
    FramesUntil(sent + 29000, 1000);
    EXPECT_EQ(m_session.suptState(), ConnectSucc);
    Frame(1000);
    EXPECT_EQ(m_session.suptState(), ConnectAlert);
    EXPECT_THAT(TakeShown(), ElementsAre("cushion"));

    FramesUntil(sent + 60000, 1000);
    EXPECT_TRUE(XInterface::isLogin());
    Frame(1000);
    EXPECT_FALSE(XInterface::isLogin());
    EXPECT_EQ(XInterface::logoutReason(), LogoutReason::TryReconnect);
    EXPECT_EQ(m_peer.Read(16), FramePeer::Joined({kHeartBeat, kHeartBeat}))
        << "The request, and one heartbeat";
}

TEST_F(XSessionThreadTest, ALateAnswerEndsTheAlertWithoutAnsweringTheCallbackAgain) {
    Connected();
    LoggedIn();
    m_session.Send(Proto::HeartBeatReq());
    FramesUntil(Now() + 30000, 1000);
    ASSERT_EQ(m_session.suptState(), ConnectAlert);

    Answer();
    Step();
    EXPECT_EQ(m_session.suptState(), ConnectSucc);
    EXPECT_THAT(TakeShown(), ElementsAre("cushion", "no cushion"));
    EXPECT_THAT(m_results, ElementsAre(true));
}

TEST_F(XSessionThreadTest, HeartbeatsGoOutEveryThirtySecondsOnceLoggedInAndTheirReplySetsTheServerClock) {
    Connected();
    FramesUntil(Now() + 40000, 10000);
    ExpectNothingSentBefore();
    const int64_t begun = LoggedIn();

    FramesUntil(begun + 30000, 10000);
    ExpectNothingSentBefore();
    Frame(1);
    EXPECT_EQ(m_peer.Read(8), kHeartBeat);

    Proto::HeartBeatResp reply;
    reply.set_serversec(5000);
    m_peer.Send(FramePeer::Framed(kHeartBeatResp, SerializeProto(reply)));
    ASSERT_TRUE(PumpUntil([] { return XInterface::GameEngine().GetServerTimeNow() == 5000; }));

    FramesUntil(begun + 60001, 10000);
    ExpectNothingSentBefore();
    Frame(1);
    EXPECT_EQ(m_peer.Read(8), kHeartBeat);
}

// Any message answers a request; only the heartbeat's reply keeps the reply check quiet.
TEST_F(XSessionThreadTest, OnceAHeartbeatIsRepliedToAMinuteWithoutAnotherReplyBreaksTheLink) {
    Connected();
    const int64_t begun = LoggedIn();
    FramesUntil(begun + 30001, 10000);
    EXPECT_EQ(m_peer.Read(8), kHeartBeat);
    Proto::HeartBeatResp reply;
    reply.set_serversec(7);
    m_peer.Send(FramePeer::Framed(kHeartBeatResp, SerializeProto(reply)));
    ASSERT_TRUE(PumpUntil([] { return XInterface::GameEngine().GetServerTimeNow() == 7; }));
    const int64_t replied = Now();

    FramesUntil(begun + 60002, 10000);
    EXPECT_EQ(m_peer.Read(8), kHeartBeat);
    Answer();

    FramesUntil(replied + 60000, 10000);
    EXPECT_TRUE(XInterface::isLogin());
    EXPECT_EQ(m_session.suptState(), ConnectSucc);
    Frame(1);
    EXPECT_FALSE(XInterface::isLogin());
    EXPECT_EQ(XInterface::logoutReason(), LogoutReason::TryReconnect);
}

TEST_F(XSessionThreadTest, AKickOutGivesUpWithoutALogout) {
    Connected();
    LoggedIn();
    m_session.OnKickOut();
    Frame(16);

    EXPECT_EQ(m_session.suptState(), TimeoutAndDeath);
    EXPECT_THAT(m_results, ElementsAre(true, false));
    EXPECT_TRUE(XInterface::isLogin());
}

TEST_F(XSessionThreadTest, WithCheckingOffALostLinkIsLeftAsItIs) {
    Connected();
    m_session.SetChkNetwork(false);
    m_peer.Close();
    ASSERT_TRUE(PumpUntil([this] { return m_session.reports.size() == 3; }));
    FramesUntil(Now() + 30000, 10000);

    EXPECT_EQ(m_session.suptState(), ConnectSucc);
    EXPECT_THAT(m_session.reports, ElementsAre("Connecting", "ConnectSucc", "ConnectFail"));
    EXPECT_THAT(m_results, ElementsAre(true));
    EXPECT_THAT(TakeShown(), IsEmpty());
}

TEST_F(XSessionThreadTest, EachKindOfSessionHasItsOwnWordsForAFinishedReconnection) {
    XGameSession game;
    XLoginSession login;
    XBattleSession battle;
    XChatSession chat;
    for (const bool connected : {true, false}) {
        game.OnReconnComplete(connected);
        login.OnReconnComplete(connected);
        battle.OnReconnComplete(connected);
        chat.OnReconnComplete(connected);
    }
    game.OnReconnTermination();

    EXPECT_THAT(TakeShown(), ElementsAre("notice 重连成功", "no cushion", "notice 重连成功",  //
                                         "no cushion", "notice 连接失败，请检查网络", "no cushion",
                                         "warning 网络连接失败，请检查网络 OnlySure", "notice 重连成功",
                                         "notice 网络连接失败，请检查网络"));
    XInterface::SetIsLogin(true);
    m_warningCallback(WarningResult::Close);
    EXPECT_EQ(XInterface::logoutReason(), LogoutReason::ReconnTermination);
}

}  // namespace
}  // namespace Zorlo
