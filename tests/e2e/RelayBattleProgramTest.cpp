// zorlo --battle --relay: two client processes fight the sample's battles against each other, headless,
// through the battle relay of zorlo-sample-server, and mostly over a proxy that misbehaves.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/proto/ParseProto.h"
#include "net/proto/Battle.pb.h"
#include "support/FrameProxy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace Zorlo::Testing {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Frame = FrameProxy::Frame;
using Way = FrameProxy::Way;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// So that a battle of some thousand frames takes seconds.
constexpr int kFrameMs = 4;
constexpr int32_t kDigestCommand = 11;
constexpr int32_t kSideA = 1;
constexpr int32_t kSideB = 2;

std::string SampleBattle(const std::string& name) {
    return Engine::DeviceFacts().dataFolder + "/battles/" + name + ".json";
}

/// One client process, headless, playing its side of every file through the relay at `port`.
class Fighter {
public:
    Fighter(int port, const std::string& side, const std::vector<std::string>& files,
            std::vector<std::string> options = {}) {
        options.insert(options.end(), {"--headless", "--mute", "--digests", "--home", m_home.Path(),
                                       "--relay", fmt::format("127.0.0.1:{}", port), "--side", side});
        for (const std::string& file : files)
            options.insert(options.end(), {"--battle", file});
        m_program.emplace("zorlo", options);
    }

    /// Every line up to the end of its output, which comes when it quits.
    std::vector<Json> Lines() {
        std::vector<Json> lines;
        for (std::string line = m_program->ReadLine(); !line.empty(); line = m_program->ReadLine())
            lines.push_back(Json::parse(line, nullptr, false));
        return lines;
    }
    /// Once it has quit.
    int ExitCode() { return m_program->Stop(0); }
    std::string Errors() const { return m_program->Errors(); }

private:
    TempFolder m_home;
    std::optional<RunningProgram> m_program;
};

/// What the two fighters printed, each having quit with 0.
struct Outcome {
    std::vector<Json> a;
    std::vector<Json> b;
};

Outcome LinesOf(Fighter& a, Fighter& b) {
    Outcome outcome{a.Lines(), b.Lines()};
    EXPECT_EQ(a.ExitCode(), 0) << a.Errors();
    EXPECT_EQ(b.ExitCode(), 0) << b.Errors();
    return outcome;
}

/// The two lines are those of one battle, seen from either side.
void ExpectOneBattle(const Json& a, const Json& b, const std::string& how) {
    ASSERT_TRUE(a.is_object() && b.is_object()) << how;
    // A client with frames waiting when the peer's end message comes is ended by it one frame short of its
    // own end, and may miss that frame's digest and its own result record.
    EXPECT_FALSE(a["digests"].empty()) << how;
    const Json& fewer = a["digests"].size() <= b["digests"].size() ? a["digests"] : b["digests"];
    const Json& more = &fewer == &a["digests"] ? b["digests"] : a["digests"];
    EXPECT_LE(more.size() - fewer.size(), 1u) << how;
    EXPECT_TRUE(std::equal(fewer.begin(), fewer.end(), more.begin())) << how;
    const std::map<std::string, std::string> opposite{{"Win", "Lost"}, {"Lost", "Win"}, {"Draw", "Draw"}};
    ASSERT_TRUE(opposite.contains(a["end"])) << how << ": " << a["end"];
    EXPECT_EQ(b["end"], opposite.at(a["end"])) << how;

    // Each client's record gives its own result; the rest is the battle's.
    const std::map<std::string, int> results{{"Win", 0}, {"Lost", 1}, {"Draw", 2}};
    ASSERT_TRUE(a["result"].is_object() || b["result"].is_object()) << how;
    for (const Json* line : {&a, &b}) {
        if ((*line)["result"].is_object()) {
            EXPECT_EQ((*line)["result"]["Result"], results.at((*line)["end"])) << how;
        }
    }
    if (!a["result"].is_object() || !b["result"].is_object())
        return;
    // The record's frame count is the frames granted when it was built: a client that has frames waiting is
    // granted the next before it has run it, so the two may be one apart.
    const int maxFrameA = a["result"]["MaxFrame"];
    const int maxFrameB = b["result"]["MaxFrame"];
    EXPECT_LE(std::abs(maxFrameA - maxFrameB), 1) << how;
    Json battleA = a["result"];
    Json battleB = b["result"];
    for (Json* battle : {&battleA, &battleB}) {
        battle->erase("Result");
        battle->erase("MaxFrame");
    }
    EXPECT_EQ(battleA, battleB) << how;
}

