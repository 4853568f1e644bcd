/*
 * Drives a socket pipe over real connections and checks what it tells its owner, what it delivers
 * and what it writes. The network thread hands messages and the end mark to QueueingSocket, while
 * the socket's reports of them wait until the main thread calls ApplyReports and RecordingOwner
 * notes them. Dispatch runs the release queued behind a broken connection's messages, and until
 * then the break is not reported. Waits are measured on the frame clock, which the tests move by
 * hand, but the network thread works in real time, so the helpers sleep real milliseconds between
 * frames.
 */
#include <asio/post.hpp>
#include <fmt/format.h>

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <variant>

#include "engine/platform/Clock.h"
#include "net/HandWrittenMessage.h"
#include "net/NetIo.h"
#include "net/XProto.h"
#include "net/XSocketPipe.h"
#include "net/proto/Core.pb.h"
#include "support/AwaitNetIo.h"
#include "support/Fixtures.h"
#include "support/FramePeer.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using Testing::FramePeer;
using testing::HasSubstr;

// These match what EnumName gives for the states, and are kept short so that a whole expected
// trace fits on a line.
constexpr const char* C = "Connecting";
constexpr const char* S = "ConnectSucc";
constexpr const char* F = "ConnectFail";

/// Writes down what the socket tells it, in order.
class RecordingOwner final : public XSocketOwner {
public:
    // The state is noted before onState runs, so whatever the callback sets off in the socket is
    // traced after it.
    void OnChildStateChange(XSBaseState state) override {
        Take();
        trace.push_back(EnumName(state));
        if (onState)
            onState(state);
    }
    void OnSendMsg(bool succ, int32_t protoId) override {
        Take();
        trace.push_back(fmt::format("Send {} {}", protoId, succ));
    }
    void OnReceiveMsg() override {
        Take();
        trace.push_back("Received");
    }
    bool AcceptsReports() const override { return reportsLeft != 0; }

    Testing::Trace trace;
    std::function<void(XSBaseState)> onState;
    /// How many more it takes; below 0, any number.
    int reportsLeft = -1;

private:
    // The count stops at 0, where AcceptsReports turns false; one step further would be -1, which
    // stands for any number.
    void Take() {
        if (reportsLeft > 0)
            --reportsLeft;
    }
};

/// Queues what it receives as the network manager does: the messages, and a mark after a broken
/// connection's last one, which lets the break be applied once the dispatch reaches it.
class QueueingSocket final : public XSocketPipe {
public:
    using XSocketPipe::XSocketPipe;
    // The connection must end while the queue, the lock and the overrides still exist. The base
    // class's destructor runs after they are gone, when the network thread could still be
    // delivering.
    ~QueueingSocket() override { Destroy(); }

    /// Main thread: hands on everything queued, in order, and answers the messages.
    std::vector<CmdNetMsg> Dispatch() {
        std::deque<std::variant<CmdNetMsg, Action>> queued;
        {
            // The lock covers only the swap. The releases run without it, so the network thread
            // can go on delivering meanwhile, and a release that led back into this object would
            // not lock the mutex twice.
            const std::scoped_lock lock(m_lock);
            queued.swap(m_queue);
        }
        std::vector<CmdNetMsg> messages;
        for (auto& each : queued) {
            if (const auto* message = std::get_if<CmdNetMsg>(&each))
                messages.push_back(*message);
            else
                std::get<Action>(each)();
        }
        return messages;
    }

    // A running total that Dispatch does not lower, so a test can compare it before and after a
    // close.
    int Delivered() const {
        const std::scoped_lock lock(m_lock);
        return m_delivered;
    }
    int Ends() const {
        const std::scoped_lock lock(m_lock);
        return m_ends;
    }

private:
    // One call may bring several messages. Queue and count change under the same lock, so a test
    // that sees a count of 3 finds all three queued.
    void OnReceived(std::span<CmdNetMsg> protos) override {
        const std::scoped_lock lock(m_lock);
        for (CmdNetMsg& proto : protos) {
            m_queue.emplace_back(std::move(proto));
            ++m_delivered;
        }
    }
    // The release is queued, not run: run here, it would let the break overtake messages that
    // still wait for Dispatch.
    void OnReceiveEnd(Action release) override {
        const std::scoped_lock lock(m_lock);
        m_queue.emplace_back(std::move(release));
        ++m_ends;
    }

