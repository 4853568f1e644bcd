// The battle relay of zorlo-sample-server, spoken to by two clients over real sockets as the client speaks
// in a battle against another player: ready, then frames, inputs and the end.
#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "net/proto/Battle.pb.h"
#include "net/proto/Core.pb.h"
#include "support/Fixtures.h"
#include "support/FrameClient.h"
#include "support/RunProgram.h"

namespace Zorlo::Testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Frame = FrameClient::Frame;

// Passed to the server as `--frame-ms`, and also the unit of the waits below: ten intervals, 200
// ms, is how long a client listens before it counts as having been sent nothing.
constexpr std::chrono::milliseconds kFrameInterval{20};

ZProto::PvpReadyReq Ready() {
    ZProto::PvpReadyReq ready;
    ready.set_rate(100);
    return ready;
}

/// The message that a frame from the relay carries, by its id.
std::unique_ptr<google::protobuf::Message> Parsed(const Frame& frame) {
    // The id alone picks the concrete type, since a body does not say what it is. An id outside
    // this list throws, which fails the test that reads the frame.
    std::unique_ptr<google::protobuf::Message> message;
    switch (frame.msgId) {
        case ZProto::CmdPvpFrameGame: message = std::make_unique<ZProto::PvpFrameRes>(); break;
        case ZProto::CmdPvpEndGame: message = std::make_unique<ZProto::PvpEndBoth>(); break;
        case ZProto::CmdPvpSendSoldiers: message = std::make_unique<ZProto::PvpSendSoldiersBoth>(); break;
        case ZProto::CmdPvpSendSkill: message = std::make_unique<ZProto::PvpSendSkillBoth>(); break;
        case ZProto::CmdPvpClientTransform:
            message = std::make_unique<ZProto::PvpClientTransformBoth>();
            break;
        default: throw std::runtime_error("the relay sent id " + std::to_string(frame.msgId));
    }
    ParseProto(frame.body, *message);
    return message;
}

// Every message that the relay sends has it as its second field.
int32_t UniqueIdOf(const Frame& frame) {
    const auto message = Parsed(frame);
    // The field is looked up by this exact name and read as an int32, so one function serves all
    // the types in `Parsed`. A type added there needs such a field too, because the lookup gives
    // null for a name it does not find.
    return message->GetReflection()->GetInt32(*message,
                                              message->GetDescriptor()->FindFieldByName("UniqueId"));
}

/// The input as the client sent it, numbered as the relay numbers it.
template <class Message>
Frame Stamped(int32_t msgId, Message message, int32_t uniqueId) {
    // `message` is a copy, so a test can stamp the same input again with another number. A number
    // that the sender had set is overwritten.
    message.set_uniqueid(uniqueId);
    return {msgId, SerializeProto(message)};
}

ZProto::PvpFrameRes FrameOf(const Frame& frame) {
    // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
    // After a wrong id the body is still parsed as a frame.
    EXPECT_EQ(frame.msgId, ZProto::CmdPvpFrameGame);
    return ParseProto<ZProto::PvpFrameRes>(frame.body);
}

