/*
 * Runs whole battles without a view and reads their outcome as soon as the start call returns.
 * Start plays a battle through to its end, so a false return covers both one that could not begin
 * and one that came to no result. Tests set up the shared record, the config rows or the recorded
 * inputs, start the battle, then check result, error reason, traced output and log. The last test
 * only deploys, and drives the local frame source by hand.
 */
#include "FlowTest.h"
#include "assets/ABPath.h"
#include "battle/flow/agency/LLocalServer.h"
#include "engine/platform/Clock.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"

namespace Zorlo::Testing {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr BattleMode kFresh = BattleMode::AttackLand;
constexpr BattleMode kRecorded = BattleMode::AttackLand | BattleMode::ServerBattle;

class LogicOnlyBattleTest : public FlowTest {
protected:
    // Each unit of the limit gives ten frames: 3 ends a draw at frame 30, and 150 ends one at
    // frame 1500.
    LogicOnlyBattleTest() : FlowTest(View::None) { SetTimeLimit(3); }

    // Result in it is a pointer, and it is null after a client has handed its record over, so a
    // client test reads it here and not through Run.
    const LBattleResult& Outcome() const { return m_root.Core().BattleResult(); }
    /// The result, and the frames that it took.
    std::vector<int32_t> Run(BattleMode mode) {
        if (!Start(mode))
            return {};
        return {Outcome().Result->Result, Outcome().Result->MaxFrame};
    }
};

TEST_F(LogicOnlyBattleTest, ItRunsToItsEndInEitherModeWhateverTheDevicesClockSays) {
    for (const auto renderedFrame : {0ms, 16ms, 900ms}) {
        Clock().SetStep(renderedFrame);
        StepFrames(2);
        for (const BattleMode mode : {kFresh, kRecorded}) {
            EXPECT_THAT(Run(mode), ElementsAre(ZProto::Draw, 30));
            EXPECT_EQ(m_root.location(), PlayerState::Undefined);
        }
    }
    StepFrames(5);
    EXPECT_THAT(TakeCalls(), IsEmpty()) << "The windows and the connection are the displayed battle's.";
}

TEST_F(LogicOnlyBattleTest, TheRecordGetsItsDefaults) {
    m_record->StageId = m_record->ACheifId = m_record->BCheifId = 0;
    EXPECT_TRUE(Start(kRecorded));
    EXPECT_EQ(std::pair(m_record->ACheifId, m_record->BCheifId), std::pair(30001, 30002));
}

TEST_F(LogicOnlyBattleTest, OneThatComesToNoResultSaysSo) {
    SetTimeLimit(150);
    EXPECT_THAT(Run(kFresh), ElementsAre(ZProto::Draw, 1500));
    // A replay's own end message, at frame 1200, builds no record.
    EXPECT_FALSE(Start(kRecorded));
    EXPECT_EQ(Outcome().ErrorInfo, "QuickEnd Error: the battle has no result");

    // At ten frames a unit this battle would need 5000 frames. It is given up at 4000 and reported
    // like the replay above, hence two equal errors.
    SetTimeLimit(500);
    EXPECT_FALSE(Start(kFresh));
    EXPECT_EQ(m_root.NowBigFrame(), 4000);
    ExpectErrors({"no result", "no result"});
}

TEST_F(LogicOnlyBattleTest, OneThatCannotStartLeavesTheReason) {
    m_record->BCheifId = 7;
    EXPECT_FALSE(Start(kFresh));
    EXPECT_EQ(Outcome().ErrorInfo, "InitBattle Error");
    // A recorded battle is deployed as its replay is built, and gives the same reason.
    EXPECT_FALSE(Start(kRecorded));
    EXPECT_EQ(Outcome().ErrorInfo, "InitBattle Error");
    m_log.TakeErrors();

    EXPECT_FALSE(Start(BattleMode::PVPServer));
    ChangeRows(R"(CfgBattleStageList { StageId: 1 RelatedMap: "nowhere" })");
    ExpectErrors({"BattleSyncMode is not Set !"});
    // The record still names chief 7, yet the reason becomes the map's: the map is loaded before
    // the chiefs are looked up.
    EXPECT_FALSE(Start(kFresh));
    EXPECT_EQ(Outcome().ErrorInfo, "LoadMap Error");
    EXPECT_THAT(m_log.TakeErrors(), testing::Contains(testing::EndsWith("] 场景配置出错: nowhere")));
}

// An army type without its row in the army table is a fault of the tables that the battle survives: the army
// stands without a formation and without soldier models, and the battle is fought to its end.
TEST_F(LogicOnlyBattleTest, AnArmyTypeWithoutItsRowFightsWithoutModelsToTheEnd) {
    ChangeRows(fmt::format("CfgUnitList {{ Id: {} Army: ArmyPass }}", kVehicle));
    m_record->BHeroList = {NewHero(kVehicle)};
    m_log.TakeErrors();
    for (const BattleMode mode : {kFresh, kRecorded}) {
        EXPECT_THAT(Run(mode), ElementsAre(ZProto::Draw, 30));
        EXPECT_EQ(Outcome().ErrorInfo, std::nullopt);
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(testing::EndsWith("] Army id is not exist!!!  id:0"),
                                                    testing::EndsWith("] CfgArmySoldierPos is Null !")));
    }
}