    mutable std::mutex m_lock;
    std::deque<std::variant<CmdNetMsg, Action>> m_queue;
    int m_delivered = 0;
    int m_ends = 0;
};

class XSocketPipeThreadTest : public Testing::FrameworkTest {
protected:
    XSocketPipeThreadTest() {
        // The clock moves only when a test says so.
        Clock().SetStep(Engine::Clock::Duration::zero());
        XProto::InitZorlProtos();
        XProto::PrepareProto<Proto::LoginReq>(Proto::CmdLoginReq, ParserOf<Proto::LoginReq>());
    }

    // InitClient comes first because the procedure connects to the address it has set.
    void Connect(int32_t port) {
        m_socket->InitClient(FramePeer::kAddress, port);
        m_socket->ConnectNativeSocket();
    }

    /// Frames, with a real millisecond between them for the network thread, until `done` says so; the
    /// frame clock stands still. Each frame applies the socket's reports unless `apply` is false.
    bool Until(const std::function<bool()>& done, bool apply = true) {
        // The limit makes a condition that is never met fail the test after ten seconds or more,
        // at one millisecond a frame, instead of hanging it.
        for (int frame = 0; frame < kMostFrames && !done(); ++frame) {
            StepFrames();
            if (apply && m_socket)
                m_socket->ApplyReports();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more frame runs even if the condition held at the start, and the answer is taken
        // after it, so the condition has to last.
        StepFrames();
        return done();
    }
    bool UntilState(XSBaseState state) {
        return Until([&] { return m_socket->socketState() == state; });
    }
    /// What the network thread does, without applying it.
    bool UntilSeen(const std::function<bool()>& done) { return Until(done, false); }

    /// Lets the network thread start what it was handed, moves the frame clock on, and lets the socket see
    /// it.
    void Advance(int64_t ms) {
        // A try whose connect the network thread has not started is not given up, so moving the
        // clock before this wait could leave the try standing.
        ASSERT_TRUE(Testing::AwaitNetIo());
        Clock().Advance(std::chrono::milliseconds(ms));
        StepFrames();
        m_socket->ApplyReports();
    }

    static constexpr int kMostFrames = 10000;

    // Declared before the socket, which refers to it, and so destroyed after it.
    RecordingOwner m_owner;
    std::unique_ptr<QueueingSocket> m_socket =
        std::make_unique<QueueingSocket>(XConnectType::SOCKET_CROSS_BATTLE, m_owner);
};

TEST_F(XSocketPipeThreadTest, DribbledFramesArriveWholeAndInOrderAndTheBreakWaitsForTheirDispatch) {
    FramePeer peer;
    Connect(peer.Port());
    peer.Accept();
    ASSERT_TRUE(UntilState(XSBaseState::ConnectSucc));

    // A tag, a three-byte length and the name make the largest body a frame can carry.
    Proto::LoginReq login;
    // 65531 is above 16383, the most that a two-byte length can hold, so the length takes three
    // bytes: 1 + 3 + 65531 = 65535.
    login.set_acctname(std::string(65531, 'n'));
    const std::string largest = login.SerializeAsString();
    ASSERT_EQ(largest.size(), 65535u);
    peer.Dribble(FramePeer::Joined({
        FramePeer::Framed(Proto::CmdHeartBeatResp, {}),
        FramePeer::Framed(Proto::CmdLoginReq, AsBytes(largest)),
        FramePeer::Framed(999, Bytes{0x08, 0x01}),                // an id without a class
        FramePeer::Framed(Proto::CmdHeartBeatResp, Bytes{0x08}),  // a field without its value
        FramePeer::Framed(Proto::CmdHeartBeatResp, Bytes{0x08, 0x2A}),
    }));
    peer.Close();

    ASSERT_TRUE(Until([&] { return m_socket->Ends() == 1; }));
    // The end mark is queued but not dispatched, so however often the reports are applied, the
    // break must not show.
    for (int step = 0; step < 3; ++step)
        m_socket->ApplyReports();
    // Five frames give three reports: the two that cannot be decoded are logged and skipped, and
    // the frames after them still arrive.
    EXPECT_THAT(m_owner.trace, ElementsAre(C, S, "Received", "Received", "Received"));

    const std::vector<CmdNetMsg> messages = m_socket->Dispatch();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].cmd(), 3);
    EXPECT_EQ(messages[0].msg().Cast<Proto::HeartBeatResp>()->serversec(), 0);
    EXPECT_EQ(messages[1].cmd(), 1001);
    EXPECT_EQ(messages[1].msg().Cast<Proto::LoginReq>()->acctname(), login.acctname());
    EXPECT_EQ(messages[2].cmd(), 3);
    EXPECT_EQ(messages[2].msg().Cast<Proto::HeartBeatResp>()->serversec(), 42);
    // The fixture builds this socket as SOCKET_CROSS_BATTLE, yet its messages are expected to
    // carry the main type.
    for (const CmdNetMsg& message : messages)
        EXPECT_EQ(message.connType(), XConnectType::SOCKET_MAIN);

    // Dispatch has run the release, so the break comes through now; the second call shows that it
    // is reported only once.
    m_socket->ApplyReports();
    m_socket->ApplyReports();
    EXPECT_THAT(m_owner.trace, ElementsAre(C, S, "Received", "Received", "Received", F));
    EXPECT_EQ(m_socket->socketState(), XSBaseState::ConnectFail);
    EXPECT_FALSE(m_socket->IsConnecting());
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("XProto.DecodeProto ReadOnlySequence failed, protoId:999"),
                            HasSubstr("XProto.DecodeProto ReadOnlySequence failed, protoId:3")));
}

