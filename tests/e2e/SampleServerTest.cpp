// zorlo-sample-server, run as ./run and the scripts run it, and spoken to as the client speaks: the frame
// over a real socket, the real messages, and plain HTTP.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <map>

#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "framework/core/proto/ParseProto.h"
#include "net/XFrame.h"
#include "net/proto/Core.pb.h"
#include "net/proto/vemra/AccountAndWorldMap.pb.h"
#include "net/proto/vemra/Commands.pb.h"
#include "support/Fixtures.h"
#include "support/FrameClient.h"
#include "support/RunProgram.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;
using Json = nlohmann::json;

// Leaves the password unset; the test that looks for a password in the server's errors sets one
// itself.
Vemra::LoginReq Login(const std::string& loginId, const std::string& loginType) {
    Vemra::LoginReq request;
    request.set_kloginid(loginId);
    request.set_klogintype(loginType);
    return request;
}

Vemra::EnterGameReq Enter(int32_t actorId, const std::string& token) {
    Vemra::EnterGameReq request;
    request.set_iactorid(actorId);
    request.set_ktoken(token);
    return request;
}

Vemra::ReconnectGameReq Reconnect(const std::string& token) {
    Vemra::ReconnectGameReq request;
    request.set_ktoken(token);
    return request;
}

// The server's clock: std::time reads a coarser one, which can still show the last second after the server's
// has turned.
int64_t Now() {
    // The cast cuts to whole seconds, so 12.9 becomes 12. The bounds taken around a request are
    // therefore as coarse as the seconds the server sends, and can be compared with them directly.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class SampleServerTest : public testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        // googletest runs TearDown even after a fatal failure in SetUp, so the program may never
        // have been started. Where it was, the test also requires that SIGTERM ends it with exit
        // code 0.
        if (m_server) {
            EXPECT_EQ(m_server->Stop(SIGTERM), 0) << m_server->Errors();
        }
    }

    /// On free ports. Without a folder of resources, the server serves the packed sample's.
    void Start(const std::vector<std::string>& more = {}) {
        // Port 0 lets the system choose, so tests can run side by side. The real numbers are known
        // only from the line of JSON that the server prints.
        std::vector<std::string> arguments{"--login-port", "0", "--game-port",  "0",
                                           "--http-port",  "0", "--relay-port", "0"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        m_server.emplace("zorlo-sample-server", arguments);
        // An empty line means that no ports were announced. The assertion leaves only Start, but
        // googletest skips the test's body after a fatal failure in SetUp, so no test goes on with
        // ports of 0 and an empty m_http.
        const std::string line = m_server->ReadLine();
        ASSERT_NE(line, "") << m_server->Errors();
        const Json ports = Json::parse(line);
        m_loginPort = ports.at("login");
        m_gamePort = ports.at("game");
        m_http.emplace("127.0.0.1", ports.at("http").get<int>());
    }

    /// The token of the sample player's login.
    std::string LogIn() {
        // This connection closes on return, while the token stays good for the game server. A
        // further call replaces the player's token, so fetch it once and keep it where several
        // requests must share it.
        FrameClient login(m_loginPort);
        login.Send(Vemra::CmdLogin, Login("sample", "guest"));
        return login.Receive<Vemra::LoginRes>(Vemra::CmdLogin).ktoken();
    }

    // Brackets the server's second between two readings of the same clock. Equality is allowed at
    // both ends, since all three usually fall within one second.
    void ExpectHeartBeatAnswered(FrameClient& client) {
        const int64_t before = Now();
        // The bare head of a frame: id 2 in four bytes, lowest first, then a body length of 0 in
        // four more. A heartbeat needs no body.
        client.SendRaw(std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0, 0});
        const auto reply = client.Receive<Proto::HeartBeatResp>(Proto::CmdHeartBeatResp);
        EXPECT_GE(reply.serversec(), before);
        EXPECT_LE(reply.serversec(), Now());
    }

    // Optional because the program starts in SetUp, not in the constructor, and m_http can be
    // built only once the server has told its port.
    std::optional<RunningProgram> m_server;
    int m_loginPort = 0;
    int m_gamePort = 0;
    std::optional<httplib::Client> m_http;
};