TEST_F(LogicOnlyBattleTest, ARecordThatNamesNoBattleIsRefusedWithWhatItLacks) {
    m_record->Index = 4;
    const auto heroes = std::exchange(m_record->BHeroList, {});
    EXPECT_FALSE(Start(kFresh));
    ExpectErrors({"AHeroList or BHeroList HeroCount is 0! A:1 B:0 index:4"});
    m_record->BHeroList = heroes;

    const auto user = std::exchange(m_record->BUserId, m_record->AUserId);
    EXPECT_FALSE(Start(kFresh));
    ExpectErrors(
        {"StartBattle Error ! AUserId is same with BUserId ! id:" + std::to_string(m_record->AUserId)});
    m_record->BUserId = user;

    m_record->StageId = 99'999;
    EXPECT_FALSE(Start(kFresh));
    ExpectErrors({"场景配置不存在CopyConfiy表内:  99999"});
}

TEST_F(LogicOnlyBattleTest, RecordedInputsActInTheFrameAfterTheirsInTheOrderOfTheirIds) {
    // The casts are added out of order. The two of frame 12 run in frame 13 by id, 2 before 9, so
    // 1002 comes before 1001; the one of frame 20 runs in 21.
    AddRecordedCast(20, 0, m_keyA, kSkill3, m_keyB);
    AddRecordedCast(12, 9, m_keyA, kSkill1, m_keyB);
    AddRecordedCast(12, 2, m_keyB, kSkill2, m_keyA);
    AddRecorded(ZProto::CmdPvpClientChangeAiSkill, Packed(5, 0, 1, 2, 1));
    AddRecorded(ZProto::CmdPvpClientChangeAiSkill, Packed(6, 0, 2, 0, 2));
    AddRecorded(ZProto::CmdPvpClientTransform, Packed(24, 0, 2, 14, 2));

    EXPECT_THAT(Run(kRecorded), ElementsAre(ZProto::Lost, 25));
    EXPECT_THAT(TakeOutput(), ElementsAre("13: 1002", "13: 1001", "21: 1003"));
    EXPECT_EQ(m_holder.aSideAiSkillType(), EAiSkillType::SectionManual);
    EXPECT_EQ(m_holder.bSideAiSkillType(), EAiSkillType::World);
    EXPECT_THAT(Outcome().Result->MsgList, IsEmpty());
}

TEST_F(LogicOnlyBattleTest, ABadInputIsSkippedAndItsFrameGoesOn) {
    // Four 32-bit values make the 16 bytes that the error names, too few for a cast.
    AddRecorded(ZProto::CmdPvpSendSkill, Packed(12, 0, 1, m_keyA));
    AddRecorded(ZProto::CmdPvpSendSoldiers, Packed(12, 0, 1, 7));
    AddRecorded(ZProto::CmdPvpClientChangeAiSkill, Packed(INT32_MIN, 0, 1, 2, 1));
    AddRecordedCast(INT32_MAX, 0, m_keyA, kSkill2, m_keyB);
    AddRecordedCast(12, 1, 999, kSkill1, m_keyB);
    AddRecordedCast(12, 2, m_keyA, kSkill1, 0);
    AddRecordedCast(12, 3, m_keyA, kBigSkill, LServerAgency::kPursueTargetKey);
    // The good cast has a higher id than the bad ones of its frame, so its output shows that they
    // did not stop the frame.
    AddRecordedCast(12, 4, m_keyA, kSkill3, m_keyB);
    // One value shorter than the command that ends the battle in the test above. Were it obeyed,
    // the end would come at frame 13 instead of 30.
    AddRecorded(ZProto::CmdPvpClientTransform, Packed(12, 5, 2, 14));
    AddRecorded(ZProto::CmdPvpClientTransform, Packed(12, 6, 2, 11, 2, 10, -5));
    AddRecorded(ZProto::CmdPvpClientTransform, Packed(12, 7, 2, 15) + "from the peer");

    EXPECT_THAT(Run(kRecorded), ElementsAre(ZProto::Draw, 30));
    EXPECT_THAT(TakeOutput(), ElementsAre("13: 1003"));
    // Each command has gone ahead of what its frame had so far.
    ExpectErrors({"recorded input 21016 of only 16 bytes", "from the peer",
                  "Skipped the input CmdPvpClientTransform of frame 12", "cut short", "objectKey:999",
                  "unsupport ApplySkill with XVector3"});
}