TEST_F(XSocketPipeThreadTest, FramesGoOutWholeAndInOrderAndAnOverlongBodyIsRefused) {
    FramePeer peer;
    Connect(peer.Port());
    peer.Accept();
    ASSERT_TRUE(UntilState(XSBaseState::ConnectSucc));

    // One byte below the refused length. Sending stops short of receiving here: a body of 65535
    // bytes is taken in by the test above but refused on the way out.
    const Bytes nearLimit(65534, 0xAB);
    Testing::HandWrittenMessage unregistered("ZHotfix.Unregistered");
    unregistered.number = 5;
    EXPECT_TRUE(m_socket->Send(Proto::CmdHeartBeatReq, {}));
    EXPECT_EQ(m_socket->SendFrame(7, nearLimit), SendOutcome::Started);
    EXPECT_EQ(m_socket->SendMessage(unregistered), SendOutcome::Started);
    const Bytes overLimit(65535, 0xCD);
    EXPECT_EQ(m_socket->SendFrame(7, overLimit), SendOutcome::TooLong);
    EXPECT_FALSE(m_socket->Send(7, overLimit));

    EXPECT_EQ(peer.Read(8), (Bytes{0x02, 0, 0, 0, 0, 0, 0, 0}));
    // Id and length go out lowest byte first: 65534 is 0xFFFE and becomes FE FF 00 00.
    EXPECT_EQ(peer.Read(8), (Bytes{0x07, 0, 0, 0, 0xFE, 0xFF, 0, 0}));
    EXPECT_EQ(peer.Read(65534), nearLimit);
    const FramePeer::Frame message = peer.ReadFrame();
    // A class that was never registered has no id, and its message is sent under 0.
    EXPECT_EQ(message.msgId, 0);
    EXPECT_EQ(message.body, (Bytes{0x08, 0x05}));

    m_socket->ClosetTest();
    EXPECT_TRUE(peer.AwaitClientClose());
    // The refused bodies leave no Send entry, only an error in the log for each, and ClosetTest
    // adds no ConnectFail.
    EXPECT_THAT(m_owner.trace, ElementsAre(C, S, "Send 2 true", "Send 7 true", "Send 0 true"));
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("Send message length:(65535) out of limit:(65535)"),
                            HasSubstr("Send message length:(65535) out of limit:(65535)")));
}

TEST_F(XSocketPipeThreadTest, ASendWithoutAConnectionReportsTheBreakAndFails) {
    // Both entries are made inside SendFrame, without ApplyReports: first the break, then the
    // failed send.
    EXPECT_EQ(m_socket->SendFrame(Proto::CmdHeartBeatReq, {}), SendOutcome::NotStarted);
    EXPECT_THAT(m_owner.trace, ElementsAre(F, "Send 2 false"));
}