class BattleRelayTest : public testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system choose free ports, so runs side by side do not collide.
        m_server.emplace("zorlo-sample-server",
                         std::vector<std::string>{"--login-port", "0", "--game-port", "0", "--http-port", "0",
                                                  "--relay-port", "0", "--frame-ms",
                                                  std::to_string(kFrameInterval.count())});
        // The server's first line of output is JSON that names the ports it got. The relay's port
        // is known only from here, so no client can be made before this.
        const std::string line = m_server->ReadLine();
        ASSERT_NE(line, "") << m_server->Errors();
        m_relayPort = nlohmann::json::parse(line).at("relay");
    }
    // Every test of this fixture thus also checks that the server ends with exit code 0 on
    // SIGTERM.
    void TearDown() override { EXPECT_EQ(m_server->Stop(SIGTERM), 0) << m_server->Errors(); }

    /// A battle of two new clients, ready in this order.
    struct Battle {
        // Optional, so that a test can close one connection with `reset()` while the other stays
        // open.
        std::optional<FrameClient> first;
        std::optional<FrameClient> second;
    };
    // `first` connects and sends before `second`. The test of spoiled battles relies on this when
    // it expects the first client of each battle to have the odd number.
    void Form(Battle& battle) {
        battle.first.emplace(m_relayPort);
        battle.second.emplace(m_relayPort);
        battle.first->Send(ZProto::CmdPvpReadyLoadData, Ready());
        battle.second->Send(ZProto::CmdPvpReadyLoadData, Ready());
    }

    /// The next frame, which has to come.
    static Frame Next(FrameClient& client) {
        // Throwing ends the test at once. Loops that read until a certain frame comes would
        // otherwise never stop once the relay had gone silent.
        std::optional<Frame> frame = client.ReceiveFrame();
        if (!frame)
            throw std::runtime_error("the relay sent nothing more");
        return *std::move(frame);
    }

    std::optional<RunningProgram> m_server;
    int m_relayPort = 0;
};

TEST_F(BattleRelayTest, GrantsNothingBeforeBothAreReadyThenTheSameFramesToBothAtItsPace) {
    FrameClient first(m_relayPort);
    FrameClient second(m_relayPort);
    first.Send(ZProto::CmdPvpReadyLoadData, Ready());
    // A heartbeat request without a body, written out as bytes. It follows the ready message on
    // the same connection, so its answer shows that the relay is reading from this client, and
    // that no frame was granted before it.
    first.SendRaw(std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Next(first).msgId, Proto::CmdHeartBeatResp);
    EXPECT_TRUE(first.Silent(10 * kFrameInterval));
    // No further wait is needed: the second client was connected during the 200 ms that the first
    // one listened.
    EXPECT_TRUE(second.Silent(0ms));

    // Taken before the message goes out, so the measured time cannot be shorter than the relay's
    // own. Ten frames at 20 ms need at least 200 ms, while at 100 ms each they would need 1000 ms.
    const auto ready = Clock::now();
    second.Send(ZProto::CmdPvpReadyLoadData, Ready());
    constexpr int kFrames = 10;
    for (int32_t number = 1; number <= kFrames; ++number) {
        const Frame granted = Next(first);
        EXPECT_EQ(FrameOf(granted).frameno(), number);
        // Nobody sends an input in this battle, so only frames use up numbers and the two counts
        // stay equal.
        EXPECT_EQ(UniqueIdOf(granted), number);
        EXPECT_EQ(Next(second), granted);
    }
    // Each frame is due one interval after the one before, and the interval is the option's, not the
    // 100 ms of a logic frame.
    const auto took = Clock::now() - ready;
    EXPECT_GE(took, kFrames * kFrameInterval);
    EXPECT_LT(took, kFrames * 100ms);
    EXPECT_THAT(m_server->Errors(), HasSubstr("battle relay: battle 1 formed by clients 1 and 2"));
}