/// The sides named by the digest commands among the frames.
std::set<int32_t> DigestSides(const std::vector<Frame>& frames) {
    std::set<int32_t> sides;
    for (const Frame& frame : frames) {
        if (frame.msgId != ZProto::CmdPvpClientTransform)
            continue;
        const auto command = ParseProto<ZProto::PvpClientTransformBoth>(frame.body);
        if (command.msgid() == kDigestCommand) {
            ByteArrayReadOnly payload(AsBytes(command.msg()));
            sides.insert(payload.ReadInt());
        }
    }
    return sides;
}

size_t CountOf(const std::vector<Frame>& frames, int32_t msgId) {
    return static_cast<size_t>(
        std::ranges::count_if(frames, [msgId](const Frame& frame) { return frame.msgId == msgId; }));
}

class RelayBattleProgram : public testing::Test {
protected:
    void SetUp() override {
        m_server.emplace(
            "zorlo-sample-server",
            std::vector<std::string>{"--login-port", "0", "--game-port", "0", "--http-port", "0",
                                     "--relay-port", "0", "--frame-ms", std::to_string(kFrameMs)});
        const std::string line = m_server->ReadLine();
        ASSERT_NE(line, "") << m_server->Errors();
        m_relayPort = Json::parse(line).at("relay");
    }

    void TearDown() override {
        if (m_server) {
            EXPECT_EQ(m_server->Stop(SIGTERM), 0) << m_server->Errors();
        }
    }

    /// Waits, a bounded time, until two links of the proxy have sent a digest: the fight is under way. On the
    /// stepped clock a slow connect may be tried again, which leaves a link that carries nothing.
    static void AwaitFight(const FrameProxy& proxy, size_t firstLink = 0) {
        const auto deadline = std::chrono::steady_clock::now() + FrameProxy::kPatience;
        const auto fighting = [&] {
            size_t count = 0;
            for (size_t link = firstLink; link < proxy.Links(); ++link)
                count += DigestSides(proxy.Seen(link, Way::ToServer)).empty() ? 0 : 1;
            return count;
        };
        while (fighting() < 2) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the fight never got under way");
            std::this_thread::sleep_for(1ms);
        }
    }

    /// Waits, a bounded time, until the relay has formed its first battle, then lets it grant frames for
    /// `fighting` and stops it.
    void StopTheRelayInTheFirstFight(std::chrono::steady_clock::duration patience,
                                     std::chrono::steady_clock::duration fighting) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (m_server->Errors().find("battle 1 formed") == std::string::npos) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << m_server->Errors();
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(fighting);
        EXPECT_EQ(m_server->Stop(SIGTERM), 0);
        m_server.reset();
    }

    /// The last line of a client whose link to the relay broke off in the fight.
    std::string LostLine(const std::string& file) const {
        return fmt::format("zorlo: {}: the link to the battle relay at 127.0.0.1:{} is lost\n", file,
                           m_relayPort);
    }

    /// Each client has given up with no result and this last line on standard error.
    static void ExpectGaveUp(std::initializer_list<Fighter*> fighters, const std::string& line) {
        for (Fighter* fighter : fighters) {
            EXPECT_THAT(fighter->Lines(), IsEmpty());
            EXPECT_EQ(fighter->ExitCode(), 1);
            EXPECT_THAT(fighter->Errors(), EndsWith(line));
        }
    }

    std::optional<RunningProgram> m_server;
    int m_relayPort = 0;
};

