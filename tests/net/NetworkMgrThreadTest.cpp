#include <chrono>
#include <thread>

#include "framework/core/facades/GameEngine.h"
#include "framework/core/log/XLog.h"
#include "net/CmdFace.h"
#include "net/NetFixture.h"
#include "net/proto/Core.pb.h"
#include "support/FramePeer.h"

namespace Zorlo {
namespace {

using enum XConnectType;
using testing::ElementsAre;
using testing::EndsWith;
using Testing::FramePeer;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int32_t kHeartBeatResp = 3;

CmdNetMsg Reply(int32_t serverSec, XConnectType connType = SOCKET_MAIN) {
    auto reply = std::make_shared<Proto::HeartBeatResp>();
    reply->set_serversec(serverSec);
    return {kHeartBeatResp, reply, connType};
}

class NetworkMgrThreadTest : public Testing::NetFixture {
protected:
    NetworkMgrThreadTest() { XProto::Register(m_onReply, SOCKET_MAIN); }

    void OnReply(int32_t, const std::shared_ptr<Proto::HeartBeatResp>& reply) {
        m_received.push_back(reply->serversec());
    }

    std::vector<int32_t> m_received;
    const ProtoCallbackOf<Proto::HeartBeatResp> m_onReply = Bind<&NetworkMgrThreadTest::OnReply>(*this);
};

TEST_F(NetworkMgrThreadTest, RecordsOfEveryThreadAreDispatchedInTheOrderQueued) {
    constexpr int32_t kEach = 2000;
    const auto produce = [](int32_t first) {
        for (int32_t number = first; number < first + kEach; ++number)
            Mgr().Enqueue(Reply(number));
    };
    {
        const std::jthread one(produce, 0), other(produce, 100'000);
        while (m_received.size() < 2 * kEach)
            Mgr().OnRun();
    }

    std::vector<int32_t> ones, others;
    for (const int32_t number : m_received)
        (number < 100'000 ? ones : others).push_back(number);
    ASSERT_THAT(ones, SizeIs(kEach));
    ASSERT_THAT(others, SizeIs(kEach));
    EXPECT_TRUE(std::ranges::is_sorted(ones));
    EXPECT_TRUE(std::ranges::is_sorted(others));
}

// The queue reuses its nodes; a queue longer than it keeps makes more, and keeps its order.
TEST_F(NetworkMgrThreadTest, AQueueLongerThanItsNodesKeepsItsOrder) {
    constexpr int32_t kMany = 5000;
    for (int32_t round = 0; round < 2; ++round) {
        for (int32_t number = 0; number < kMany; ++number)
            Mgr().Enqueue(Reply(round * kMany + number));
        Mgr().OnRun();
    }

    ASSERT_THAT(m_received, SizeIs(2 * kMany));
    EXPECT_TRUE(std::ranges::is_sorted(m_received));
    EXPECT_EQ(Mgr().QueuedCount(), 0u);
}

// A handler that logs out and queues more than the ring holds, while its own record is still being
// dispatched: those records fill the ring around the one that is, and none of them is lost.
TEST_F(NetworkMgrThreadTest, RecordsQueuedByAHandlerThatLogsOutAreAllDispatchedLater) {
    constexpr int32_t kMany = 4 * static_cast<int32_t>(NetworkMgr::kDeepQueue) + 8;
    const ProtoCallbackOf<Proto::HeartBeatResp> logOut =
        [](int32_t, const std::shared_ptr<Proto::HeartBeatResp>& reply) {
            if (reply->serversec() != 0)
                return;
            Mgr().ClearOnlyFromEngine();
            for (int32_t number = 1; number <= kMany; ++number)
                Mgr().Enqueue(Reply(number));
        };
    XProto::Register(logOut, SOCKET_MAIN);
    Mgr().Enqueue(Reply(0));
    Mgr().Enqueue(Reply(-1));
    Mgr().OnRun();
    Mgr().OnRun();

    // What was queued before the logout is dropped.
    ASSERT_THAT(m_received, SizeIs(kMany + 1));
    for (int32_t number = 0; number <= kMany; ++number)
        ASSERT_EQ(m_received[static_cast<size_t>(number)], number);
    EXPECT_EQ(Mgr().QueuedCount(), 0u);
}

TEST_F(NetworkMgrThreadTest, AMarkRunsWhenTheDispatchReachesIt) {
    Mgr().Enqueue(Reply(1));
    Mgr().EnqueueMark([this] { m_received.push_back(-1); });
    Mgr().Enqueue(Reply(2));
    EXPECT_THAT(m_received, IsEmpty());

    Mgr().OnRun();
    EXPECT_THAT(m_received, ElementsAre(1, -1, 2));
}

// A queue that is refilled as fast as the frame takes from it would otherwise hold the frame for ever.
TEST_F(NetworkMgrThreadTest, WhatIsQueuedDuringTheDispatchWaitsForTheNextFrame) {
    Mgr().EnqueueMark([this] { m_received.push_back(-1); });
    Mgr().Enqueue(Reply(1));
    const ProtoCallbackOf<Proto::HeartBeatResp> refill =
        [](int32_t, const std::shared_ptr<Proto::HeartBeatResp>& reply) {
            if (reply->serversec() < 1000)
                Mgr().Enqueue(Reply(reply->serversec() + 1));
        };
    XProto::Register(refill, SOCKET_MAIN);

    Mgr().OnRun();
    EXPECT_THAT(m_received, ElementsAre(-1, 1));
    Mgr().OnRun();
    EXPECT_THAT(m_received, ElementsAre(-1, 1, 2));
}

TEST_F(NetworkMgrThreadTest, ARecordThatCannotBeDispatchedIsLoggedAndTheNextOnesStillAre) {
    Mgr().Enqueue({kHeartBeatResp, nullptr, SOCKET_MAIN});
    Mgr().Enqueue(Reply(1, static_cast<XConnectType>(7)));
    Mgr().Enqueue(Reply(2));
    Mgr().OnRun();

    EXPECT_THAT(m_received, ElementsAre(2));
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(EndsWith("NetworkMgr OnRun Error,protoCloner is null !"),
                    HasSubstr("NetworkMgr OnRun protoCloner.OnNetMessage() error,netMsg:CmdNetMsg,3,7")));
}

TEST_F(NetworkMgrThreadTest, TheLogoutDropsWhatIsQueued) {
    Mgr().Enqueue(Reply(1));
    Mgr().EnqueueMark([this] { m_received.push_back(-1); });
    Mgr().ClearOnlyFromEngine();
    Mgr().Enqueue(Reply(2));
    Mgr().OnRun();

    EXPECT_THAT(m_received, ElementsAre(2));
}

TEST_F(NetworkMgrThreadTest, ASendOnAnEmptySlotOnlyWarns) {
    XInterface::SetIsLogin(true);
    Mgr().Send(Proto::HeartBeatReq(), SOCKET_CHAT_SERVER);

    EXPECT_THAT(m_log.TakeOthers(), ElementsAre(HasSubstr("session is null")));
    EXPECT_TRUE(XInterface::isLogin());
    EXPECT_THAT(TakeShown(), IsEmpty());
}

TEST_F(NetworkMgrThreadTest, AServerNameInPlaceOfAnAddressFailsTheConnectAndLeavesTheSessionIdle) {
    bool answered = false;
    EXPECT_THROW(Mgr().ConnectToServer("localhost", 1, "", SOCKET_LOGIN, [&](bool) { answered = true; }),
                 std::invalid_argument);
    FramesUntil(30000, 10000);

    EXPECT_EQ(StateOf(SOCKET_LOGIN), XSupState::None);
    EXPECT_FALSE(answered);
    EXPECT_THAT(TakeShown(), IsEmpty());
}

// A session that is still on its way to a connection is not alive. The second logout outranks the first.
TEST_F(NetworkMgrThreadTest, ASendOnASessionThatIsNotConnectedGoesOnToARelogin) {
    for (const bool isLogin : {true, false}) {
        SCOPED_TRACE(isLogin ? "logged in" : "not logged in");
        Mgr().ConnectToServer("127.0.0.1", 9, "", SOCKET_CROSS_BATTLE, nullptr);
        XInterface::SetIsLogin(isLogin);

        Mgr().Send(Proto::HeartBeatReq(), SOCKET_CROSS_BATTLE);

        EXPECT_THAT(
            m_log.TakeOthers(),
            ElementsAre(HasSubstr(
                "NetworkMgr.Send socket.IsAlive is false，connectType：SOCKET_CROSS_BATTLE,protoID:2")));
        EXPECT_FALSE(XInterface::isLogin());
        EXPECT_EQ(XInterface::logoutReason(),
                  isLogin ? LogoutReason::TryReconnect : LogoutReason::ReconnTermination);
        Mgr().ClearOnlyFromEngine();
    }
}

/// With peers to connect to: the game server, and a second one.
class NetworkMgrPeerThreadTest : public NetworkMgrThreadTest {
protected:
    /// Up at 10000 ms, the earliest that a new session tries, unless the clock is past it.
    void Connect(XConnectType connType, Testing::FramePeer& peer) {
        Mgr().ConnectToServer(FramePeer::kAddress, peer.Port(), "", connType, nullptr);
        FramesUntil(10000, 10000);
        Step();
        peer.Accept();
        ASSERT_TRUE(PumpUntil([connType] { return Mgr().IsAlive(connType, "", 0); }));
        TakeShown();
    }

    FramePeer m_peer;
    FramePeer m_otherPeer;
};

TEST_F(NetworkMgrPeerThreadTest, AConnectionThatIsUpAlreadyIsKeptUnlessItGoesElsewhere) {
    Connect(SOCKET_MAIN, m_peer);
    const XSession* session = Mgr().Session(SOCKET_MAIN);
    std::vector<bool> results;
    const NetworkMgr::ConnectCallback note = [&](bool connected) { results.push_back(connected); };

    Mgr().CheckConnectToServer(FramePeer::kAddress, m_peer.Port(), SOCKET_MAIN, note);
    Mgr().CheckConnectToServer("", 0, SOCKET_MAIN, note);
    EXPECT_THAT(results, ElementsAre(true, true));
    EXPECT_EQ(Mgr().Session(SOCKET_MAIN), session);

    Mgr().CheckConnectToServer(FramePeer::kAddress, m_otherPeer.Port(), SOCKET_MAIN, note);
    EXPECT_TRUE(m_peer.AwaitClientClose()) << "The session that was replaced is closed";
    Step();
    m_otherPeer.Accept();
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 3; }));
    EXPECT_THAT(results, ElementsAre(true, true, true));
}