TEST_F(BattleRelayTest, RelaysTheInputsToBothInOneOrderNumberedWithTheFramesUntilTheFirstEnd) {
    Battle battle;
    Form(battle);
    FrameClient& first = *battle.first;
    FrameClient& second = *battle.second;
    // Both read frame 1 before any input is sent. That fixes number 1 to the frame, and the count
    // below can start at 2.
    ASSERT_EQ(FrameOf(Next(first)).frameno(), 1);
    ASSERT_EQ(FrameOf(Next(second)).frameno(), 1);

    ZProto::PvpSendSkillBoth skill;
    skill.set_frameno(1);
    skill.set_uniqueid(777);  // The relay's number takes its place.
    skill.set_actorid(10);
    skill.set_unitkey(5);
    skill.set_skillid(9);
    skill.set_targetunitkey(-1);
    ZProto::PvpClientTransformBoth digest;
    digest.set_frameno(30);
    digest.set_actorid(20);
    digest.set_msgid(11);
    // The length is given because the text holds zero bytes; without it the string would end at
    // the first of them and keep one byte of the eight.
    digest.set_msg(std::string("\x01\x00\x00\x00\x1e\x00\x00\x00", 8));
    ZProto::PvpSendSoldiersBoth card;
    card.set_actorid(10);
    card.set_cardid(4);
    card.mutable_birthpos()->set_x(100);
    card.mutable_birthpos()->set_z(-200);
    ZProto::PvpEndBoth won;
    won.set_frameno(41);
    won.set_aresult(ZProto::Win);
    won.set_bresult(ZProto::Lost);
    // The opposite result, so that the end that arrives tells which of the two the relay took.
    ZProto::PvpEndBoth lost = won;
    lost.set_aresult(ZProto::Lost);
    lost.set_bresult(ZProto::Win);

    // Both send at once; then both end, and only the first end that the relay takes counts.
    first.Send(ZProto::CmdPvpSendSkill, skill);
    second.Send(ZProto::CmdPvpClientTransform, digest);
    first.Send(ZProto::CmdPvpSendSoldiers, card);
    second.Send(ZProto::CmdPvpClientTransform, digest);
    first.Send(ZProto::CmdPvpEndGame, won);
    second.Send(ZProto::CmdPvpEndGame, lost);
    // Sent after this client's own end, so it must not come out: `fromFirst` below has room for
    // one skill only.
    first.Send(ZProto::CmdPvpSendSkill, skill);

    // Collects everything up to and including the end, then listens for 200 ms more. Another
    // frame, the second end or the late skill would break that silence.
    const auto untilTheEnd = [&](FrameClient& client) {
        std::vector<Frame> frames;
        while (frames.empty() || frames.back().msgId != ZProto::CmdPvpEndGame)
            frames.push_back(Next(client));
        EXPECT_TRUE(client.Silent(10 * kFrameInterval)) << "after the end";
        return frames;
    };
    const std::vector<Frame> toFirst = untilTheEnd(first);
    // Compares ids, bodies and order at once, so the checks below need to go through one list
    // only.
    EXPECT_EQ(untilTheEnd(second), toFirst);

    // Frame 1 took number 1; what follows is numbered in the order in which it comes, with no gap, and
    // carries what its sender sent.
    std::vector<int32_t> fromFirst;
    std::vector<int32_t> fromSecond;
    int32_t frameNo = 1;
    for (size_t at = 0; at < toFirst.size(); ++at) {
        const Frame& frame = toFirst[at];
        // Index 0 is the first message after frame 1, so it has number 2. If a skill comes first
        // and a frame next, the skill has number 2 and the frame number 3, though its `frameno` is
        // 2.
        const int32_t number = static_cast<int32_t>(at) + 2;
        SCOPED_TRACE(number);
        switch (frame.msgId) {
            case ZProto::CmdPvpFrameGame:
                EXPECT_EQ(FrameOf(frame).frameno(), ++frameNo);
                EXPECT_EQ(UniqueIdOf(frame), number);
                break;
            case ZProto::CmdPvpSendSkill:
                EXPECT_EQ(frame, Stamped(frame.msgId, skill, number));
                fromFirst.push_back(frame.msgId);
                break;
            case ZProto::CmdPvpSendSoldiers:
                EXPECT_EQ(frame, Stamped(frame.msgId, card, number));
                fromFirst.push_back(frame.msgId);
                break;
            case ZProto::CmdPvpClientTransform:
                EXPECT_EQ(frame, Stamped(frame.msgId, digest, number));
                fromSecond.push_back(frame.msgId);
                break;
            case ZProto::CmdPvpEndGame:
                // The two ends travel over separate connections, so either may reach the relay
                // first.
                EXPECT_THAT(frame,
                            AnyOf(Stamped(frame.msgId, won, number), Stamped(frame.msgId, lost, number)));
                break;
            default: ADD_FAILURE() << frame.msgId;
        }
    }
    // Order is fixed only within one sender, hence a list for each. The digest was sent twice and
    // has to come twice: equal inputs are not merged.
    EXPECT_THAT(fromFirst, ElementsAre(ZProto::CmdPvpSendSkill, ZProto::CmdPvpSendSoldiers));
    EXPECT_THAT(fromSecond, ElementsAre(ZProto::CmdPvpClientTransform, ZProto::CmdPvpClientTransform));
    EXPECT_THAT(m_server->Errors(), HasSubstr("battle relay: battle 1 over: client "));
}