TEST_F(XSocketPipeThreadTest, ARefusedConnectEndsTheProcedureAfterOneTry) {
    const Testing::RefusingPort refusing;
    Connect(refusing.Port());
    EXPECT_TRUE(m_socket->IsConnecting());

    ASSERT_TRUE(Until([&] { return !m_socket->IsConnecting(); }));
    // Three further waits would bring out any try still pending. A refusal ends the procedure,
    // whereas a try that runs out of time is followed by the next.
    Advance(3 * XSocketPipe::kConnectWaitMS);
    EXPECT_THAT(m_owner.trace, ElementsAre(C, F));
}

// A second procedure is asked for while the first one's try waits; the refusal ends the first, and the
// second makes all three of its tries, which the owner sends to a server that never answers.
TEST_F(XSocketPipeThreadTest, AProcedureAskedForWhileATryWaitsMakesItsOwnTriesAfterIt) {
    const Testing::RefusingPort refusing;
    const Testing::StalledPort stalled;
    // The new address is set from inside the failure report, in time for the second procedure's
    // first try.
    m_owner.onState = [&](XSBaseState state) {
        if (state == XSBaseState::ConnectFail)
            m_socket->InitClient(FramePeer::kAddress, stalled.Port());
    };
    Connect(refusing.Port());
    m_socket->ConnectNativeSocket();
    ASSERT_TRUE(Until([&] { return m_owner.trace.size() == 3; }));

    // Three tries remain, so the fourth wait shows that no more follow. The trace holds one pair
    // for the refused try and three for the second procedure.
    for (int tries = 0; tries < 4; ++tries)
        Advance(XSocketPipe::kConnectWaitMS);
    EXPECT_THAT(m_owner.trace, ElementsAre(C, F, C, F, C, F, C, F));
    EXPECT_FALSE(m_socket->IsConnecting());
}

TEST_F(XSocketPipeThreadTest, EachOfThreeTriesThatNeverConnectIsGivenUpAfter5000Ms) {
    const Testing::StalledPort stalled;
    Connect(stalled.Port());
    Advance(4999);
    EXPECT_THAT(m_owner.trace, ElementsAre(C));

    // The step that gives up one try also starts the next, so ConnectFail and Connecting appear
    // together. After the third try, at 15000 ms in all, no Connecting follows.
    Advance(1);
    EXPECT_THAT(m_owner.trace, ElementsAre(C, F, C));
    Advance(5000);
    Advance(4999);
    EXPECT_TRUE(m_socket->IsConnecting());
    Advance(1);
    EXPECT_THAT(m_owner.trace, ElementsAre(C, F, C, F, C, F));
    EXPECT_FALSE(m_socket->IsConnecting());
}

// A stepped clock can pass a whole wait while the network thread is busy elsewhere; a try given up then
// would never have sent anything to the server.
TEST_F(XSocketPipeThreadTest, ATryWhoseConnectHasNotStartedIsNotGivenUp) {
    std::promise<void> release;
    // The posted job holds the network thread, so the connect handed over after it cannot start
    // until the promise is set, or ten seconds pass.
    asio::post(NetIo::Instance().Context(),
               [busy = release.get_future()] { busy.wait_for(std::chrono::seconds(10)); });
    FramePeer peer;
    Connect(peer.Port());
    for (int wait = 0; wait < 2; ++wait) {
        // The clock is moved by hand because Advance would first wait for the very thread that is
        // being held.
        Clock().Advance(std::chrono::milliseconds(XSocketPipe::kConnectWaitMS));
        StepFrames();
        m_socket->ApplyReports();
    }
    EXPECT_THAT(m_owner.trace, ElementsAre(C));
    EXPECT_TRUE(m_socket->IsConnecting());

    release.set_value();
    peer.Accept();
    ASSERT_TRUE(UntilState(XSBaseState::ConnectSucc));
    EXPECT_THAT(m_owner.trace, ElementsAre(C, S));
}

TEST_F(XSocketPipeThreadTest, AConnectThatCompletesDuringTheThirdTryStaysUp) {
    Testing::StalledPort stalled;
    Connect(stalled.Port());
    Advance(5000);
    Advance(5000);
    // The third try's request is repeated within a few real seconds, and then let in.
    stalled.Unstall();
    ASSERT_TRUE(UntilState(XSBaseState::ConnectSucc));

    // The third try's wait would run out here; once connected, the socket must not be given up for
    // it.
    Advance(5000);
    EXPECT_THAT(m_owner.trace, ElementsAre(C, F, C, F, C, S));
    EXPECT_FALSE(m_socket->IsConnecting());
}