// The player is side A's user of the sample battles, whose start records give its id.
TEST_F(SampleServerTest, LogsTheSamplePlayerInAndAnswersEveryHeartBeat) {
    const int32_t sampleUser =
        Json::parse(AsText(Files::Read(Engine::DeviceFacts().dataFolder + "/battles/duel.json")))
            .at("AUserId");
    FrameClient login(m_loginPort);
    login.Send(Vemra::CmdLogin, Login("sample", "guest"));
    const auto answer = login.Receive<Vemra::LoginRes>(Vemra::CmdLogin);
    EXPECT_EQ(answer.ierrorno(), Vemra::ErrSuccess);
    EXPECT_EQ(answer.iactorid(), sampleUser);
    // The expression must match the whole token: exactly 32 lowercase hex digits, with nothing
    // before or after.
    EXPECT_THAT(answer.ktoken(), MatchesRegex("[0-9a-f]{32}"));
    ExpectHeartBeatAnswered(login);

    FrameClient game(m_gamePort);
    const int64_t before = Now();
    game.Send(Vemra::CmdEnterGame, Enter(sampleUser, answer.ktoken()));
    const auto entered = game.Receive<Vemra::EnterGameRes>(Vemra::CmdEnterGame);
    EXPECT_EQ(entered.ierrorno(), Vemra::ErrSuccess);
    EXPECT_EQ(entered.ineedreg(), 0);
    EXPECT_GE(entered.itime(), before);
    EXPECT_LE(entered.itime(), Now());
    // Entering brings two messages for one request: the answer, then the player's data unasked.
    // They are read in that order, before any heartbeat's reply.
    const auto inGame = game.Receive<Vemra::InGameRes>(Vemra::CmdInGame);
    EXPECT_EQ(inGame.ierrorno(), Vemra::ErrSuccess);
    EXPECT_EQ(inGame.kname(), "Sample");
    EXPECT_FALSE(inGame.bhaspvpdata());
    EXPECT_THAT(inGame.currency(), Not(testing::IsEmpty()));
    for (int beat = 0; beat < 3; ++beat)
        ExpectHeartBeatAnswered(game);

    // The first game connection is still open here, so the token is good for a second connection
    // as well as a second use.
    FrameClient again(m_gamePort);
    again.Send(Vemra::CmdReconnectGame, Reconnect(answer.ktoken()));
    EXPECT_EQ(again.Receive<Vemra::ReconnectGameRes>(Vemra::CmdReconnectGame).ierrorno(), Vemra::ErrSuccess);

    // A new login gives a new token, and the old one no longer lets anyone in.
    const std::string newer = LogIn();
    // The same connection that was let in a moment ago is now refused, so the token is looked up
    // anew for each request and not remembered from the last success.
    again.Send(Vemra::CmdReconnectGame, Reconnect(answer.ktoken()));
    EXPECT_EQ(again.Receive<Vemra::ReconnectGameRes>(Vemra::CmdReconnectGame).ierrorno(), Vemra::ErrToken);
    EXPECT_NE(newer, answer.ktoken());
    EXPECT_THAT(m_server->Errors(), Not(HasSubstr(answer.ktoken())));
}