TEST_F(NetworkMgrPeerThreadTest, AfterALogoutTheNextConnectionStillClosesWhenAsked) {
    Connect(SOCKET_CROSS_BATTLE, m_peer);
    Mgr().ClearOnlyFromEngine();
    EXPECT_TRUE(m_peer.AwaitClientClose());
    Mgr().Close(SOCKET_CROSS_BATTLE);

    Connect(SOCKET_CROSS_BATTLE, m_peer);
    Mgr().Close(SOCKET_CROSS_BATTLE);
    EXPECT_EQ(Mgr().Session(SOCKET_CROSS_BATTLE), nullptr);
    EXPECT_TRUE(m_peer.AwaitClientClose());
}

// Battle flow and the main session listen on the main connection's handlers for whatever comes.
TEST_F(NetworkMgrPeerThreadTest, MessagesOfEveryConnectionReachTheMainConnectionsHandlers) {
    Connect(SOCKET_MAIN, m_peer);
    Connect(SOCKET_CROSS_BATTLE, m_otherPeer);
    Proto::HeartBeatResp reply;
    reply.set_serversec(41);
    m_otherPeer.Send(FramePeer::Framed(kHeartBeatResp, SerializeProto(reply)));
    ASSERT_TRUE(PumpUntil([this] { return m_received.size() == 1; }));
    reply.set_serversec(42);
    m_peer.Send(FramePeer::Framed(kHeartBeatResp, SerializeProto(reply)));
    ASSERT_TRUE(PumpUntil([this] { return m_received.size() == 2; }));

    EXPECT_THAT(m_received, ElementsAre(41, 42));
    EXPECT_EQ(XInterface::GameEngine().GetServerTimeNow(), 42) << "The main session took both replies";
}