TEST_F(XSocketPipeThreadTest, AProcedureStartedFromAGivenUpTryRunsBeforeTheRestOfTheOuterOne) {
    const Testing::StalledPort stalled;
    // The exchange lets only the first failure start a procedure; otherwise each failure would
    // start another and the tries would not end.
    m_owner.onState = [&, nested = false](XSBaseState state) mutable {
        if (state == XSBaseState::ConnectFail && !std::exchange(nested, true)) {
            m_owner.trace.push_back("nested");
            m_socket->ConnectNativeSocket();
        }
    };
    Connect(stalled.Port());
    // Six waits for six tries: the outer procedure's first, the nested one's three, then the outer
    // one's remaining two.
    for (int tries = 0; tries < 6; ++tries)
        Advance(5000);

    EXPECT_THAT(m_owner.trace, ElementsAre(C, F, "nested", C, F, C, F, C, F, C, F, C, F));
    EXPECT_FALSE(m_socket->IsConnecting());
}

TEST_F(XSocketPipeThreadTest, AnInterruptedProcedureEndsWhenTheNestedOneConnects) {
    const Testing::StalledPort stalled;
    FramePeer peer;
    m_owner.onState = [&, nested = false](XSBaseState state) mutable {
        // Connect also replaces the stalled address, so the nested procedure reaches a peer that
        // accepts.
        if (state == XSBaseState::ConnectFail && !std::exchange(nested, true))
            Connect(peer.Port());
    };
    Connect(stalled.Port());
    Advance(5000);
    ASSERT_TRUE(UntilState(XSBaseState::ConnectSucc));
    EXPECT_FALSE(m_socket->IsConnecting());

    // Time enough for the two tries the outer procedure had left; neither may start, since the
    // link is up.
    Advance(5000);
    Advance(5000);
    EXPECT_THAT(m_owner.trace, ElementsAre(C, F, C, S));
}

// The connect completes on the network thread, but the frame clock has passed the wait before the main thread
// looks: the try is given up, and its success is never reported.
TEST_F(XSocketPipeThreadTest, ACompletionThatComesAfterTheWaitChangesNothing) {
    FramePeer peer;
    Connect(peer.Port());
    peer.Accept();
    peer.Send(FramePeer::Framed(Proto::CmdHeartBeatReq, {}));
    // The connection delivers only once its connect has completed.
    ASSERT_TRUE(UntilSeen([&] { return m_socket->Delivered() == 1; }));

    // The next try, to the same listening peer, may connect within this very step.
    Advance(5000);
    ASSERT_TRUE(UntilState(XSBaseState::ConnectSucc));
    // The one ConnectSucc belongs to the second try. The first connection's message was delivered,
    // but its Received report is dropped along with the try.
    EXPECT_THAT(m_owner.trace, ElementsAre(C, F, C, S));
}

// Each quiet close, once while a broken connection's report waits, once while messages stream in.
TEST_F(XSocketPipeThreadTest, AfterAQuietCloseNothingOfTheConnectionIsDeliveredOrReported) {
    // Each close takes the owning pointer by reference, so that one of them can destroy the socket
    // and leave the pointer null for the checks below.
    const std::pair<const char*, std::function<void(std::unique_ptr<QueueingSocket>&)>> closes[] = {
        {"ClosetTest", [](auto& socket) { socket->ClosetTest(); }},
        {"Destroy", [](auto& socket) { socket->Destroy(); }},
        {"destruction", [](auto& socket) { socket.reset(); }},
    };
    Bytes stream;
    // 200,000 frames of 8 bytes make 1.6 million bytes, so that the close can fall while messages
    // are still coming in.
    for (int frame = 0; frame < 200'000; ++frame) {
        const Bytes heartbeat = FramePeer::Framed(Proto::CmdHeartBeatReq, {});
        stream.insert(stream.end(), heartbeat.begin(), heartbeat.end());
    }
    for (const bool isBroken : {true, false}) {
        for (const auto& [name, close] : closes) {
            SCOPED_TRACE(fmt::format("{}, {}", name, isBroken ? "broken" : "streaming"));
            m_owner.trace.clear();
            m_socket = std::make_unique<QueueingSocket>(XConnectType::SOCKET_MAIN, m_owner);
            FramePeer peer;
            Connect(peer.Port());
            peer.Accept();
            ASSERT_TRUE(UntilState(XSBaseState::ConnectSucc));

            if (isBroken) {
                peer.Send(FramePeer::Framed(Proto::CmdHeartBeatReq, {}));
                peer.Close();
                // UntilSeen applies nothing, so the reports of the message and the break are still
                // waiting when the close comes.
                ASSERT_TRUE(UntilSeen([&] { return m_socket->Ends() == 1; }));
            } else {
                peer.Send(stream);
                ASSERT_TRUE(UntilSeen([&] { return m_socket->Delivered() > 0; }));
            }
            close(m_socket);
            // Read after the close: from here on the count must not move.
            const int delivered = m_socket ? m_socket->Delivered() : 0;

            if (!isBroken) {
                EXPECT_TRUE(peer.AwaitClientClose());
            }
            if (m_socket) {
                // Dispatch runs a release left in the queue, and the second ApplyReports would
                // then bring out the break if the close had not dropped it.
                m_socket->ApplyReports();
                m_socket->Dispatch();
                m_socket->ApplyReports();
                EXPECT_EQ(m_socket->Delivered(), delivered);
                EXPECT_FALSE(m_socket->IsConnecting());
            }
            EXPECT_THAT(m_owner.trace, ElementsAre(C, S));
        }
    }
}

