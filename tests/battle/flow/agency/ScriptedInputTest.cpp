// What a script of the hot-update layer hands the battle's agency, through the real interpreter: the battle,
// its record and its pool keep to what was sent, and a speed that means nothing is refused.
#include <cmath>
#include <limits>

#include "FlowTest.h"
#include "assets/ABPath.h"
#include "battle/flow/LInterface.h"
#include "engine/platform/Clock.h"
#include "hotfix/HotfixFixture.h"
#include "net/CmdFace.h"

namespace Zorlo::Testing {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A script that sends the battle's inputs as the sample's windows do, and then goes on using its messages.
constexpr std::string_view kSender = R"lua(
local S = class("ZHotfix.Sender")
function S.Agency(key) return LInterface.FindHolder(key).ServerAgency end
function S.CastThenReuse(key, caster, target)
    local input = ProtoMessage.New("ZProto.PvpSendSkillBoth")
    input:Set("ActorId", 1)
    input:Set("UnitKey", caster)
    input:Set("SkillId", 1001)
    input:Set("TargetUnitKey", target)
    S.Agency(key):NotifyServerMsg(input, false)
    input:Set("SkillId", 1003)
end
function S.KeepFrame(key, uniqueId, frameNo)
    S.frame = ProtoMessage.New("ZProto.PvpFrameRes")
    S.frame:Set("FrameNo", frameNo)
    S.frame:Set("UniqueId", uniqueId)
    S.Agency(key):OnBinaryReceived(21013, uniqueId, S.frame)
end
function S.ChangeKeptFrame(frameNo) S.frame:Set("FrameNo", frameNo) end
function S.ReceiveThenReuse(key, uniqueId, caster, target)
    local input = ProtoMessage.New("ZProto.PvpSendSkillBoth")
    input:Set("ActorId", 1)
    input:Set("UnitKey", caster)
    input:Set("SkillId", 1001)
    input:Set("TargetUnitKey", target)
    input:Set("UniqueId", uniqueId)
    S.Agency(key):OnBinaryReceived(21016, uniqueId, input)
    input:Set("SkillId", 1003)
end
function S.KeepWhatArrives(key)
    CmdFace.RegisterProto(21016, function(id, message) S.arrived = message end, XConnectType.SOCKET_MAIN)
end
function S.ChangeWhatArrived(key) S.arrived:Set("SkillId", 1003) end
function S.Receive(key, id, uniqueId, className)
    local message = ProtoMessage.New(className)
    message:Set("FrameNo", 1)
    message:Set("UniqueId", uniqueId)
    S.Agency(key):OnBinaryReceived(id, uniqueId, message)
end
function S.Speed(key, times) S.Agency(key):ChangeVideoSpeed(times) end
)lua";

struct WithView {
    WithView() { TracedBattleTest::PlugInParts(); }
};

class ScriptedInputTest : WithView, public FlowTest {
protected:
    ScriptedInputTest() : FlowTest(View::Shown) {
        ABPath::instance().SetInServer(false);
        Clock().SetStep(25ms);
        EXPECT_TRUE(m_impl.LoadAssembly(AsBytes(kSender)));
    }

    void Script(const char* method, std::vector<std::any> args) {
        args.insert(args.begin(), m_root.HolderKey());
        m_impl.Invoke("ZHotfix.Sender", method, {}, args);
    }

    static void Render(int count) {
        for (int frame = 0; frame < count; ++frame) {
            StepFrames();
            LInterface::OnRun(25);
        }
    }