// Before login a reconnect is asked for only while checking is on.
TEST_F(NetworkMgrPeerThreadTest, CheckingSwitchedOffHoldsForTheSessionsPresentButNotForLaterOnes) {
    Connect(SOCKET_MAIN, m_peer);
    Mgr().SetChkNetwork(false);
    Mgr().TryReconnect(SOCKET_MAIN);
    Step();
    EXPECT_EQ(StateOf(SOCKET_MAIN), XSupState::ConnectSucc);

    Connect(SOCKET_MAIN, m_otherPeer);
    Mgr().TryReconnect(SOCKET_MAIN);
    Step();
    EXPECT_EQ(StateOf(SOCKET_MAIN), XSupState::Reconnect);
}

TEST_F(NetworkMgrPeerThreadTest, ABodyTooLongToFrameIsDroppedWithoutARelogin) {
    Connect(SOCKET_MAIN, m_peer);
    XInterface::SetIsLogin(true);
    Proto::LoginReq request;
    request.set_acctname(std::string(70'000, 'a'));
    Mgr().Send(request, SOCKET_MAIN);

    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("out of limit:(65535)")));
    EXPECT_TRUE(XInterface::isLogin());
    EXPECT_TRUE(Mgr().IsAlive(SOCKET_MAIN, "", 0));
}