// A refusal is an answer: the client may try again on the same connection.
TEST_F(SampleServerTest, RefusesAWrongOrMissingFieldWithTheProtocolsCode) {
    // One field is wrong in each case. An empty field has a code of its own, apart from the one
    // for a value that is filled in but unknown.
    const struct {
        Vemra::LoginReq request;
        Vemra::ErrorCode code;
    } logins[] = {
        {Login("", "guest"), Vemra::ErrLoginidLen},
        {Login("sample", ""), Vemra::ErrLogintypeLen},
        {Login("sample", "password"), Vemra::ErrNologintype},
        {Login("somebody", "guest"), Vemra::ErrFailure},
    };
    // All four cases share one connection: were the server to drop it after a refusal, the next
    // case would get no answer.
    FrameClient login(m_loginPort);
    for (const auto& [request, code] : logins) {
        SCOPED_TRACE(request.ShortDebugString());
        login.Send(Vemra::CmdLogin, request);
        const auto answer = login.Receive<Vemra::LoginRes>(Vemra::CmdLogin);
        EXPECT_EQ(answer.ierrorno(), code);
        EXPECT_EQ(answer.iactorid(), 0);
        EXPECT_EQ(answer.ktoken(), "");
    }

    const std::string token = LogIn();
    FrameClient game(m_gamePort);
    // In turn: a well-formed token that was never given out, the right token with another player's
    // id, and no token at all. All get the same code, so the answer doesn't tell which part was
    // wrong.
    for (const auto& request :
         {Enter(1, "0123456789abcdef0123456789abcdef"), Enter(2, token), Enter(1, "")}) {
        SCOPED_TRACE(request.ShortDebugString());
        game.Send(Vemra::CmdEnterGame, request);
        EXPECT_EQ(game.Receive<Vemra::EnterGameRes>(Vemra::CmdEnterGame).ierrorno(), Vemra::ErrToken);
    }
    game.Send(Vemra::CmdReconnectGame, Reconnect(""));
    EXPECT_EQ(game.Receive<Vemra::ReconnectGameRes>(Vemra::CmdReconnectGame).ierrorno(), Vemra::ErrToken);
    // After four refusals the same connection and token still get in, so a failed try doesn't use
    // up the token.
    game.Send(Vemra::CmdEnterGame, Enter(1, token));
    EXPECT_EQ(game.Receive<Vemra::EnterGameRes>(Vemra::CmdEnterGame).ierrorno(), Vemra::ErrSuccess);
}

TEST_F(SampleServerTest, DropsAClientThatSendsRubbishAndOutlivesOneThatVanishes) {
    Vemra::LoginReq secret = Login("sample", "guest");
    // A password that can be searched for in the server's errors after the frame has been refused.
    secret.set_kpwd("hunter2");
    // Not a protobuf message: 'x' is 0x78, the tag of field 15 as a varint, and both bytes after
    // it have the continuation bit set, so the number never ends.
    const Bytes damaged = {'x', 0xff, 0xff};
    // The logged text gives the frame's id and body size. The login's 24 bytes are a tag and a
    // length byte for each of three strings, and their text: 2+6 for sample, 2+5 for guest, 2+7
    // for hunter2.
    const struct {
        std::string what;
        int port;
        Bytes frame;
        std::string logged;
    } rubbish[] = {
        {"an id that nobody takes", m_loginPort, XFrame::Encode(0x7fffffff, damaged),
         "id 2147483647, 3 bytes"},
        {"a login on the game server", m_gamePort, XFrame::Encode(Vemra::CmdLogin, SerializeProto(secret)),
         "id 10000, 24 bytes"},
        {"a damaged heartbeat", m_gamePort, XFrame::Encode(Proto::CmdHeartBeatReq, damaged), "id 2, 3 bytes"},
        {"a damaged login", m_loginPort, XFrame::Encode(Vemra::CmdLogin, damaged), "id 10000, 3 bytes"},
    };
    for (const auto& [what, port, frame, logged] : rubbish) {
        SCOPED_TRACE(what);
        // A new client for each case, since the server is to close the connection.
        FrameClient client(port);
        client.SendRaw(frame);
        EXPECT_TRUE(client.Dropped());
        EXPECT_THAT(m_server->Errors(), HasSubstr(logged));
    }
    EXPECT_THAT(m_server->Errors(), Not(HasSubstr("hunter2")));

    // Three ways to vanish on either server: before sending anything, within the head, and within
    // the body. The last two clients close at the end of each round.
    for (const int port : {m_loginPort, m_gamePort}) {
        { const FrameClient vanishing(port); }
        FrameClient halfAHead(port);
        // Three of the head's eight bytes.
        halfAHead.SendRaw(std::vector<uint8_t>{2, 0, 0});
        FrameClient halfABody(port);
        // The head promises 0xffff, that is 65535 bytes, and three follow.
        halfABody.SendRaw(std::vector<uint8_t>{2, 0, 0, 0, 0xff, 0xff, 0, 0, 1, 2, 3});
    }
    // A full entry and a heartbeat show that both servers still work after all of this.
    FrameClient game(m_gamePort);
    game.Send(Vemra::CmdEnterGame, Enter(1, LogIn()));
    EXPECT_EQ(game.Receive<Vemra::EnterGameRes>(Vemra::CmdEnterGame).ierrorno(), Vemra::ErrSuccess);
    EXPECT_EQ(game.Receive<Vemra::InGameRes>(Vemra::CmdInGame).kname(), "Sample");
    ExpectHeartBeatAnswered(game);
}