    void ShowUntilFrame(int32_t frame) {
        ASSERT_TRUE(Start(BattleMode::ClientReplay | BattleMode::ClientBattle));
        Render(10);
        Agency().NotifyPlayerReady(nullptr);
        for (int guard = 0; guard < 10'000 && m_root.NowBigFrame() < frame; ++guard)
            Render(1);
        ASSERT_EQ(m_root.NowBigFrame(), frame);
    }

    /// Begun as the hot-update layer begins a relayed battle, and granted frames up to this one.
    void RelayUntilFrame(int32_t frame) {
        ASSERT_TRUE(Start(BattleMode::ClientReplay));
        m_root.SetSyncMode(BattleMode::PVPServer);
        Render(10);
        Agency().NotifyPlayerReady(nullptr);
        for (int32_t granted = 1; granted <= frame; ++granted)
            Grant(granted);
        ASSERT_EQ(m_root.NowBigFrame(), frame);
    }

    /// The relay's frame message, and the rendered frames that run it.
    void Grant(int32_t frame) {
        const std::shared_ptr<ZProto::PvpFrameRes> message = m_root.TakeFrameMessage(frame);
        message->set_uniqueid(++m_lastUniqueId);
        CmdFace::DispatchProto({ZProto::CmdPvpFrameGame, message, XConnectType::SOCKET_MAIN});
        Render(5);
    }

    HotfixImpl_Interpreter m_impl;
    int32_t m_lastUniqueId = 0;
};

// Had the agency queued the script's own message, the battle would cast the skill that the message names
// when its frame comes, while the record, and so every replay, keeps the one that was sent.
TEST_F(ScriptedInputTest, AnInputThatTheScriptChangesAfterSendingIsCastAndRecordedAsSent) {
    ShowUntilFrame(12);
    Script("CastThenReuse", {m_keyA, m_keyB});
    Render(10);
    EXPECT_THAT(TakeOutput(), ElementsAre("13: 1001"));
    ASSERT_EQ(Agency().MsgList().size(), 1u);
    EXPECT_EQ(Agency().MsgList()[0]->battlemsg(), Packed(12, 0, 1, m_keyA, kSkill1, m_keyB, 0, 0, 0));
}

// Whether a script hands the agency an input, or keeps one that the network brought to its own handler as
// well, changing it later must not change what the battle casts.
TEST_F(ScriptedInputTest, AReceivedInputThatAScriptChangesLaterIsCastAsItCame) {
    RelayUntilFrame(12);
    m_lastUniqueId = 100;
    Script("ReceiveThenReuse", {++m_lastUniqueId, m_keyA, m_keyB});
    Grant(13);
    EXPECT_THAT(TakeOutput(), ElementsAre("13: 1001"));

    Script("KeepWhatArrives", {});
    const auto input = std::make_shared<ZProto::PvpSendSkillBoth>();
    input->set_actorid(2);
    input->set_unitkey(m_keyB);
    input->set_skillid(kSkill1);
    input->set_targetunitkey(m_keyA);
    input->set_uniqueid(++m_lastUniqueId);
    CmdFace::DispatchProto({ZProto::CmdPvpSendSkill, input, XConnectType::SOCKET_MAIN});
    Script("ChangeWhatArrived", {});
    Grant(14);
    EXPECT_THAT(TakeOutput(), ElementsAre("14: 1001"));
}

// A campaign's inputs are its player's, and its record holds them all: one handed in as if the network had
// brought it would be cast but not recorded, and the replay of the record would fight another battle.
TEST_F(ScriptedInputTest, ACampaignTakesNoInputAsReceived) {
    ShowUntilFrame(12);
    Script("ReceiveThenReuse", {int32_t{1}, m_keyA, m_keyB});
    Script("ReceiveThenReuse", {int32_t{2}, m_keyA, m_keyB});
    auto input = std::make_shared<ZProto::PvpSendSkillBoth>();
    input->set_actorid(2);
    input->set_unitkey(m_keyB);
    input->set_skillid(kSkill1);
    input->set_targetunitkey(m_keyA);
    input->set_uniqueid(3);
    CmdFace::DispatchProto({ZProto::CmdPvpSendSkill, input, XConnectType::SOCKET_MAIN});
    Render(10);
    EXPECT_THAT(TakeOutput(), IsEmpty());
    EXPECT_THAT(Agency().MsgList(), IsEmpty());
    EXPECT_EQ(Agency().GetRecMaxUniqueId(), 0);
    EXPECT_THAT(m_log.TakeOthers(), testing::Contains(HasSubstr("Dropped a received message (21016)")));

    Script("CastThenReuse", {m_keyA, m_keyB});
    Render(10);
    EXPECT_THAT(TakeOutput(), ElementsAre(testing::EndsWith(": 1001")));
    EXPECT_EQ(Agency().MsgList().size(), 1u);
}

// A frame message that the script still holds must not come back from the holder's pool as one of its own.
TEST_F(ScriptedInputTest, AFrameMessageThatTheScriptHandedInStaysOutOfTheHoldersPool) {
    ShowUntilFrame(12);
    Script("KeepFrame", {1, 5});
    Render(10);
    ASSERT_GT(m_root.NowBigFrame(), 12);
    for (int taken = 0; taken < 50; ++taken) {
        const std::shared_ptr<ZProto::PvpFrameRes> pooled = m_root.TakeFrameMessage(900 + taken);
        const std::vector<std::any> seven{int32_t{7}};
        m_impl.Invoke("ZHotfix.Sender", "ChangeKeptFrame", {}, seven);
        ASSERT_EQ(pooled->frameno(), 900 + taken);
    }
}

// A message that the agency cannot queue takes no unique id: the next with that id still counts.
TEST_F(ScriptedInputTest, AMessageThatCannotBeQueuedLeavesItsUniqueIdFree) {
    RelayUntilFrame(12);
    Script("Receive", {int32_t{21013}, int32_t{40}, std::string("ZProto.PvpEndBoth")});
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("The message is not a")));
    EXPECT_EQ(Agency().GetRecMaxUniqueId(), 12);
    Script("Receive", {int32_t{21016}, int32_t{40}, std::string("ZProto.PvpSendSkillBoth")});
    EXPECT_EQ(Agency().GetRecMaxUniqueId(), 40);
}

// A speed that the replay cannot be played at leaves its pace, and the battle's frames, as they were.
TEST_F(ScriptedInputTest, ASpeedThatIsNoFinitePositiveNumberInRangeIsRefused) {
    ShowUntilFrame(12);
    Script("Speed", {2.0});
    ASSERT_FLOAT_EQ(Agency().GetVideoSpeedTimes(), 2);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double refused[] = {0, -1, -0.0, std::nan(""), kInfinity, -kInfinity, 1e9, 65, 1.0 / 17};
    for (const double speed : refused) {
        Script("Speed", {speed});
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("ChangeVideoSpeed refuses the speed")))
            << speed;
        EXPECT_FLOAT_EQ(Agency().GetVideoSpeedTimes(), 2) << speed;
    }
    for (const double speed : {64.0, 1.0 / 16}) {
        Script("Speed", {speed});
        EXPECT_FLOAT_EQ(Agency().GetVideoSpeedTimes(), static_cast<float>(speed));
    }
    Script("Speed", {2.0});
    Render(8);
    EXPECT_EQ(m_root.NowBigFrame(), 16);
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Zorlo::Testing