// The session learns of the loss only when its socket cannot start the send. Its own report asks for a
// relogin, and clears the login at once, so the manager's decision that follows asks for the higher reason.
TEST_F(NetworkMgrPeerThreadTest, ALinkDroppedSilentlyShowsAtTheNextSendAndEndsTheLogin) {
    Connect(SOCKET_MAIN, m_peer);
    XInterface::SetIsLogin(true);
    Mgr().CloseTest(SOCKET_MAIN);
    m_peer.AwaitClientClose();
    EXPECT_TRUE(Mgr().IsAlive(SOCKET_MAIN, "", 0));

    Mgr().Send(Proto::HeartBeatReq(), SOCKET_MAIN);
    EXPECT_THAT(m_log.TakeOthers(), ElementsAre(HasSubstr("connectType：SOCKET_MAIN,protoID:2")));
    EXPECT_EQ(XInterface::logoutReason(), LogoutReason::ReconnTermination);
}

// Logged in, the pause's heartbeat goes out and any other reason logs out to log in again; logged out, only
// a failed send does, for good.
TEST_F(NetworkMgrPeerThreadTest, TheReloginDecisionGoesByTheLoginAndTheReason) {
    Connect(SOCKET_MAIN, m_peer);
    XInterface::SetIsLogin(true);

    Mgr().CheckRelogin(SOCKET_MAIN, BreakReason::APPLICATION_PAUSE);
    EXPECT_EQ(m_peer.Read(8), Bytes({2, 0, 0, 0, 0, 0, 0, 0}));
    Mgr().CheckRelogin(SOCKET_CHAT_SERVER, BreakReason::RPC_TIMEOUT);
    EXPECT_TRUE(XInterface::isLogin()) << "An empty slot";
    EXPECT_THAT(TakeShown(), IsEmpty());

    Mgr().CheckRelogin(SOCKET_MAIN, BreakReason::RPC_TIMEOUT);
    EXPECT_THAT(TakeShown(), ElementsAre("cushion"));
    EXPECT_FALSE(XInterface::isLogin());
    EXPECT_EQ(XInterface::logoutReason(), LogoutReason::TryReconnect);

    Mgr().CheckRelogin(SOCKET_MAIN, BreakReason::APPLICATION_PAUSE);
    EXPECT_EQ(XInterface::logoutReason(), LogoutReason::TryReconnect);
    Mgr().CheckRelogin(SOCKET_MAIN, BreakReason::SEND_MSG_FAILED);
    EXPECT_EQ(XInterface::logoutReason(), LogoutReason::ReconnTermination);
}