class SampleServerFolderTest : public SampleServerTest {
protected:
    // Doesn't call the base's SetUp, which would start a server on the packed sample. The files
    // are written before the start, so they are there from the first request.
    void SetUp() override {
        m_resources.Write("1.00002.3.0.0.d/Android/Assets/a.asset", "0123456789abcdef");
        m_resources.Write("Android/version.txt", "{}");
        // The link lies inside the served folder but leads to a file outside it, so comparing the
        // requested path alone would not reveal it.
        std::filesystem::create_symlink(m_outside.Write("secret", "not to be served"), m_resources / "link");
        Start({"--resources", m_resources.Path()});
    }

    // Both folders outlive the server: members are destroyed after TearDown, which stops it.
    TempFolder m_outside;
    TempFolder m_resources;
};

TEST_F(SampleServerFolderTest, ServesFilesWholeAndByRangeAndNothingOutsideTheFolder) {
    const std::string path = "/1.00002.3.0.0.d/Android/Assets/a.asset";
    const auto whole = m_http->Get(path);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, "0123456789abcdef");

    // Both ends of a range count, and the file has 16 bytes, 0 to 15. So 4-7 is four bytes, 10-
    // runs to 15, -2 means the last two, 14 and 15, and 16- starts one past the end, which is
    // refused with 416.
    const struct {
        std::string range;
        int status;
        std::string body;
        std::string contentRange;
    } ranges[] = {
        {"bytes=4-7", 206, "4567", "bytes 4-7/16"},
        {"bytes=10-", 206, "abcdef", "bytes 10-15/16"},  // How the updater resumes a transfer.
        {"bytes=-2", 206, "ef", "bytes 14-15/16"},
        {"bytes=16-", 416, "", ""},
    };
    for (const auto& [range, status, body, contentRange] : ranges) {
        SCOPED_TRACE(range);
        const auto part = m_http->Get(path, {{"Range", range}});
        ASSERT_TRUE(part);
        EXPECT_EQ(part->status, status);
        EXPECT_EQ(part->body, body);
        // The header is compared for partial answers only; the empty text in the 416 row is just a
        // filler.
        if (status == 206) {
            EXPECT_EQ(part->get_header_value("Content-Range"), contentRange);
        }
    }

    // The link, ways up and out in plain and percent-encoded form, an absolute path, two folders
    // and a missing file. All answer 404, so a refusal looks the same as a file that isn't there.
    for (const std::string& refused : std::vector<std::string>{
             "/link", "/../" + std::filesystem::path(m_outside.Path()).filename().string() + "/secret",
             "/%2e%2e/secret", "/" + m_outside.Path() + "/secret", "/1.00002.3.0.0.d", "/", "/missing"}) {
        SCOPED_TRACE(refused);
        const auto answer = m_http->Get(refused);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404);
        EXPECT_THAT(answer->body, Not(HasSubstr("not to be served")));
    }
}