TEST_F(RelayBattleProgram, TwoClientsAtTheirOwnFrameRatesFightOneBattleOverAProxyThatDelaysSplitsAndRepeats) {
    FrameProxy proxy(m_relayPort, {.delay = 3ms, .pieces = 3, .piecePause = 1ms, .repeatToClients = true});
    // Its heroes are apt to decide it before the time runs out.
    const std::string skirmish = SampleBattle("skirmish");
    Fighter a(proxy.Port(), "A", {skirmish}, {"--frame-rate", "60"});
    Fighter b(proxy.Port(), "B", {skirmish}, {"--frame-rate", "24"});
    const Outcome lines = LinesOf(a, b);
    ASSERT_EQ(lines.a.size(), 1u);
    ASSERT_EQ(lines.b.size(), 1u);
    ExpectOneBattle(lines.a[0], lines.b[0], "skirmish");

    // Each client played its side's big skills, and sent its digests, and had the other's. On the stepped
    // clock a slow connect may run out of time and be tried again, which leaves a link that carried nothing.
    std::set<int32_t> sidesSent;
    size_t battleLinks = 0;
    for (size_t link = 0; link < proxy.Links(); ++link) {
        const std::vector<Frame> sent = proxy.Seen(link, Way::ToServer);
        const std::set<int32_t> own = DigestSides(sent);
        if (own.empty() && CountOf(sent, ZProto::CmdPvpSendSkill) == 0)
            continue;
        ++battleLinks;
        ASSERT_EQ(own.size(), 1u) << "link " << link;
        const int32_t side = *own.begin();
        sidesSent.insert(side);
        EXPECT_GT(CountOf(sent, ZProto::CmdPvpSendSkill), 0u) << "side " << side;
        EXPECT_EQ(DigestSides(proxy.Seen(link, Way::ToClient)), (std::set<int32_t>{kSideA, kSideB}))
            << "side " << side;
    }
    EXPECT_EQ(battleLinks, 2u);
    EXPECT_EQ(sidesSent, (std::set<int32_t>{kSideA, kSideB}));
}

TEST_F(RelayBattleProgram, OneUnitOtherwiseOnOneClientEndsBothAsNotSame) {
    Json moved = Json::parse(Files::Read(SampleBattle("duel")));
    moved["BHeroList"][0]["Soldier"]["SoldierNum"] = 990;
    const TempFolder starts;
    Fighter a(m_relayPort, "A", {SampleBattle("duel")});
    Fighter b(m_relayPort, "B", {starts.Write("moved.json", moved.dump())});
    const Outcome lines = LinesOf(a, b);
    ASSERT_EQ(lines.a.size(), 1u);
    ASSERT_EQ(lines.b.size(), 1u);
    EXPECT_EQ(lines.a[0]["end"], "NotSame");
    EXPECT_EQ(lines.b[0]["end"], "NotSame");
    EXPECT_NE(lines.a[0]["digests"], lines.b[0]["digests"]);
}

// Both links cut in the fight: each client, its link made again, logs out and fights the same file afresh,
// and then the next file.
TEST_F(RelayBattleProgram, ACutFightIsFoughtAgainAfterAReloginAndTheNextFileFollowsInTheSameProcesses) {
    FrameProxy proxy(m_relayPort);
    const std::vector<std::string> files{SampleBattle("duel"), SampleBattle("skirmish")};
    Fighter a(proxy.Port(), "A", files);
    Fighter b(proxy.Port(), "B", files, {"--frame-rate", "30"});
    AwaitFight(proxy);
    proxy.CutAll();
    const Outcome lines = LinesOf(a, b);
    ASSERT_EQ(lines.a.size(), 2u);
    ASSERT_EQ(lines.b.size(), 2u);
    ExpectOneBattle(lines.a[0], lines.b[0], "duel");
    ExpectOneBattle(lines.a[1], lines.b[1], "skirmish");
    // The cut battle, the one fought again, and the next file's.
    EXPECT_THAT(m_server->Errors(), HasSubstr("battle 3 formed"));
    EXPECT_THAT(m_server->Errors(), Not(HasSubstr("battle 4 formed")));
}