// What a server that misbehaves sends either goes, with a line in the log, or ends the link: before login the
// session then tries again; after it, a frame that never comes whole is a silence, which the request
// time-out ends with a relogin.
TEST_F(NetworkMgrPeerThreadTest, NestedUnknownAndCutFramesAreDroppedAndTheSessionTriesAgainOrLogsOut) {
    Connect(SOCKET_MAIN, m_peer);
    const Bytes nested(60'000, 0x2B);  // Field 5 as a group, opened again and again.
    Proto::HeartBeatResp reply;
    reply.set_serversec(5);
    const Bytes cut = FramePeer::Framed(kHeartBeatResp, Bytes(100, 0x08));
    m_peer.Send(FramePeer::Joined({FramePeer::Framed(kHeartBeatResp, nested), FramePeer::Framed(999, {}),
                                   FramePeer::Framed(kHeartBeatResp, SerializeProto(reply)),
                                   Bytes(cut.begin(), cut.begin() + 20)}));
    m_peer.Close();
    ASSERT_TRUE(PumpUntil([] { return StateOf(SOCKET_MAIN) == XSupState::Reconnect; }));
    EXPECT_THAT(m_received, ElementsAre(5));
    XLog::OnRunCheck();
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(EndsWith("protoId:3"), EndsWith("protoId:999")));

    Connect(SOCKET_MAIN, m_peer);
    XInterface::SetIsLogin(true);
    Mgr().Send(Proto::HeartBeatReq(), SOCKET_MAIN);
    m_peer.Send(Bytes(cut.begin(), cut.begin() + 20));
    FramesUntil(Now() + 61'000, 1000);
    EXPECT_FALSE(XInterface::isLogin());
    EXPECT_EQ(XInterface::logoutReason(), LogoutReason::TryReconnect);
    EXPECT_THAT(m_received, ElementsAre(5));
}

// A server that floods the connection, faster than a handler that takes its time can keep up, waits in its
// own socket: no frame dispatches more than the queue's depth, reading stops while the queue is deep and goes
// on by itself, and every message comes, once and in its order.
TEST_F(NetworkMgrPeerThreadTest, AFloodWaitsInItsSocketWhileTheQueueIsDeepAndComesWholeAndInOrder) {
    Connect(SOCKET_MAIN, m_peer);
    constexpr int32_t kCount = 20'000;
    Bytes flood;
    for (int32_t number = 1; number <= kCount; ++number) {
        Proto::HeartBeatResp reply;
        reply.set_serversec(number);
        const Bytes frame = FramePeer::Framed(kHeartBeatResp, SerializeProto(reply));
        flood.insert(flood.end(), frame.begin(), frame.end());
    }
    const ProtoCallbackOf<Proto::HeartBeatResp> slow = [](int32_t,
                                                          const std::shared_ptr<Proto::HeartBeatResp>&) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
        while (std::chrono::steady_clock::now() < until) {
        }
    };
    XProto::Register(slow, SOCKET_MAIN);
    std::jthread server([&] {
        try {
            m_peer.Send(flood);
        } catch (const std::exception&) {
            // The client closed: the test has failed already.
        }
    });

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LE(Mgr().QueuedCount(), NetworkMgr::kDeepQueue) << "Nothing is read while no frame runs";
    size_t most = 0;
    size_t deepest = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (m_received.size() < kCount && std::chrono::steady_clock::now() < deadline) {
        const size_t before = m_received.size();
        Step();
        most = std::max(most, m_received.size() - before);
        deepest = std::max(deepest, Mgr().QueuedCount());
    }
    Mgr().ClearOnlyFromEngine();

    EXPECT_LE(most, NetworkMgr::kDeepQueue);
    EXPECT_LE(deepest, NetworkMgr::kDeepQueue);
    ASSERT_THAT(m_received, SizeIs(kCount));
    for (int32_t index = 0; index < kCount; ++index)
        ASSERT_EQ(m_received[static_cast<size_t>(index)], index + 1);
}

}  // namespace
}  // namespace Zorlo
