// The client's battle command in a relay battle: its line at the end, a logout that breaks the battle off,
// and the start files one after another. The test is the relay.
#include <nlohmann/json.hpp>

#include <iostream>
#include <sstream>

#include "../agency/FlowTest.h"
#include "battle/flow/server/BattleCommand.h"
#include "engine/platform/Clock.h"
#include "net/CmdFace.h"
#include "support/Battles.h"

namespace Zorlo::Testing {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using ServerBuild::BattleCommand;

struct WithView {
    WithView() { TracedBattleTest::PlugInParts(); }
};

/// What goes to standard output while it lives.
class CapturedOutput {
public:
    CapturedOutput() : m_before(std::cout.rdbuf(m_text.rdbuf())) {}
    ~CapturedOutput() { std::cout.rdbuf(m_before); }
    std::string Text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    std::streambuf* m_before;
};

class RelayedCommandTest : WithView, public FlowTest {
protected:
    RelayedCommandTest() : FlowTest(View::Shown) {
        Clock().SetStep(25ms);
        Command().SetUp(
            {.startFiles = {"first.json", "second.json"}, .relayHost = "127.0.0.1", .relayPort = 1});
    }

    ~RelayedCommandTest() override { Command().SetUp({}); }

    static BattleCommand& Command() { return BattleCommand::Current(); }

    static void Render(int count) {
        for (int frame = 0; frame < count; ++frame) {
            StepFrames();
            LInterface::OnRun(25);
            Command().CheckStillShown();
        }
    }

    /// Begun as the hot-update layer begins a relay battle, and watched, up to the first frame of the fight.
    void Fight() {
        ASSERT_TRUE(Start(BattleMode::ClientReplay));
        m_root.SetSyncMode(BattleMode::PVPServer);
        Command().Watch(m_root.shared_from_this());
        m_root.RegisterEvent(ColdEventId::Battle_end, [](const EventPtr&) { Command().Finish(); });
        Render(10);
        Agency().NotifyPlayerReady(nullptr);
        for (int32_t frame = 1; frame <= 12; ++frame)
            Receive(m_root.TakeFrameMessage(frame));
        Render(14);
        ASSERT_EQ(m_root.location(), PlayerState::Battling);
    }

    template <class T>
    void Receive(const std::shared_ptr<T>& message) {
        message->set_uniqueid(++m_lastUniqueId);
        CmdFace::DispatchProto({RootHolder::GetProtoId(message), message, XConnectType::SOCKET_MAIN});
    }

    int32_t m_lastUniqueId = 0;
};

TEST_F(RelayedCommandTest, ItsLineTellsTheEndThatTheEndMessageCarriedWithOrWithoutItsOwnRecord) {
    const auto peerFindsThemApart = [this] {
        auto end = std::make_shared<ZProto::PvpEndBoth>();
        end->set_aresult(ZProto::NotSame);
        end->set_bresult(ZProto::NotSame);
        Receive(end);
    };
    const auto ownEndComesBack = [this] {
        m_root.NotifyBattleResult(ZProto::Lost, ZProto::Default);
        Receive(m_lastSent.Cast<ZProto::PvpEndBoth>());
    };
    const struct {
        std::function<void()> end;
        Json record;
        std::string name;
    } cases[] = {
        {peerFindsThemApart, Json(), "NotSame"},
        {ownEndComesBack, Json{{"Result", 1}}, "Lost"},
    };
    for (const auto& test : cases) {
        ASSERT_NO_FATAL_FAILURE(Fight());
        const CapturedOutput output;
        test.end();
        Render(2);
        ASSERT_TRUE(Command().HasFinished()) << test.name << ": " << Command().Fault();
        const Json line = Json::parse(output.Text());
        EXPECT_EQ(line["end"], test.name);
        if (test.record.is_null())
            EXPECT_TRUE(line["result"].is_null()) << line.dump();
        else
            EXPECT_EQ(line["result"]["Result"], test.record["Result"]) << line.dump();

        // On to the next file, and from the last nowhere.
        ASSERT_TRUE(Command().NextFile());
        EXPECT_EQ(Command().StartFile(), "second.json");
        EXPECT_FALSE(Command().HasFinished());
        EXPECT_FALSE(Command().NextFile());
        Command().SetUp(Command().Options());
    }
}

TEST_F(RelayedCommandTest, ALogoutBreaksTheBattleOffWithoutAFaultUntilItHasDoneSoThreeTimes) {
    for (int32_t breaks = 1; breaks <= BattleCommand::kMaxBreaks; ++breaks) {
        ASSERT_NO_FATAL_FAILURE(Fight());
        Command().OnLogout();
        m_root.DoEnd();
        Render(1);
        if (breaks < BattleCommand::kMaxBreaks) {
            EXPECT_EQ(Command().Fault(), "") << breaks;
        }
    }
    EXPECT_EQ(Command().Fault(), "first.json: a logout broke off its battle 3 times");
    EXPECT_FALSE(Command().NextFile());
}

// The layer that noted it is gone after the logout; the next file has yet to reach the relay.
TEST_F(RelayedCommandTest, ARelayThatTookTheFilesBattleIsRememberedAcrossALogoutUntilTheNextFile) {
    ASSERT_NO_FATAL_FAILURE(Fight());
    EXPECT_FALSE(Command().HasReachedRelay());
    Command().NoteRelayReached();
    Command().OnLogout();
    m_root.DoEnd();
    Render(1);
    EXPECT_TRUE(Command().HasReachedRelay());
    ASSERT_TRUE(Command().NextFile());
    EXPECT_FALSE(Command().HasReachedRelay());
}

}  // namespace
}  // namespace Zorlo::Testing