// The build packs the sample's server folder beside its package.
TEST_F(SampleServerTest, ServesThePackedSampleByDefault) {
    const std::string resources = Engine::DeviceFacts().dataFolder + "/resources";
    const auto version = m_http->Get("/Android/version.txt");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->body, AsText(Files::Read(resources + "/Android/version.txt")));

    // The version file names the release, which is also the folder that holds its bundles.
    const std::string release = Json::parse(version->body).at("version");
    const std::string bundle = "/" + release + "/Android/Assets/camp.scene";
    const std::string content(AsText(Files::Read(resources + bundle)));
    // Byte 100 is the first one asked for, so the tail equals the content from index 100. The
    // scene has to be longer than 100 bytes for this to hold.
    const auto tail = m_http->Get(bundle, {{"Range", "bytes=100-"}});
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->status, 206);
    EXPECT_EQ(tail->body, content.substr(100));
}

TEST(SampleServerProgram, AnswersHelpAndRefusesBadUsageATakenPortAndAMissingFolder) {
    EXPECT_THAT(RunProgram("zorlo-sample-server", {"--help"}), FieldsAre(0, HasSubstr("--login-port"), ""));
    // One past the highest port, 65535. Bad usage exits with 2, while a server that cannot start,
    // as below, exits with 1.
    EXPECT_EQ(RunProgram("zorlo-sample-server", {"--game-port", "65536"}).exitCode, 2);

    RunningProgram first("zorlo-sample-server",
                         {"--login-port", "0", "--game-port", "0", "--http-port", "0", "--relay-port", "0"});
    const Json ports = Json::parse(first.ReadLine());
    // Gives one server a port that the first program holds and leaves the other three at 0, so
    // only the named one can fail. For http on 4321 the arguments are --game-port 0 --http-port
    // 4321 --login-port 0 --relay-port 0.
    const auto takeAgain = [&](const std::string& name) {
        std::map<std::string, std::string> chosen{
            {"login", "0"}, {"game", "0"}, {"http", "0"}, {"relay", "0"}};
        chosen[name] = std::to_string(ports.at(name).get<int>());
        std::vector<std::string> arguments;
        for (const auto& [server, port] : chosen)
            arguments.insert(arguments.end(), {"--" + server + "-port", port});
        return RunProgram("zorlo-sample-server", arguments);
    };
    // The pattern must match all of the error output, so a failure is exactly one line that names
    // the server. The empty output shows that no ports were announced.
    EXPECT_THAT(takeAgain("login"), FieldsAre(1, "", MatchesRegex("[^\n]*login server[^\n]*\n")));
    EXPECT_THAT(takeAgain("game"), FieldsAre(1, "", MatchesRegex("[^\n]*game server[^\n]*\n")));
    EXPECT_THAT(takeAgain("http"), FieldsAre(1, "", MatchesRegex("[^\n]*resource server[^\n]*\n")));
    EXPECT_THAT(takeAgain("relay"), FieldsAre(1, "", MatchesRegex("[^\n]*battle relay[^\n]*\n")));
    // The first program has to run until here, or its ports would be free again. SIGINT ends it
    // with 0, as SIGTERM does in the fixture.
    EXPECT_EQ(first.Stop(SIGINT), 0);

    // The ports are all free, which leaves the folder as the one reason to fail, and the error
    // line has to name it.
    EXPECT_THAT(
        RunProgram("zorlo-sample-server", {"--http-port", "0", "--login-port", "0", "--game-port", "0",
                                           "--relay-port", "0", "--resources", "/no/such/folder"}),
        FieldsAre(1, "", MatchesRegex("[^\n]*/no/such/folder[^\n]*\n")));
}

}  // namespace
}  // namespace Zorlo::Testing