TEST_F(XSocketPipeThreadTest, ReportsThatTheOwnerHoldsBackWaitForALaterStep) {
    FramePeer peer;
    Connect(peer.Port());
    peer.Accept();
    peer.Send(FramePeer::Joined(
        {FramePeer::Framed(Proto::CmdHeartBeatReq, {}), FramePeer::Framed(Proto::CmdHeartBeatReq, {})}));
    ASSERT_TRUE(UntilSeen([&] { return m_socket->Delivered() == 2; }));

    Testing::Trace steps;
    for (int step = 0; step < 4; ++step) {
        m_owner.reportsLeft = 1;
        m_socket->ApplyReports();
        steps.push_back(fmt::format("{}", m_owner.trace.size()));
    }
    // Connecting is already in the trace, so a budget of one report a step gives 2, 3 and 4
    // entries; the last step finds nothing left.
    EXPECT_THAT(steps, ElementsAre("2", "3", "4", "4"));
    EXPECT_THAT(m_owner.trace, ElementsAre(C, S, "Received", "Received"));
}

TEST_F(XSocketPipeThreadTest, TheServerAddressIsNumericTextAndItsPortFitsTheField) {
    // A host name, an empty text, an address with too few parts and one with a digit that is not
    // hexadecimal.
    for (const char* address : {"localhost", "", "10.0.0", "::g"}) {
        EXPECT_THROW(m_socket->InitClient(address, 80), std::invalid_argument) << address;
    }
    for (const int32_t port : {-1, 65536}) {
        EXPECT_THROW(m_socket->InitClient("127.0.0.1", port), std::invalid_argument) << port;
    }

    m_socket->InitClient("::1", 7);
    EXPECT_TRUE(m_socket->EqualsIPAddress("::1", 7));
    // The address is compared as text: 0::1 names the same host as ::1 but does not match.
    EXPECT_FALSE(m_socket->EqualsIPAddress("0::1", 7));
    EXPECT_FALSE(m_socket->EqualsIPAddress("::1", 8));
    EXPECT_TRUE(m_owner.trace.empty());

    // A connect tried all the same fails each try, and reaches no other port.
    FramePeer peer;
    // Cut to 16 bits, the second port would be the peer's own, so a connect that narrowed it would
    // succeed.
    const std::pair<const char*, int32_t> refused[] = {{"localhost", peer.Port()},
                                                       {FramePeer::kAddress, peer.Port() + 65536}};
    for (const auto& [address, port] : refused) {
        SCOPED_TRACE(fmt::format("{} {}", address, port));
        EXPECT_THROW(m_socket->InitClient(address, port), std::invalid_argument);
        m_owner.trace.clear();
        m_socket->ConnectNativeSocket();
        // The tries fail within the call itself, with no Connecting, no wait and no use of the
        // address that was set before.
        EXPECT_THAT(m_owner.trace, ElementsAre(F, F, F));
        EXPECT_FALSE(m_socket->IsConnecting());
    }
}

}  // namespace
}  // namespace Zorlo
