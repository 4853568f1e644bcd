// The test proxy, between two clients and the sample server's battle relay in this process: what a battle
// over a network that misbehaves looks like to its clients.
#include <chrono>
#include <optional>

#include "net/proto/Battle.pb.h"
#include "server/SampleServer.h"
#include "support/Fixtures.h"
#include "support/FrameClient.h"
#include "support/FrameProxy.h"

namespace Zorlo::Testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Way = FrameProxy::Way;

constexpr std::chrono::milliseconds kFrameInterval{50};

ZProto::PvpReadyReq Ready() {
    ZProto::PvpReadyReq ready;
    ready.set_rate(100);
    return ready;
}

FrameClient::Frame Next(FrameClient& client) {
    std::optional<FrameClient::Frame> frame = client.ReceiveFrame();
    if (!frame)
        throw std::runtime_error("the proxy passed on nothing more");
    return *std::move(frame);
}

/// The next frame, and checks that its copy follows it.
FrameClient::Frame NextTwice(FrameClient& client) {
    const FrameClient::Frame frame = Next(client);
    EXPECT_EQ(Next(client), frame);
    return frame;
}

/// Reads frames, each twice, until one with the id comes.
FrameClient::Frame NextTwiceWithId(FrameClient& client, int32_t msgId) {
    for (int frames = 0; frames < 100; ++frames) {
        const FrameClient::Frame frame = NextTwice(client);
        if (frame.msgId == msgId)
            return frame;
    }
    throw std::runtime_error("no frame with id " + std::to_string(msgId) + " came");
}

size_t CountId(const std::vector<FrameProxy::Frame>& frames, int32_t msgId) {
    return static_cast<size_t>(std::ranges::count(frames, msgId, &FrameProxy::Frame::msgId));
}

TEST(BattleRelayThroughAProxy, FramesAreDelayedSplitRepeatedInjectedAndCutAndTheRelayGoesOn) {
    const TempFolder resources;
    const SampleServer::SampleServer server({}, resources.Path(), {.frameInterval = kFrameInterval});
    constexpr std::chrono::milliseconds kDelay{60};
    constexpr std::chrono::milliseconds kPause{20};
    FrameProxy proxy(server.Bound().relay,
                     {.delay = kDelay, .pieces = 3, .piecePause = kPause, .repeatToClients = true});
    FrameClient first(proxy.Port());
    ASSERT_TRUE(proxy.AwaitLinks(1));
    FrameClient second(proxy.Port());
    ASSERT_TRUE(proxy.AwaitLinks(2));

    const auto ready = Clock::now();
    first.Send(ZProto::CmdPvpReadyLoadData, Ready());
    second.Send(ZProto::CmdPvpReadyLoadData, Ready());
    // A frame takes two pauses in each of its two copies, more than the relay's interval, so from the first
    // on, the frames come at the pace of the pieces. The ready message went in pieces too.
    constexpr int kFrames = 6;
    for (int32_t number = 1; number <= kFrames; ++number) {
        EXPECT_EQ(ParseProto<ZProto::PvpFrameRes>(NextTwice(first).body).frameno(), number);
        EXPECT_EQ(ParseProto<ZProto::PvpFrameRes>(NextTwice(second).body).frameno(), number);
        if (number == 1) {
            EXPECT_GE(Clock::now() - ready, 2 * kPause + kDelay + kFrameInterval + kDelay + 2 * kPause);
        }
    }
    EXPECT_GE(Clock::now() - ready, 2 * kPause + kDelay + kFrameInterval + kDelay + kFrames * 4 * kPause);

    // What went through counts once each way, copies aside.
    EXPECT_EQ(proxy.Seen(0, Way::ToServer),
              (std::vector<FrameProxy::Frame>{{ZProto::CmdPvpReadyLoadData, SerializeProto(Ready())}}));
    EXPECT_GE(CountId(proxy.Seen(1, Way::ToClient), ZProto::CmdPvpFrameGame), kFrames);
    ZProto::PvpClientTransformBoth digest;
    digest.set_msgid(11);
    first.Send(ZProto::CmdPvpClientTransform, digest);
    for (FrameClient* client : {&first, &second}) {
        const FrameClient::Frame relayed = NextTwiceWithId(*client, ZProto::CmdPvpClientTransform);
        EXPECT_EQ(ParseProto<ZProto::PvpClientTransformBoth>(relayed.body).msgid(), 11);
    }
    EXPECT_EQ(CountId(proxy.Seen(0, Way::ToServer), ZProto::CmdPvpClientTransform), 1u);
    EXPECT_EQ(CountId(proxy.Seen(1, Way::ToClient), ZProto::CmdPvpClientTransform), 1u);

    // Injected frames go where they are sent, as if the relay had sent them.
    const Bytes damaged = {'x', 0xff, 0xff};
    proxy.Inject(1, ZProto::CmdPvpSendSkill, damaged);
    proxy.InjectToAll(ZProto::CmdPvpSendSoldiers, damaged);
    EXPECT_EQ(NextTwiceWithId(second, ZProto::CmdPvpSendSkill).body, damaged);
    EXPECT_EQ(NextTwiceWithId(second, ZProto::CmdPvpSendSoldiers).body, damaged);
    EXPECT_EQ(NextTwiceWithId(first, ZProto::CmdPvpSendSoldiers).body, damaged);
    EXPECT_EQ(CountId(proxy.Seen(0, Way::ToClient), ZProto::CmdPvpSendSkill), 0u);
    EXPECT_EQ(CountId(proxy.Seen(1, Way::ToClient), ZProto::CmdPvpSendSkill), 1u);

    // A cut ends both clients' links; the relay ends their battle and pairs the next two.
    proxy.CutAll();
    EXPECT_TRUE(first.Dropped());
    EXPECT_TRUE(second.Dropped());
    proxy.SetOptions({});
    FrameClient third(proxy.Port());
    FrameClient fourth(proxy.Port());
    for (FrameClient* client : {&third, &fourth})
        client->Send(ZProto::CmdPvpReadyLoadData, Ready());
    for (FrameClient* client : {&third, &fourth}) {
        const auto granted = ParseProto<ZProto::PvpFrameRes>(Next(*client).body);
        EXPECT_EQ(granted.frameno(), 1);
        EXPECT_EQ(granted.uniqueid(), 1);
        EXPECT_EQ(ParseProto<ZProto::PvpFrameRes>(Next(*client).body).frameno(), 2);
    }
    EXPECT_EQ(proxy.Links(), 4u);
}

}  // namespace
}  // namespace Zorlo::Testing