TEST_F(RelayBattleProgram, WhenTheRelayDiesInTheFightBothClientsGiveUpWithALineOnStandardError) {
    const std::string duel = SampleBattle("duel");
    Fighter a(m_relayPort, "A", {duel});
    Fighter b(m_relayPort, "B", {duel});
    ASSERT_NO_FATAL_FAILURE(
        StopTheRelayInTheFirstFight(FrameProxy::kPatience, 50 * std::chrono::milliseconds(kFrameMs)));
    ExpectGaveUp({&a, &b}, LostLine(duel));
}

// On the real clock a client runs no more frames than it draws, and falls behind the relay's pace: when the
// relay dies it still has granted frames to run, and sends while its link is being made again. That logs it
// out, and it fights the file again, but a relay that it has fought through is lost to it, not out of reach.
TEST_F(RelayBattleProgram, AClientBehindTheFramesGrantedWhenTheRelayDiesSaysItsLinkIsLost) {
    const std::string duel = SampleBattle("duel");
    Fighter behind(m_relayPort, "A", {duel}, {"--realtime"});
    Fighter b(m_relayPort, "B", {duel});
    // Its session makes its first connect ten seconds after the start. Granted at 250 frames a second and
    // drawn at 60, a second leaves it well over 30 frames behind: more than the frames between two of its
    // digests.
    ASSERT_NO_FATAL_FAILURE(StopTheRelayInTheFirstFight(3 * FrameProxy::kPatience, 1s));
    ExpectGaveUp({&behind, &b}, LostLine(duel));
    // What the client sent meanwhile found no link.
    EXPECT_THAT(behind.Errors(), HasSubstr("socket.IsAlive is false"));
}

// A relay that keeps both links up but grants no more frames: each client gives up after a bounded wait,
// with a line on standard error. Few frames a second make that wait few frames, also in a slow build.
TEST_F(RelayBattleProgram, WhenTheRelayStopsGrantingFramesBothClientsGiveUpAfterABoundedWait) {
    FrameProxy proxy(m_relayPort);
    const std::string duel = SampleBattle("duel");
    Fighter a(proxy.Port(), "A", {duel}, {"--frame-rate", "5"});
    Fighter b(proxy.Port(), "B", {duel}, {"--frame-rate", "10"});
    AwaitFight(proxy);
    proxy.SetOptions({.delay = std::chrono::hours(1)});

    const std::string silent =
        fmt::format("zorlo: {}: the battle relay at 127.0.0.1:{} has granted no frame for too long\n", duel,
                    proxy.Port());
    ExpectGaveUp({&a, &b}, silent);
}

