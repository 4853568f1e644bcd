#include "FlowTest.h"
#include "assets/ABPath.h"
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/objects/LChiefObject.h"
#include "battle/units/targets/LSelector.h"
#include "engine/platform/Clock.h"
#include "net/CmdFace.h"

namespace Zorlo::Testing {
namespace {

using namespace std::chrono_literals;
using enum BattleMode;
using enum LBattleSide;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const std::string kClose = "close SOCKET_CROSS_BATTLE";

struct WithView {
    WithView() { TracedBattleTest::PlugInParts(); }
};

class DisplayedBattleTest : WithView, public FlowTest {
protected:
    DisplayedBattleTest() : FlowTest(View::Shown) {
        ABPath::instance().SetInServer(false);
        Clock().SetStep(25ms);
    }

    static void Render(int count) {
        for (int frame = 0; frame < count; ++frame) {
            StepFrames();
            LInterface::OnRun(25);
        }
    }

    /// Loads the battle, and then reports as the view does after its opening camera move.
    void Show(BattleMode mode) {
        ASSERT_TRUE(Start(ClientReplay | mode));
        Render(10);
        Agency().NotifyPlayerReady(nullptr);
    }

    void RenderUntilFrame(int32_t frame) {
        for (int guard = 0; guard < 10'000 && m_root.NowBigFrame() < frame; ++guard)
            Render(1);
        ASSERT_EQ(m_root.NowBigFrame(), frame);
    }

    /// Sent by the player of the caster's side.
    void Cast(int32_t casterKey, int32_t skillId, int32_t targetKey) {
        Cast(casterKey == m_keyB ? m_record->BUserId : m_record->AUserId, casterKey, skillId, targetKey);
    }
    void Cast(int32_t actorId, int32_t casterKey, int32_t skillId, int32_t targetKey) {
        const auto input = std::make_shared<ZProto::PvpSendSkillBoth>();
        input->set_actorid(actorId);
        input->set_unitkey(casterKey);
        input->set_skillid(skillId);
        input->set_targetunitkey(targetKey);
        Agency().NotifyServerMsg(input, false);
    }

    /// Keeps the records that come under that id.
    std::vector<EventPtr>& Listen(XEventDispatcher& hub, ColdEventId eventId) {
        hub.RegisterEvent(eventId, [this](const EventPtr& event) { m_events.push_back(event); });
        return m_events;
    }

    LBaseState StateOf(int32_t key) const { return Field().GetObjectByKey(key)->GetBaseState(); }

    /// As the network hands it to the main connection's handlers.
    static void Arrive(const AnyMessage& message) {
        CmdFace::DispatchProto({RootHolder::GetProtoId(message), message, XConnectType::SOCKET_MAIN});
    }

    /// Replay data that would end the battle at `frame`, won by side A.
    static std::shared_ptr<ZProto::GetBattleDataRes> EndingAt(int32_t frame) {
        auto data = std::make_shared<ZProto::GetBattleDataRes>();
        ZProto::PvpEndBoth& end = *data->add_pvpendboth();
        end.set_frameno(frame);
        end.set_uniqueid(frame);
        end.set_aresult(ZProto::Win);
        end.set_bresult(ZProto::Lost);
        return data;
    }

    /// Renders until the battle's result shows, and answers the frame that it ended in.
    int32_t RenderToTheResult() {
        for (int guard = 0; guard < 20'000 && m_root.location() < PlayerState::BattleRecReport; ++guard)
            Render(1);
        EXPECT_EQ(m_root.location(), PlayerState::BattleRecReport);
        return m_root.NowBigFrame();
    }

private:
    std::vector<EventPtr> m_events;
};

TEST_F(DisplayedBattleTest, FramesComeByRealTimeAndSpeedOnceThePlayerIsReady) {
    ASSERT_TRUE(Start(ClientReplay));
    Render(50);
    EXPECT_EQ(m_root.location(), PlayerState::PrepareBattle);

    Agency().NotifyPlayerReady(nullptr);
    Render(41);
    EXPECT_EQ(m_root.NowBigFrame(), 10);
    Agency().ChangeVideoSpeed(2);
    EXPECT_FLOAT_EQ(Agency().GetVideoSpeedTimes(), 2);
    Render(20);
    EXPECT_EQ(m_root.NowBigFrame(), 20);

    // Begun over the last, a battle loses no frames while it loads.
    ASSERT_TRUE(Start(ClientReplay));
    Render(50);
    EXPECT_EQ(Agency().GetRecMaxFrame(), 0);
}

TEST_F(DisplayedBattleTest, AnUndecidedReplayStopsAtFrame1200WithTheRecordsResult) {
    SetTimeLimit(500);
    m_record->result = BattleResultType::Lost;
    Show(BattleReplay);
    const auto& ends = Listen(m_root, ColdEventId::Battle_end);
    Agency().ChangeVideoSpeed(5);
    Render(1300);

    EXPECT_EQ(m_root.NowBigFrame(), 1200);
    EXPECT_EQ(m_root.location(), PlayerState::BattleRecReport);
    EXPECT_EQ(Agency().GetVideoSpeedTimes(), 1);
    EXPECT_THAT((std::vector{StateOf(m_keyA), StateOf(m_keyB)}), testing::Each(LBaseState::STATE_WIN));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(std::any_cast<ZProto::BattleEndType>(ends[0]->data()), ZProto::Lost);

    // The end came 99 rendered frames ago, and three seconds are 120.
    EXPECT_THAT(TakeCalls(), ElementsAre(kClose));
    Render(25);
    EXPECT_THAT(TakeCalls(), ElementsAre("window 1203 Lost", kClose));
}

TEST_F(DisplayedBattleTest, LeavingEndsItOnceAndWithTheRecordsResult) {
    m_record->result = BattleResultType::Dogfall;
    Show(ClientBattle | GuideBattle);
    const auto& ends = Listen(m_root, ColdEventId::Battle_end);
    RenderUntilFrame(15);
    Field().OnBattleMidWayExitbattle(std::make_shared<BattleEventArgs_MidwayExitbattle>());
    m_root.NotifyBattleResult(ZProto::Win, ZProto::Default);
    Render(8);
    Field().OnMsgBattleResult({});

    EXPECT_EQ(m_root.NowBigFrame(), 15);
    EXPECT_EQ(StateOf(m_keyA), LBaseState::STATE_IDLE);
    EXPECT_THAT(ends, ElementsAre(nullptr));
    EXPECT_THAT(TakeCalls(), ElementsAre(kClose, "window 1203 Draw", kClose));
}

// Three seconds are 120 rendered frames.
TEST_F(DisplayedBattleTest, ABattleLeftBeforeItsResultShowsOpensNoResultWindow) {
    Show(BattleReplay);
    RenderUntilFrame(15);
    Field().OnMsgBattleResult({});
    TakeCalls();
    m_root.ExitBattleScene(BattleExitReason::ExitFromUI, SceneType::SCENE_NONE);
    Render(130);
    EXPECT_THAT(TakeCalls(), Not(Contains(HasSubstr("window 1203"))));

    // Nor does one that the next battle follows on the same holder, whose connection stays open.
    Show(BattleReplay);
    RenderUntilFrame(15);
    Field().OnMsgBattleResult({});
    ASSERT_TRUE(Start(ClientReplay));
    TakeCalls();
    Render(130);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(DisplayedBattleTest, ACampaignsInputsReplayItFrameForFrameShownOrNot) {
    Trace states;
    Define("Observe", [&](const BuiltinCall& call) {
        LHolder& holder = call.script.holder();
        As<LFightObject>(&call.owner)->TryFlyToPos({holder.Core().Random().Range(0, 500), 0, 0}, 0);
        states.push_back(fmt::format("{} {}", holder.NowFrame(), holder.BattleServerMgr().Digest()));
    });
    AddScript("skill", Tags({{"init", {Call("Observe")}, {"target", "skillId", "level", "cast"}}}));
    SetTimeLimit(4);
    Show(ClientBattle);
    EXPECT_EQ(m_holder.aSideAiSkillType(), EAiSkillType::SectionManual);
    for (const int32_t skillId : {kSkill1, kSkill2, kSkill3}) {
        RenderUntilFrame(12 + (skillId - kSkill1) * 7);
        Cast(m_keyA, skillId, m_keyB);
    }
    Render(300);
    EXPECT_THAT(TakeCalls(), ElementsAre("campaign", "cushion", kClose));
    const Trace played = std::exchange(states, {});
    EXPECT_THAT(played, ElementsAre(HasSubstr("13 "), HasSubstr("20 "), HasSubstr("27 ")));
    m_record->BattleMsg = Agency().MsgList();

    Clock().SetStep(130ms);
    Show(BattleReplay);
    Render(50);
    EXPECT_EQ(std::exchange(states, {}), played);

    m_record->SyncMode = AttackLand | ServerBattle;
    EXPECT_TRUE(LInterface::CreateHolder(m_record)->StartBattle(m_record));
    EXPECT_EQ(states, played);
}

// What the end tells the client and its observers, in the order that the hot-update layer hears it: the
// cushion closes before the end observer, and the cross-battle connection closes before the end's view event.
TEST_F(DisplayedBattleTest, TheEndsClosesGoOutBeforeItsViewEvent) {
    Show(BattleReplay);
    RenderUntilFrame(15);
    BattleHooks& hooks = BattleHooks::Current();
    hooks.CloseCushion = [] { BattleHooks::Current().ShowNotice("uncushion"); };
    hooks.EndTaken = [](RootHolder&, ZProto::BattleEndType) { BattleHooks::Current().ShowNotice("taken"); };
    m_root.RegisterEvent(ColdEventId::Battle_end,
                         [](const EventPtr&) { BattleHooks::Current().ShowNotice("ended"); });
    TakeCalls();
    const auto end = std::make_shared<ZProto::PvpEndBoth>();
    end->set_aresult(ZProto::Win);
    end->set_bresult(ZProto::Lost);
    Agency().NotifyServerMsg(end, false);
    Render(1);
    EXPECT_THAT(TakeCalls(), ElementsAre("uncushion", "taken", kClose, "uncushion", "ended"));
}

// A campaign's cushion shows as its result is asked for, before the result's and the frame's observers hear
// of the end.
TEST_F(DisplayedBattleTest, TheCampaignsCushionShowsBeforeTheObservers) {
    BattleHooks& hooks = BattleHooks::Current();
    bool isDecided = false;
    bool isNoted = false;
    const Action campaign = hooks.SendCampaignReq;
    hooks.SendCampaignReq = [&, campaign] {
        campaign();
        isDecided = true;
    };
    hooks.ResultBuilt = [](RootHolder&, const auto&) { BattleHooks::Current().ShowNotice("built"); };
    hooks.AfterLogicFrame = [&](RootHolder&) {
        if (isDecided && !std::exchange(isNoted, true))
            BattleHooks::Current().ShowNotice("after");
    };
    SetTimeLimit(4);
    Show(ClientBattle);
    Render(300);
    EXPECT_THAT(TakeCalls(), ElementsAre("campaign", "cushion", "built", "after", kClose));
}

// A logic-only battle run from inside the shown battle's frame hands its record over after what the shown
// battle sent before it.
TEST_F(DisplayedBattleTest, ALogicOnlyBattlesReportComesAfterWhatTheShownOneSentBefore) {
    Show(BattleReplay);
    TakeCalls();
    bool isRun = false;
    m_root.RegisterEvent(ColdEventId::EmbattleBegin, [&](const EventPtr&) {
        Agency().NotifyServerMsg(std::make_shared<ZProto::PvpReadyReq>(), true);
        auto record = std::make_shared<CPushBeginWar>(*m_record);
        record->SyncMode = AttackLand | ServerBattle;
        isRun = LInterface::CreateHolder(record)->StartBattle(record);
    });
    RenderUntilFrame(2);
    EXPECT_TRUE(isRun);
    EXPECT_THAT(TakeCalls(), ElementsAre("send 21001 SOCKET_MAIN", "report 2"));
}

TEST_F(DisplayedBattleTest, InputsAreRecordedInTheirLittleEndianForms) {
    ChangeRows("CfgBattleCardList { CardId: 7 Level: 1 }");
    m_record->APlayerSkillList = {kSkill2};
    Show(ClientBattle);
    RenderUntilFrame(12);
    const int32_t chiefKey = Field().GetSideInfo(ASide).ChiefObj()->GetObjectKey();
    const auto aiSwitch = std::make_shared<ZProto::PvpClientChangeAiSkill>();
    aiSwitch->set_actorid(1);
    aiSwitch->set_aiskilltype(3);
    aiSwitch->set_battleside(1);

    EXPECT_FALSE(Agency().NotifyChiefSkill(BSide, kSkill2, {}, m_keyA));
    EXPECT_TRUE(Agency().NotifyChiefSkill(ASide, kSkill2, {4, -5, 6}, m_keyB));
    Agency().NotifyCreateUnit(ASide, 7, {});
    Agency().NotifyServerMsg(Command(99, "body"), false);
    Agency().NotifyServerMsg(aiSwitch, false);
    Agency().NotifyServerMsg(aiSwitch, true);

    Trace recorded;
    for (const auto& input : Agency().MsgList())
        recorded.push_back(Packed(input->battlemsgid()) + input->battlemsg());
    EXPECT_THAT(recorded, ElementsAre(Packed(21016, 12, 0, 1, chiefKey, kSkill2, m_keyB, 4, -5, 6),
                                      Packed(21018, 12, 0, 0, 99) + "body", Packed(21020, 12, 0, 1, 3, 1)));
    EXPECT_THAT(TakeCalls(), ElementsAre("技能不可用", "send 21020 SOCKET_MAIN"));
    RenderUntilFrame(13);
    EXPECT_THAT(TakeOutput(), ElementsAre("13: 1002"));
}

// An input that a replay of the record would refuse is neither played nor recorded, so that the battle and
// its record agree: a skill that the tables lack, or an AI skill way that is none of the four.
TEST_F(DisplayedBattleTest, AnInputOutOfRangeIsDroppedBeforeItIsPlayedOrRecorded) {
    Show(ClientBattle);
    RenderUntilFrame(12);
    const auto aiSwitch = std::make_shared<ZProto::PvpClientChangeAiSkill>();
    aiSwitch->set_aiskilltype(9);
    aiSwitch->set_battleside(1);

    Cast(m_keyA, 999, m_keyB);
    Agency().NotifyServerMsg(aiSwitch, false);
    EXPECT_THAT(Agency().MsgList(), IsEmpty());
    ExpectErrors({"Dropped an input: PvpSendSkillBoth.SkillId: 999 is no skill of the skill table",
                  "Dropped an input: PvpClientChangeAiSkill.AiSkillType: 9 is above 3"});
    RenderUntilFrame(13);
    EXPECT_THAT(TakeOutput(), IsEmpty());

    Cast(m_keyA, kSkill1, m_keyB);
    RenderUntilFrame(14);
    EXPECT_THAT(TakeOutput(), ElementsAre(fmt::format("14: {}", kSkill1)));
    EXPECT_EQ(Agency().MsgList().size(), 1u);
}

// The inputs that Auto sends in a battle that is played are in its record, which a replay plays in their
// frames: there Auto, switched on by the record, sends none of its own, though it still takes no turn.
TEST_F(DisplayedBattleTest, AutoSendsTheBigSkillsOfABattleThatIsPlayedAndAReplayLeavesThemToItsRecord) {
    const auto hero = [this] { return Field().GetObjectByKey(m_keyA); };
    const auto askForBigSkill = [&] {
        hero()->SetAnger(LFightObject::MaxAnger(), true);
        return hero()->GetNextPursueSkillId();
    };
    const auto autoOn = std::make_shared<ZProto::PvpClientChangeAiSkill>();
    autoOn->set_actorid(1);
    autoOn->set_aiskilltype(static_cast<int32_t>(EAiSkillType::SectionAuto));
    autoOn->set_battleside(1);
    Show(ClientBattle);
    RenderUntilFrame(12);
    Agency().NotifyServerMsg(autoOn, false);
    RenderUntilFrame(14);
    EXPECT_EQ(askForBigSkill(), 0);
    std::vector<int32_t> ids;
    for (const auto& input : Agency().MsgList())
        ids.push_back(input->battlemsgid());
    EXPECT_THAT(ids, ElementsAre(ZProto::CmdPvpClientChangeAiSkill, ZProto::CmdPvpSendSkill));
    m_record->BattleMsg = Agency().MsgList();

    Show(BattleReplay);
    RenderUntilFrame(14);
    ASSERT_EQ(m_holder.aSideAiSkillType(), EAiSkillType::SectionAuto);
    const int32_t queued = hero()->GetCurQueueSkillId();
    EXPECT_EQ(askForBigSkill(), 0);
    EXPECT_EQ(hero()->GetCurQueueSkillId(), queued);
    EXPECT_THAT(Agency().MsgList(), IsEmpty());

    // The player's own switch, in a replay too, is the battle's to send for.
    Agency().NotifyServerMsg(autoOn, false);
    RenderUntilFrame(15);
    EXPECT_EQ(askForBigSkill(), 0);
    EXPECT_EQ(Agency().MsgList().size(), 2u);
}

// A player casts with the units of their own side alone, and only side A's player switches side A's Auto.
// An input that names another side's unit, or that comes from nobody of the battle, casts nothing and is
// logged, in the battle that is played and in its replays alike.
TEST_F(DisplayedBattleTest, AnInputPlaysOnlyWithTheUnitsOfItsSendersSide) {
    struct Input {
        int32_t actorId;
        int32_t casterKey;
        int32_t skillId;
        bool isPlayed;
    };
    const auto hero = [this] { return Field().GetObjectByKey(m_keyA); };
    const auto readyForBigSkill = [&] {
        hero()->SetAnger(LFightObject::MaxAnger(), true);
        hero()->ApplyPursue(m_holder.Make<LSelector>(Field().GetObjectByKey(m_keyB).get()).get());
    };
    const auto autoOn = [](int32_t actorId) {
        auto input = std::make_shared<ZProto::PvpClientChangeAiSkill>();
        input->set_actorid(actorId);
        input->set_aiskilltype(static_cast<int32_t>(EAiSkillType::SectionAuto));
        input->set_battleside(1);
        return input;
    };
    // Auto casts at the hero that it chases.
    ChangeRows(fmt::format(R"(CfgUnitList {{ Id: {} PursueScript: "chase" }})", HeroA().GetUnitId()));
    AddScript("chase", Tags({{"init", {Call("wait", {0})}, {"targets"}}}));
    m_record->APlayerSkillList = m_record->BPlayerSkillList = {kSkill2};
    // A hero line that names a user of its own is still led by its side's player.
    m_record->AHeroList[0]->UserId = 9;
    Show(ClientBattle);
    RenderUntilFrame(12);
    const int32_t chiefA = Field().GetSideInfo(ASide).ChiefObj()->GetObjectKey();
    const int32_t chiefB = Field().GetSideInfo(BSide).ChiefObj()->GetObjectKey();
    const Input inputs[] = {
        {1, m_keyA, kSkill1, true},   // the player's tap
        {2, m_keyB, kSkill2, true},   // the peer's, for its own side
        {2, chiefB, kSkill2, true},   // the peer's chief
        {1, m_keyB, kSkill3, false},  // side A's player with side B's hero
        {2, m_keyA, kSkill3, false},  // and the other way round
        {1, chiefB, kSkill2, false},  // side A's player with side B's chief
        {2, chiefA, kSkill2, false},  // and the other way round
        {7, m_keyA, kSkill3, false},  // nobody of this battle
    };
    Trace played;
    std::vector<std::string> refused;
    for (const Input& input : inputs) {
        Cast(input.actorId, input.casterKey, input.skillId, input.casterKey == m_keyA ? m_keyB : m_keyA);
        if (input.isPlayed)
            played.push_back(fmt::format("13: {}", input.skillId));
        else
            refused.push_back(fmt::format("but obj is not the sender's,objectKey:{} actorId:{}",
                                          input.casterKey, input.actorId));
    }
    ASSERT_TRUE(Agency().NotifyChiefSkill(ASide, kSkill2, {}, m_keyB));
    played.push_back(fmt::format("13: {}", kSkill2));
    RenderUntilFrame(13);
    Agency().NotifyServerMsg(autoOn(2), false);
    refused.push_back("PvpClientChangeAiSkill the sender does not lead side A,actorId:2");
    const EAiSkillType manual = m_holder.aSideAiSkillType();
    RenderUntilFrame(14);
    EXPECT_EQ(m_holder.aSideAiSkillType(), manual);
    Agency().NotifyServerMsg(autoOn(1), false);
    RenderUntilFrame(15);
    // Auto sends the big skill as the hero's own input, which plays in the next frame.
    readyForBigSkill();
    ASSERT_EQ(hero()->GetNextPursueSkillId(), 0);
    played.push_back(fmt::format("16: {}", kBigSkill));
    RenderUntilFrame(16);
    EXPECT_EQ(m_holder.aSideAiSkillType(), EAiSkillType::SectionAuto);
    EXPECT_EQ(TakeOutput(), played);
    ExpectErrors(refused);
    ASSERT_EQ(Agency().MsgList().size(), 12u);
    m_record->BattleMsg = Agency().MsgList();

    // The replay plays the record as the battle played it. The battle that it replaces is left while the hero
    // still chases.
    Show(BattleReplay);
    ExpectErrors({"BattleScirptMgr not empty!"});
    RenderUntilFrame(15);
    readyForBigSkill();
    RenderUntilFrame(16);
    EXPECT_EQ(TakeOutput(), played);
    ExpectErrors(refused);
}

TEST_F(DisplayedBattleTest, ACardIsPlayedForItsActorsSideAndAnUnknownOneIsSkipped) {
    ChangeRows("CfgBattleCardList { CardId: 7 Level: 1 Items { Id: 301 Num: 1 } }");
    m_layout.m_lisScope[1].m_angle = 90;
    Show(ClientBattle);
    RenderUntilFrame(12);
    Listen(m_root, ColdEventId::Battle_OnSoldierBirthSuccess);
    const auto& births = Listen(Field().GetSideInfo(BSide), ColdEventId::HeroObj_OnSoldierBirth);
    Agency().NotifyCreateUnit(ASide, 8, {});
    Agency().NotifyCreateUnit(BSide, 7, {});
    RenderUntilFrame(13);

    ExpectErrors({"Skipped the input CmdPvpSendSoldiers of frame 12"});
    const LFightObject& unit = *Field().GetAllSceneUnits(false).back();
    EXPECT_EQ(unit.GetUnitId(), kMonster);
    EXPECT_EQ(unit.GetBattleSide(), BSide);
    EXPECT_EQ(unit.GetAngle(), XAngle::CreateXAngleFromEngineDegree(90));
    ASSERT_EQ(births.size(), 2u);
    EXPECT_EQ(dynamic_cast<BattleEventArgs_OnSoldierBirth&>(*births[1]).m_unitId, 7);
}

TEST_F(DisplayedBattleTest, ThePeersCardOperationsAndChatReachTheView) {
    Show(ClientBattle);
    Listen(m_root, ColdEventId::UnitItemBtnClick);
    const auto& events = Listen(m_root, ColdEventId::BattleChatTransfer);
    Field().OnMsgHandleUserTranferCmd(*Command(12, Packed(1, 2, "three", uint8_t{4})));
    Field().OnMsgHandleUserTranferCmd(*Command(13, Packed(1, "-5000000000", 3, 4, 5)));
    EXPECT_THROW(Field().OnMsgHandleUserTranferCmd(*Command(13, Packed(1, "two", 3, 4, 5))), std::exception);

    using std::any_cast;
    ASSERT_EQ(events.size(), 2u);
    const IEvent &card = *events[0], &chat = *events[1];
    EXPECT_EQ(std::tuple(any_cast<uint32_t>(card.sender()), any_cast<int32_t>(card.data()),
                         any_cast<std::string>(card.param1()), any_cast<uint8_t>(card.param2())),
              std::tuple(1u, 2, std::string("three"), uint8_t{4}));
    EXPECT_EQ(std::tuple(any_cast<int32_t>(chat.sender()), any_cast<int64_t>(chat.data()),
                         any_cast<int32_t>(chat.param1()), any_cast<std::vector<int32_t>>(chat.param2())),
              std::tuple(1, int64_t{-5'000'000'000}, 5, std::vector{4, 3}));
}

TEST_F(DisplayedBattleTest, ASoloFreezesTheOthersAndTheStagesClockAndASecondOneWaits) {
    ChangeRows("CfgSkillList { Id: 1004 ShowTime: 1000 }");
    AddScript("skill", Tags({{"init", {Call("next", {Text("run")})}, {"target", "skillId", "level", "cast"}},
                             {"run", {Call("wait", {9000})}}}));
    SetTimeLimit(3);
    Show(ClientBattle);
    RenderUntilFrame(12);
    Cast(m_keyA, kBigSkill, m_keyB);
    Cast(m_keyB, kBigSkill, m_keyA);

    // The first solo has frames 14 to 23. Frame 24 hands over, and the second has 25 to 34.
    RenderUntilFrame(23);
    EXPECT_EQ(m_root.SoloMgr().GetCurSoloFightObjKey(), m_keyA);
    EXPECT_TRUE(m_root.SoloMgr().IsPauseUnit(m_keyB));
    RenderUntilFrame(34);
    EXPECT_EQ(m_root.SoloMgr().GetCurSoloFightObjKey(), m_keyB);
    EXPECT_EQ(m_holder.GetBattleFrame(), 13);
    Render(200);
    EXPECT_EQ(m_root.NowBigFrame(), 30 + 21);
}

// A battle that has ended before its scene is ready fails then, and its scene is left with a notice, even
// while a tutorial step runs; only the tutorial's own battle is left to the tutorial.
TEST_F(DisplayedBattleTest, ASceneThatIsReadyTooLateDeploysNothing) {
    std::vector<Action> scenes;
    BattleHooks::Current().GoToBattleScene = [&](LHolder&, SceneType, int32_t, const Action& onReady) {
        scenes.push_back(onReady);
    };
    Start(ClientReplay);
    Start(ClientReplay);
    scenes.at(0)();
    EXPECT_THAT(Field().GetAllSceneUnits(true), IsEmpty());

    m_root.DoEnd();
    scenes.at(1)();
    ExpectErrors({"BeginBattleReport Failed !"});
    EXPECT_THAT(TakeCalls(), ElementsAre("战斗异常"));

    TracedBattleTest::SetGuideRunning(true);
    for (const BattleMode mode : {ClientReplay, ClientReplay | BattleMode::GuideBattle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Start(mode);
        m_root.DoEnd();
        scenes.back()();
        ExpectErrors({"BeginBattleReport Failed !"});
        const bool isTutorials = HasFlags(mode, BattleMode::GuideBattle);
        EXPECT_EQ(TakeCalls(), isTutorials ? Trace{} : Trace{"战斗异常"});
    }
}

// A record that the deployment refuses (a chief that no table has) or throws on (an army whose soldiers have
// a place without a position) ends the shown battle as soon as the deployment meets it, and the player is
// told; the battle does not wait for ever for armies that never come. The reason stays for the layer that
// started it.
TEST_F(DisplayedBattleTest, ABattleThatCannotBeDeployedEndsAndThePlayerIsTold) {
    const auto expectEnded = [&](const std::string& reason) {
        TakeCalls();
        EXPECT_FALSE(Start(ClientReplay));
        EXPECT_EQ(m_root.location(), PlayerState::Undefined);
        EXPECT_THAT(m_root.Core().BattleResult().ErrorInfo.value_or(""), testing::MatchesRegex(reason));
        EXPECT_THAT(TakeCalls(), Contains("warning 战斗异常"));
        m_log.TakeErrors();
        Render(30);
        EXPECT_EQ(m_root.location(), PlayerState::Undefined);
        EXPECT_EQ(m_root.NowBigFrame(), 0);
    };
    const int32_t chief = std::exchange(m_record->BCheifId, 7);
    expectEnded("InitBattle Error");
    m_record->BCheifId = chief;
    ChangeRows(fmt::format(R"(CfgArmyList {{ ArmyId: 0 }} CfgArmySoldierPosList {{ ArmyId: 0 }}
                              CfgUnitList {{ Id: {} Army: ArmyPass }})",
                           kVehicle));
    const auto hero = std::exchange(m_record->BHeroList, {NewHero(kVehicle)});
    expectEnded("InitBattle Error: .+");
    m_record->BHeroList = hero;

    Show(BattleMode::Undefined);
    EXPECT_EQ(m_root.Core().BattleResult().ErrorInfo, std::nullopt);
}

// Shown, an army type without its row in the army table is fought to the battle's result as well.
TEST_F(DisplayedBattleTest, AnArmyTypeWithoutItsRowIsFoughtToTheResult) {
    ChangeRows(fmt::format("CfgUnitList {{ Id: {} Army: ArmyPass }}", kVehicle));
    m_record->BHeroList = {NewHero(kVehicle)};
    SetTimeLimit(5);
    Show(BattleReplay);
    EXPECT_EQ(RenderToTheResult(), 50);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(testing::EndsWith("] Army id is not exist!!!  id:0"),
                                                testing::EndsWith("] CfgArmySoldierPos is Null !")));
}

// A header would replace the replay and reseed the battle, which, its replay then lacking an end message,
// would never get past sending its report. Each kind is logged once.
TEST_F(DisplayedBattleTest, AReplayHeaderOrDataFromTheServerInTheMiddleOfTheBattleIsDropped) {
    SetTimeLimit(5);
    Show(BattleReplay);
    RenderUntilFrame(15);
    auto header = std::make_shared<ZProto::GetWarsPlayBackBeginRes>();
    header->set_seed(99);
    header->set_mapid(m_record->StageId);
    header->set_totaltime(30);
    for (int repeat = 0; repeat < 3; ++repeat) {
        Arrive(EndingAt(20));
        Arrive(header);
    }
    EXPECT_THAT(m_log.TakeOthers(), ElementsAre(HasSubstr("Dropped replay data (20114)"),
                                                HasSubstr("Dropped a replay header (20113)")));
    EXPECT_EQ(Agency().GetVideoMaxFrame(), 4000);
    EXPECT_EQ(RenderToTheResult(), 50);
}

// While its scene loads, the replay has been made: an end that came then would end it early, and won.
TEST_F(DisplayedBattleTest, ReplayDataThatComesWhileTheSceneLoadsIsDropped) {
    std::vector<Action> scenes;
    BattleHooks::Current().GoToBattleScene = [&](LHolder&, SceneType, int32_t, const Action& onReady) {
        scenes.push_back(onReady);
    };
    SetTimeLimit(500);
    m_record->result = BattleResultType::Lost;
    ASSERT_TRUE(Start(ClientReplay | BattleReplay));
    const auto& ends = Listen(m_root, ColdEventId::Battle_end);
    Arrive(EndingAt(20));
    EXPECT_THAT(m_log.TakeOthers(), ElementsAre(HasSubstr("Dropped replay data (20114)")));
    scenes.at(0)();
    Render(10);
    Agency().NotifyPlayerReady(nullptr);
    Agency().ChangeVideoSpeed(5);

    EXPECT_EQ(RenderToTheResult(), 1200);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(std::any_cast<ZProto::BattleEndType>(ends[0]->data()), ZProto::Lost);
}

// A replay takes its frames from its records alone: one from the server, or from a script, would grant a
// frame more.
TEST_F(DisplayedBattleTest, AReplayGrantsNoFrameForAFrameMessageFromTheServerOrAScript) {
    Show(BattleReplay);
    RenderUntilFrame(15);
    for (int32_t uniqueId = 1; uniqueId <= 5; ++uniqueId) {
        const std::shared_ptr<ZProto::PvpFrameRes> frame = m_root.TakeFrameMessage(15 + uniqueId);
        frame->set_uniqueid(uniqueId);
        Arrive(frame);
        Agency().NotifyServerMsg(m_root.TakeFrameMessage(15 + uniqueId), false);
    }
    EXPECT_THAT(m_log.TakeOthers(), ElementsAre(HasSubstr("Dropped a frame message (21013)")));
    EXPECT_EQ(Agency().GetRecMaxUniqueId(), 0);
    Render(40);
    EXPECT_EQ(m_root.NowBigFrame(), 25);
}

TEST_F(DisplayedBattleTest, ARefightRushesThroughItsRecordAndReportsItsOwnResult) {
    SetTimeLimit(5);
    AddRecordedCast(20, 0, m_keyA, kSkill1, m_keyB);
    Show(Refight);
    EXPECT_EQ(m_root.frameSpeedTimes(), 1201);
    Render(1);
    EXPECT_THAT(TakeOutput(), ElementsAre("21: 1001"));
    EXPECT_EQ(m_root.NowBigFrame(), 50);
    EXPECT_THAT(TakeCalls(), ElementsAre("report 2", "send 21014 SOCKET_CROSS_BATTLE", kClose));
}

TEST_F(DisplayedBattleTest, AReplayKeepsADigestEveryThirtyFramesAndSendsNone) {
    Show(BattleReplay);
    RenderUntilFrame(65);
    EXPECT_THAT(Agency().MsgList(), IsEmpty());
    const auto peerSays = [&](int32_t frame) {
        Field().OnMsgHandleUserTranferCmd(*Command(11, Packed(2, frame, "other")));
        return m_root.location();
    };
    EXPECT_EQ(peerSays(59), PlayerState::Battling);
    EXPECT_EQ(peerSays(60), PlayerState::BattleSendReport);
}

/// The test is the battle server.
class NetworkBattleTest : public DisplayedBattleTest {
protected:
    NetworkBattleTest() {
        Start(ClientReplay);
        m_root.SetSyncMode(PVPServer);
        Render(10);
    }

    template <class T>
    void Receive(const std::shared_ptr<T>& message) {
        message->set_uniqueid(++m_lastUniqueId);
        CmdFace::DispatchProto({RootHolder::GetProtoId(message), message, XConnectType::SOCKET_MAIN});
    }

    void Grant(int32_t firstFrame, int32_t lastFrame) {
        for (int32_t frame = firstFrame; frame <= lastFrame; ++frame)
            Receive(m_root.TakeFrameMessage(frame));
    }

    int32_t m_lastUniqueId = 0;
};

TEST_F(NetworkBattleTest, FramesCountFromReadyAndInputsGoRoundByTheServer) {
    Grant(1, 3);
    Agency().NotifyPlayerReady(nullptr);
    Grant(1, 12);
    --m_lastUniqueId;
    Grant(12, 12);
    Cast(m_keyA, kSkill1, m_keyB);
    Render(20);
    EXPECT_EQ(m_root.NowBigFrame(), 12);
    EXPECT_THAT(TakeCalls(), ElementsAre("send 21001 SOCKET_CROSS_BATTLE", "send 21016 SOCKET_CROSS_BATTLE"));
    EXPECT_THAT(Agency().MsgList(), IsEmpty());

    // A frame that is out of order still grants one, and does not turn the stamp back.
    Grant(13, 14);
    Grant(5, 5);
    Receive(m_lastSent.Cast<ZProto::PvpSendSkillBoth>());
    Render(5);
    EXPECT_THAT(TakeOutput(), ElementsAre("15: 1001"));

    m_root.DoEnd();
    EXPECT_THAT(TakeCalls(), ElementsAre(kClose));
}

TEST_F(NetworkBattleTest, NoFrameFollowsTheEndMessage) {
    Agency().NotifyPlayerReady(nullptr);
    Grant(1, 12);
    Receive(std::make_shared<ZProto::PvpEndBoth>());
    Render(12);
    ASSERT_FALSE(m_root.HasCaughtUp());
    TracedBattleTest::TakeTrace();
    Render(1);
    EXPECT_EQ(m_root.location(), PlayerState::Undefined);
    EXPECT_THAT(TracedBattleTest::TakeTrace(), testing::AllOf(Contains("view.LeaveToScene SCENE_WORLD_MAP"),
                                                              testing::Not(Contains("views.OnRun 100"))));
}

TEST_F(NetworkBattleTest, DigestsAreExchangedAndTheFirstThatDiffersEndsTheBattle) {
    Agency().NotifyPlayerReady(nullptr);
    Receive(Command(11, Packed(2, 1, "too early")));
    Grant(1, 30);
    Render(31);
    const std::string digest = Field().Digest();
    const auto sent = m_lastSent.Cast<ZProto::PvpClientTransformBoth>();
    EXPECT_EQ(sent->msgid(), 11);
    EXPECT_EQ(sent->msg(), Packed(1, 30, digest.c_str()));
    EXPECT_EQ(sent->msg().size(), 59u);

    Receive(Command(11, Packed(2, 30, digest.c_str())));
    Receive(Command(11, Packed(1, 30, "an echo")));
    Grant(31, 60);
    Render(30);
    EXPECT_EQ(m_root.location(), PlayerState::Battling);

    TakeCalls();
    Receive(Command(11, Packed(2, 60, "other")));
    Grant(61, 61);
    Render(1);
    EXPECT_THAT(TakeCalls(), ElementsAre("report 3", "send 21014 SOCKET_CROSS_BATTLE"));
    Receive(m_lastSent.Cast<ZProto::PvpEndBoth>());
    Render(200);
    EXPECT_EQ(m_root.location(), PlayerState::Undefined);
    EXPECT_THAT(TakeCalls(), ElementsAre(kClose, kClose, HasSubstr("时空扰动")));
}

// Each is logged in the frame that carries it out, and dropped: the battle goes on without it, and carries
// out the next input as it would have done.
TEST_F(NetworkBattleTest, DamagedInputsAreLoggedAndDroppedAndTheBattleGoesOn) {
    ChangeRows("CfgBattleCardList { CardId: 7 Level: 1 Items { Id: 301 Num: 1 } }");
    const auto card = [](int32_t actorId, int32_t cardId) {
        auto input = std::make_shared<ZProto::PvpSendSoldiersBoth>();
        input->set_actorid(actorId);
        input->set_cardid(cardId);
        input->mutable_birthpos();
        return input;
    };
    const auto cast = [this](int32_t casterKey, int32_t skillId = kSkill1) {
        auto input = std::make_shared<ZProto::PvpSendSkillBoth>();
        input->set_actorid(m_record->AUserId);
        input->set_unitkey(casterKey);
        input->set_skillid(skillId);
        input->set_targetunitkey(1);
        return input;
    };
    Agency().NotifyPlayerReady(nullptr);
    Grant(1, 12);
    Receive(card(2, 7));
    Grant(13, 13);
    Render(14);
    ASSERT_EQ(m_root.NowBigFrame(), 13);
    const size_t unitCount = Field().GetAllSceneUnits(true).size();
    const int32_t monsterKey = Field().GetAllSceneUnits(false).back()->GetObjectKey();

    const int32_t pastTheEnd = 100;
    const std::vector<std::pair<AnyMessage, std::string>> damaged = {
        {Command(11, Packed(2, 30)), "cut short"},
        // A cut echo of this client's own digest: the local player is on side 1.
        {Command(11, Packed(1, 30)), "cut short"},
        {Command(11, Packed(2, 30, pastTheEnd)), "cut short"},
        {Command(11, Packed(2, 30, std::numeric_limits<int32_t>::max())), "Impossible count"},
        {Command(12, Packed(1u, 2)), "cut short"},
        {Command(12, Packed(1u, 2, pastTheEnd, uint8_t{4})), "cut short"},
        {Command(13, Packed(1, "5", 3)), "cut short"},
        {Command(13, Packed(1, pastTheEnd)), "no number"},
        {Command(14, Packed(uint16_t{1})), "cut short"},
        {cast(999), "objectKey:999"},
        {cast(monsterKey), "objectKey:" + std::to_string(monsterKey)},
        // Dropped as it comes in: a skill that the tables lack casts nothing.
        {cast(m_keyA, 999),
         "Dropped a received input: PvpSendSkillBoth.SkillId: 999 is no skill of the skill table"},
        {card(1, 8), "does not hold the key"},
        {card(3, 7), "needs a player"},
    };
    int32_t frame = 13;
    for (const auto& [message, error] : damaged) {
        SCOPED_TRACE(error);
        if (const auto command = message.As<ZProto::PvpClientTransformBoth>())
            Receive(command);
        else if (const auto skill = message.As<ZProto::PvpSendSkillBoth>())
            Receive(skill);
        else
            Receive(message.Cast<ZProto::PvpSendSoldiersBoth>());
        ++frame;
        Grant(frame, frame);
        Render(1);
        ASSERT_EQ(m_root.NowBigFrame(), frame);
        EXPECT_EQ(m_root.location(), PlayerState::Battling);
        ExpectErrors({error});
    }
    EXPECT_EQ(Field().GetAllSceneUnits(true).size(), unitCount);
    Receive(cast(m_keyA));
    Grant(frame + 1, frame + 1);
    Render(1);
    EXPECT_THAT(TakeOutput(), ElementsAre(fmt::format("{}: {}", frame + 1, kSkill1)));
}

}  // namespace
}  // namespace Zorlo::Testing