TEST_F(LogicOnlyBattleTest, ASurrenderInTheFrameThatWouldStartTheFightStaysTheEnd) {
    // The script's init would trace "fight", so an empty output shows that it was not run. The
    // input of frame 9 acts in frame 10 and ends the battle first.
    AddScript("scenectrl_arena", Tags({{"init", {Call("trace", {Text("fight")})}}}));
    AddRecorded(ZProto::CmdPvpClientTransform, Packed(9, 0, 1, 14, 1));
    EXPECT_THAT(Run(kRecorded), ElementsAre(ZProto::Win, 10));
    EXPECT_THAT(TakeOutput(), IsEmpty());
}

TEST_F(LogicOnlyBattleTest, AClientHandsTheRecordOverAndMayBeginTheNextBattleThere) {
    ABPath::instance().SetInServer(false);
    EXPECT_TRUE(Start(kFresh));
    EXPECT_EQ(Outcome().Result, nullptr);
    EXPECT_THAT(TakeCalls(), ElementsAre("report 2"));

    // The report is sent from inside the ending battle, so this ends it and begins the next one
    // while the outer Start is still running. The old end message must not reach the new battle
    // when direct messages run afterwards.
    BattleHooks::Current().SendBattleReportReq = [&](const auto&) {
        m_root.DoEnd();
        m_root.DoBegin();
    };
    EXPECT_TRUE(Start(kFresh));
    Agency().OnRunDirectMsg();
    EXPECT_EQ(m_root.location(), PlayerState::Undefined) << "The next battle got this one's end message.";
}

// The next battle, begun from inside the last one's end, is another battle: it may be started there, and runs
// to its own end, while the one that ended is spared the rest of its step.
TEST_F(LogicOnlyBattleTest, TheNextBattleBegunInsideTheLastOnesEndMayBeStartedThere) {
    ABPath::instance().SetInServer(false);
    int32_t reports = 0;
    bool nextStarted = false;
    BattleHooks::Current().SendBattleReportReq = [&](const auto&) {
        // The second battle reports its own end through this same hook, from within the first
        // call. Without this return each report would begin one more battle, nested without end.
        if (++reports > 1)
            return;
        m_root.DoBegin();
        nextStarted = m_root.StartBattle(m_record);
    };
    EXPECT_TRUE(Start(kFresh));
    EXPECT_TRUE(nextStarted);
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(m_root.IsStepping());
}

TEST_F(LogicOnlyBattleTest, TheLocalSourceSendsAFrameAtOnceAndThenOneEveryInterval) {
    XInterface::GameEngine().SetFrameRate(60);
    Deploy();
    const auto framesSentAfter = [&](int renderedFrames, int32_t lengthMS) {
        for (int frame = 0; frame < renderedFrames; ++frame)
            m_root.LocalServer().OnRun(lengthMS);
        return Agency().GetRecMaxFrame();
    };
    // Nine calls, 144 ms, bring no frame until the direct messages have been run; the call after
    // that brings frame 1 at once.
    EXPECT_EQ(framesSentAfter(9, 16), 0);
    Agency().OnRunDirectMsg();
    EXPECT_EQ(framesSentAfter(1, 16), 1);
    // Five calls are 80 ms and bring nothing; the sixth, at 96 ms, brings frame 2. A single call
    // of 500 ms then brings one frame, and the time beyond the interval is not made up by the next
    // call.
    EXPECT_EQ(framesSentAfter(5, 16), 1);
    EXPECT_EQ(framesSentAfter(1, 16), 2);
    EXPECT_EQ(framesSentAfter(1, 500), 3);
    EXPECT_EQ(framesSentAfter(1, 16), 3);
}

}  // namespace
}  // namespace Zorlo::Testing