// Numbered past what the relay has sent, the damaged commands go ahead of its next messages, which both
// clients then drop alike.
TEST_F(RelayBattleProgram, DamagedCommandsAsIfFromTheRelayAreDroppedAndTheBattleEndsCleanly) {
    FrameProxy proxy(m_relayPort);
    Fighter a(proxy.Port(), "A", {SampleBattle("duel")});
    Fighter b(proxy.Port(), "B", {SampleBattle("duel")});
    AwaitFight(proxy);
    int32_t lastUniqueId = 0;
    for (size_t link = 0; link < proxy.Links(); ++link) {
        for (const Frame& frame : proxy.Seen(link, Way::ToClient)) {
            if (frame.msgId == ZProto::CmdPvpFrameGame)
                lastUniqueId = std::max(lastUniqueId, ParseProto<ZProto::PvpFrameRes>(frame.body).uniqueid());
        }
    }
    ZProto::PvpClientTransformBoth cutDigest;
    cutDigest.set_uniqueid(lastUniqueId + 50);
    cutDigest.set_msgid(kDigestCommand);
    cutDigest.set_msg(std::string("\x02\x00", 2));
    ZProto::PvpSendSkillBoth castByNoOne;
    castByNoOne.set_uniqueid(lastUniqueId + 51);
    castByNoOne.set_unitkey(987'654);
    castByNoOne.set_skillid(1);
    castByNoOne.set_targetunitkey(1);
    proxy.InjectToAll(ZProto::CmdPvpClientTransform, SerializeProto(cutDigest));
    proxy.InjectToAll(ZProto::CmdPvpSendSkill, SerializeProto(castByNoOne));
    proxy.InjectToAll(ZProto::CmdPvpSendSkill, std::vector<uint8_t>{0xff, 0xff, 0xff});

    const Outcome lines = LinesOf(a, b);
    ASSERT_EQ(lines.a.size(), 1u);
    ASSERT_EQ(lines.b.size(), 1u);
    for (const Json* line : {&lines.a[0], &lines.b[0]})
        EXPECT_GE((*line)["errors"], 2) << line->dump();
    // Dropped alike, the relay's messages leave the two battles as one; else they part, and end as such.
    if (lines.a[0]["end"] == "NotSame")
        EXPECT_EQ(lines.b[0]["end"], "NotSame");
    else
        ExpectOneBattle(lines.a[0], lines.b[0], "duel");
}

// Replay headers and replay data in the fight, and frames again under unique ids that the relay used long
// ago, over and over and then in a flood, to one of the two clients alone: it drops them all, and the two
// battles stay one. A header taken would reseed that client's battle alone.
TEST_F(RelayBattleProgram, StrayReplayMessagesAndStaleFramesFromTheRelayChangeNeitherBattle) {
    FrameProxy proxy(m_relayPort);
    const std::string duel = SampleBattle("duel");
    Fighter a(proxy.Port(), "A", {duel});
    Fighter b(proxy.Port(), "B", {duel}, {"--frame-rate", "30"});
    AwaitFight(proxy);
    size_t fighting = 0;
    while (DigestSides(proxy.Seen(fighting, Way::ToServer)).empty())
        ++fighting;
    ZProto::GetWarsPlayBackBeginRes header;
    header.set_seed(99);
    header.set_mapid(1);
    header.set_totaltime(5);
    ZProto::GetBattleDataRes data;
    ZProto::PvpEndBoth& end = *data.add_pvpendboth();
    end.set_frameno(1);
    end.set_uniqueid(1);
    end.set_bresult(ZProto::Lost);
    ZProto::PvpFrameRes stale;
    stale.set_frameno(1);
    stale.set_uniqueid(1);
    for (int round = 0; round < 100; ++round) {
        proxy.Inject(fighting, ZProto::CmdGetWarsPlayBackBegin, SerializeProto(header));
        proxy.Inject(fighting, ZProto::CmdGetWarsPlayBackData, SerializeProto(data));
        proxy.Inject(fighting, ZProto::CmdPvpFrameGame, SerializeProto(stale));
        std::this_thread::sleep_for(std::chrono::milliseconds(kFrameMs));
    }
    // Then a flood of them, which the client reads no faster than it dispatches.
    for (int copy = 0; copy < 20'000; ++copy)
        proxy.Inject(fighting, ZProto::CmdPvpFrameGame, SerializeProto(stale));

    const Outcome lines = LinesOf(a, b);
    ASSERT_EQ(lines.a.size(), 1u);
    ASSERT_EQ(lines.b.size(), 1u);
    ExpectOneBattle(lines.a[0], lines.b[0], "duel");
}

}  // namespace
}  // namespace Zorlo::Testing