// One client spoils its battle; the other goes on getting frames until it leaves as well. Every case is a
// battle of its own, one after the other in the same relay.
TEST_F(BattleRelayTest, DropsAClientThatSendsRubbishOrVanishesAndTheBattleGoesOnForTheOther) {
    // Protobuf cannot parse this as any type: the last two bytes each announce another byte, and
    // none follows.
    const Bytes damaged = {'x', 0xff, 0xff};
    ZProto::PvpClientChangeAiSkill skillMode;
    skillMode.set_aiskilltype(3);
    skillMode.set_battleside(1);
    // A command that fills a frame: stamped with a number, it would no longer fit in one.
    ZProto::PvpClientTransformBoth huge;
    huge.set_msgid(11);
    huge.set_msg("secret of the player");
    // The first resize brings the text near its final size, so that its length prefix already
    // takes as many bytes as it will in the end. The second adds exactly what is missing: with 6
    // bytes around the text, say, 65500 + 65534 - 65506 gives 65528, and 6 more make 65534.
    huge.mutable_msg()->resize(65500, '!');
    huge.mutable_msg()->resize(huge.msg().size() + 65534 - huge.ByteSizeLong(), '!');
    ASSERT_EQ(huge.ByteSizeLong(), 65534u);

    // An unknown id is expected to be refused as such even with a damaged body, and the skill mode
    // is refused although it parses, so the id decides before the body does.
    const struct {
        std::string what;
        Bytes sent;  ///< Then the client closes, when `vanishes`.
        bool vanishes;
        std::string logged;  ///< {} stands for the client's number.
    } spoilers[] = {
        {"an id that it does not take", XFrame::Encode(0x7fffffff, damaged), false,
         "dropped client {}: a frame it does not take: id 2147483647, 3 bytes"},
        {"a change of skill mode, which stays on its client",
         XFrame::Encode(ZProto::CmdPvpClientChangeAiSkill, SerializeProto(skillMode)), false,
         "dropped client {}: a frame it does not take: id 21020, 4 bytes"},
        {"a skill that does not parse", XFrame::Encode(ZProto::CmdPvpSendSkill, damaged), false,
         "dropped client {}: a body that does not parse: id 21016, 3 bytes"},
        {"a damaged heartbeat", XFrame::Encode(Proto::CmdHeartBeatReq, damaged), false,
         "dropped client {}: a body that does not parse: id 2, 3 bytes"},
        {"a command too long to relay", XFrame::Encode(ZProto::CmdPvpClientTransform, SerializeProto(huge)),
         false, "dropped client {}: a body too long to relay: id 21018, 65534 bytes"},
        {"a client that vanishes", {}, true, "client {} left"},
        {"half a frame, then nothing", {0x16, 0x52, 0, 0, 10, 0}, true, "client {} left"},
    };
    // The server is shared by all cases, so its numbers run on: battle n has clients 2n - 1 and
    // 2n.
    int battles = 0;
    for (const auto& [what, sent, vanishes, logged] : spoilers) {
        SCOPED_TRACE(what);
        Battle battle;
        Form(battle);
        ++battles;
        ASSERT_EQ(FrameOf(Next(*battle.first)).uniqueid(), 1);
        ASSERT_EQ(FrameOf(Next(*battle.second)).uniqueid(), 1);

        battle.first->SendRaw(sent);
        if (vanishes)
            battle.first.reset();
        else
            EXPECT_TRUE(battle.first->Dropped());
        // Frame 1 has been read, so the other client must now get 2 to 6 without a gap.
        int32_t frameNo = 1;
        for (int more = 0; more < 5; ++more)
            EXPECT_EQ(FrameOf(Next(*battle.second)).frameno(), ++frameNo);
        battle.second.reset();

        const std::string over = fmt::format("battle relay: battle {} over: both clients left", battles);
        // The log comes from another process and may lag behind the closed connections, so it is
        // polled for up to 10 seconds. If the line never comes, the check after the loop reports
        // it.
        for (const auto start = Clock::now(); Clock::now() - start < 10s;) {
            if (m_server->Errors().find(over) != std::string::npos)
                break;
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_THAT(m_server->Errors(), HasSubstr(over));
        // The pattern comes from the table, not from a constant, so fmt needs `runtime`. In the
        // third battle the number is 2 * 3 - 1 = 5.
        EXPECT_THAT(m_server->Errors(), HasSubstr(fmt::format(fmt::runtime(logged), 2 * battles - 1)));
    }
    // The oversized command began with this word; the relay may log its id and size but not its
    // content.
    EXPECT_THAT(m_server->Errors(), Not(HasSubstr("secret")));
}

TEST_F(BattleRelayTest, AReadyClientThatWaitsWhileABattleRunsFightsTheNextOne) {
    Battle battle;
    Form(battle);
    FrameClient waiting(m_relayPort);
    waiting.Send(ZProto::CmdPvpReadyLoadData, Ready());
    EXPECT_EQ(FrameOf(Next(*battle.first)).frameno(), 1);
    // The battle has already granted a frame, so this silence covers a time in which frames are
    // being sent, just not to the third client.
    EXPECT_TRUE(waiting.Silent(10 * kFrameInterval));

    ZProto::PvpEndBoth end;
    end.set_bresult(ZProto::Lost);
    battle.first->Send(ZProto::CmdPvpEndGame, end);
    battle.first.reset();
    battle.second.reset();
    // Connects and gets ready only after the first battle's end was sent, so the client that
    // waited is paired with a newcomer and keeps its earlier ready message.
    FrameClient latest(m_relayPort);
    latest.Send(ZProto::CmdPvpReadyLoadData, Ready());
    for (FrameClient* client : {&waiting, &latest}) {
        const Frame first = Next(*client);
        // Both counts start again at 1 in a new battle.
        EXPECT_EQ(FrameOf(first).frameno(), 1);
        EXPECT_EQ(UniqueIdOf(first), 1);
    }
    EXPECT_THAT(m_server->Errors(), HasSubstr("battle relay: battle 2 formed by clients 3 and 4"));
}

// Needs no fixture, as each run is expected to exit by itself.
TEST(BattleRelayProgram, TakesItsPortAndFrameIntervalAndRefusesAnIntervalThatIsNotPositive) {
    const ProgramResult help = RunProgram("zorlo-sample-server", {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("--relay-port"));
    EXPECT_THAT(help.output, HasSubstr("--frame-ms"));
    // With free ports, a port already in use cannot be what makes the runs below fail.
    const std::vector<std::string> freePorts{"--login-port", "0", "--game-port",  "0",
                                             "--http-port",  "0", "--relay-port", "0"};
    std::vector<std::string> noInterval = freePorts;
    noInterval.insert(noInterval.end(), {"--frame-ms", "0"});
    EXPECT_EQ(RunProgram("zorlo-sample-server", noInterval).exitCode, 2);
    // The interval comes from the environment here, so `--frame-ms` is left out. Zero and a
    // negative value are covered, one by each route.
    EXPECT_EQ(RunProgram("zorlo-sample-server", freePorts, {"ZORLO_FRAME_MS=-5"}).exitCode, 2);
}

}  // namespace
}  // namespace Zorlo::Testing
