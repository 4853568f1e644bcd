// The packed sample's hot-update layer leads from the world map that follows the login to a battle that the
// player plays with taps on the battle window, through the engine's pointer input: speed, pause, a hero's big
// skill and the auto switch act on the battle; the result window shows the outcome of the battle as it was
// played; its replay goes through the same states, and Leave is back on the map.
#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "battle/flow/LInterface.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/server/DigestTaker.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LSkillIndex.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/utils/SceneSearch.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "net/proto/Battle.pb.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"
#include "ui/ColdWindow.h"

namespace Zorlo {
namespace {

using namespace std::chrono_literals;
using ServerBuild::BattleDigest;
using Testing::IsWindowShown;

using Testing::IsShown;
using Testing::kBattleWindow;
using Testing::kMapWindow;
using Testing::kResultWindow;
using Testing::kWarningWindow;
using Testing::Tap;
using Testing::TextOf;
constexpr int32_t kSkillInput = 21016;
constexpr int32_t kAiSkillInput = 21020;

class HotfixBattleTest : public Testing::ServedClientTest {
protected:
    HotfixBattleTest() {
        // The displayed battle's own record: a shown battle keeps its result record to itself.
        m_resultBefore = m_hooksBefore.ResultBuilt;
        BattleHooks::Current().ResultBuilt = [this](RootHolder& root,
                                                    const std::shared_ptr<CBattleResultProto>& record) {
            if (root.IsDefaultHolder()) {
                m_played = record;
                m_start = root.Core().KdaMgr().cPushBeginWar();
            } else {
                m_unshown = record;
            }
            m_resultBefore(root, record);
        };
    }

    ~HotfixBattleTest() override {
        // A big skill that comes for a hero who has fallen since is logged by the battle.
        Testing::Trace errors = m_log.TakeErrors();
        std::erase_if(errors, [](const std::string& error) {
            return error.find("PT_BATTLE_PLAYER_USE_SKILL") != std::string::npos;
        });
        EXPECT_THAT(errors, testing::IsEmpty());
        BattleHooks::Current() = m_hooksBefore;
    }

    static RootHolder& Battle() { return LInterface::DefaultBattle(); }

    /// The ids of the battle's recorded inputs, in their order.
    static std::vector<int32_t> RecordedIds() {
        std::vector<int32_t> ids;
        for (const auto& input : Battle().ServerAgency().MsgList())
            ids.push_back(input->battlemsgid());
        return ids;
    }

    void LogInAndTapBattle() {
        ASSERT_NO_FATAL_FAILURE(LogInToMap());
        Tap(kMapWindow, "Battle");
        ASSERT_TRUE(StepFramesUntil(
            [] { return IsWindowShown(kBattleWindow) && Battle().location() == PlayerState::Battling; }));
    }

    /// The first card that offers its hero's big skill, once one does.
    static std::string ReadyCard() {
        std::string ready;
        StepFramesUntil([&] {
            for (const std::string card : {"Hero1", "Hero2", "Hero3", "Hero4", "Hero5"})
                if (IsShown(kBattleWindow, card + "Ready"))
                    ready = card;
            return !ready.empty();
        });
        return ready;
    }

    /// Whether the card takes taps, and so draws as a button that can be pressed rather than a disabled one.
    static bool IsTappable(std::string_view card) {
        const Handle<Engine::Transform> control = Testing::Control(kBattleWindow, card);
        return control && control->Owner().GetComponent<Engine::Button>()->IsEnabled();
    }

    const BattleHooks m_hooksBefore = BattleHooks::Current();
    Delegate<void(RootHolder&, const std::shared_ptr<CBattleResultProto>&)> m_resultBefore;
    std::shared_ptr<CBattleResultProto> m_played;
    std::shared_ptr<CPushBeginWar> m_start;         ///< The displayed battle's, as it began.
    std::shared_ptr<CBattleResultProto> m_unshown;  ///< The last battle's without a view.
};

TEST_F(HotfixBattleTest, TheWindowsButtonsPlayTheBattleAndItsReplayEndsTheSame) {
    ASSERT_NO_FATAL_FAILURE(LogInAndTapBattle());
    std::optional<ServerBuild::DigestTaker> digests(std::in_place, Battle());
    ASSERT_TRUE(Battle().IsCampaign());
    EXPECT_TRUE(IsShown(kBattleWindow, "Auto"));
    EXPECT_FALSE(IsShown(kBattleWindow, "ReplayBadge"));
    // A card whose hero has no anger yet cannot cast, and does not look as if it could.
    EXPECT_FALSE(IsTappable("Hero1"));

    // Twice the pace, and a pause that holds the battle's frames and its clock.
    Tap(kBattleWindow, "Speed");
    EXPECT_EQ(Battle().ServerAgency().GetVideoSpeedTimes(), 2);
    EXPECT_EQ(TextOf(kBattleWindow, "SpeedLabel"), "2×");
    Tap(kBattleWindow, "Pause");
    ASSERT_TRUE(Battle().InPausing());
    const int32_t pausedAt = Battle().NowBigFrame();
    const std::string clock = TextOf(kBattleWindow, "ClockLabel");
    StepFrames(60);
    EXPECT_EQ(Battle().NowBigFrame(), pausedAt);
    EXPECT_EQ(TextOf(kBattleWindow, "ClockLabel"), clock);
    EXPECT_EQ(TextOf(kBattleWindow, "PauseLabel"), "Resume");
    Tap(kBattleWindow, "Pause");
    EXPECT_FALSE(Battle().InPausing());

    // A ready card's tap sends the hero's big skill, which the battle casts: the hero's anger is spent.
    const std::string card = ReadyCard();
    ASSERT_FALSE(card.empty()) << "no hero's big skill became ready";
    EXPECT_TRUE(IsTappable(card));
    Tap(kBattleWindow, card);
    ASSERT_EQ(RecordedIds(), std::vector<int32_t>{kSkillInput});
    ByteArrayReadOnly body(Battle().ServerAgency().MsgList()[0]->battlemsg());
    const auto skill = LVideoAgency::SendSkillBothDeserialize(body);
    const LBattleServerMgr& field = Battle().LogicHolder().BattleServerMgr();
    const std::shared_ptr<LFightObject> hero = field.GetObjectByKey(skill->unitkey());
    ASSERT_TRUE(hero && hero->IsHero());
    const std::shared_ptr<LFightObject> target = field.GetObjectByKey(skill->targetunitkey());
    ASSERT_TRUE(target && target->IsHero());
    EXPECT_EQ(target->GetBattleSide(), LBattleSide::BSide);
    EXPECT_EQ(skill->skillid(), hero->GetSkillIdByIndex(LSkillIndex::INDEX_TYPE_BIG));
    EXPECT_TRUE(StepFramesUntil([&] { return hero->GetHeroCurAnger() < LFightObject::MaxAnger(); }, 60));
    EXPECT_FALSE(IsShown(kBattleWindow, card + "Ready"));
    EXPECT_FALSE(IsTappable(card));

    // Auto hands the big skills to the heroes, by an input that the battle applies in a later frame.
    Tap(kBattleWindow, "Auto");
    ASSERT_TRUE(StepFramesUntil(
        [] { return Battle().LogicHolder().aSideAiSkillType() == EAiSkillType::SectionAuto; }, 30));
    EXPECT_EQ(RecordedIds().at(1), kAiSkillInput);
    EXPECT_EQ(TextOf(kBattleWindow, "AutoLabel"), "Auto: on");

    // The outcome of the battle as it was played, with its heroes' lines.
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kResultWindow); }));
    ASSERT_TRUE(m_played);
    const std::vector<BattleDigest> played = digests->Take();
    digests.reset();
    ASSERT_FALSE(played.empty());
    const bool isWon = m_played->LeftSoldierNum > 0 && m_played->LeftEnemySoldierNum == 0;
    const bool isLost = m_played->LeftSoldierNum == 0 && m_played->LeftEnemySoldierNum > 0;
    ASSERT_TRUE(isWon || isLost);
    EXPECT_EQ(TextOf(kResultWindow, "Outcome"), isWon ? "Victory" : "Defeat");
    std::vector<std::string> lines;
    for (const std::string line : {"Line1", "Line2", "Line3", "Line4", "Line5"})
        lines.push_back(TextOf(kResultWindow, line + "Left") + " " + TextOf(kResultWindow, line + "Kills"));
    std::vector<std::string> expected;
    for (const int32_t id : {1101, 1104, 1107, 1109, 1110})
        for (const CWarHero& line : m_played->AHeroList)
            if (line.Id == id)
                expected.push_back(std::to_string(line.LeftSoldierNum) + " / " +
                                   std::to_string(line.PreSoldierNum) + " " +
                                   std::to_string(line.KillSoldierNum));
    EXPECT_EQ(lines, expected);

    // The replay runs through the same states to the same end, and its own result window says so.
    Tap(kResultWindow, "Replay");
    ASSERT_TRUE(
        StepFramesUntil([] { return IsWindowShown(kBattleWindow) && Battle().IsBattleLogicRunning(); }));
    EXPECT_FALSE(Battle().IsCampaign());
    EXPECT_TRUE(IsShown(kBattleWindow, "ReplayBadge"));
    EXPECT_FALSE(IsShown(kBattleWindow, "Auto"));
    digests.emplace(Battle());
    // Nothing in a replay takes a tap, not even the card of a hero whose anger is full: its big skills come
    // from the record.
    const auto fullCard = [] {
        for (const std::string shown : {"Hero1", "Hero2", "Hero3", "Hero4", "Hero5"})
            if (IsShown(kBattleWindow, shown) && TextOf(kBattleWindow, shown + "State") == "100%")
                return shown;
        return std::string();
    };
    ASSERT_TRUE(StepFramesUntil([&] { return !fullCard().empty(); }));
    EXPECT_FALSE(IsTappable(fullCard()));
    // It keeps the pace that the player chose in the battle.
    EXPECT_EQ(TextOf(kBattleWindow, "SpeedLabel"), "2×");
    EXPECT_EQ(Battle().ServerAgency().GetVideoSpeedTimes(), 2);
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kResultWindow); }));
    const std::vector<BattleDigest> replayed = digests->Take();
    ASSERT_EQ(replayed.size(), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(replayed[i].frame, played[i].frame);
        EXPECT_EQ(replayed[i].md5, played[i].md5) << "at frame " << played[i].frame;
    }
    EXPECT_EQ(TextOf(kResultWindow, "Outcome"), isWon ? "Victory" : "Defeat");

    // Leave: the battle ends, and the map offers the next one.
    Tap(kResultWindow, "Leave");
    ASSERT_TRUE(StepFramesUntil(&IsMapShown));
    EXPECT_EQ(Battle().location(), PlayerState::Undefined);
    EXPECT_FALSE(ColdWindow::FindWindow(kBattleWindow));
}

// A refight of the campaign takes its start record and the inputs that the player's taps gave, and rushes
// through them: the rendered frame that runs its first logic frame runs it to its end, with the same digests
// on the way and the same hero lines at the end.
TEST_F(HotfixBattleTest, ARefightOfTheCampaignRushesThroughItsInputsToTheSameHeroLines) {
    ASSERT_NO_FATAL_FAILURE(LogInAndTapBattle());
    ASSERT_TRUE(Battle().IsCampaign());
    std::optional<ServerBuild::DigestTaker> digests(std::in_place, Battle());
    const std::string card = ReadyCard();
    ASSERT_FALSE(card.empty()) << "no hero's big skill became ready";
    Tap(kBattleWindow, card);
    Tap(kBattleWindow, "Auto");
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kResultWindow); }));
    const std::shared_ptr<CBattleResultProto> played = std::exchange(m_played, nullptr);
    ASSERT_TRUE(played && m_start);
    ASSERT_EQ(played->AHeroList.size(), m_start->AHeroList.size());
    ASSERT_GE(played->MsgList.size(), 2u);
    EXPECT_EQ(played->MsgList[0]->battlemsgid(), kSkillInput);
    EXPECT_EQ(played->MsgList[1]->battlemsgid(), kAiSkillInput);
    const std::vector<BattleDigest> playedDigests = digests->Take();
    ASSERT_FALSE(playedDigests.empty());

    auto refight = std::make_shared<CPushBeginWar>(*m_start);
    refight->SyncMode = BattleMode::ClientReplay | BattleMode::BattleReplay | BattleMode::Refight;
    refight->BattleMsg = played->MsgList;
    Battle().ExitBattleScene(BattleExitReason::ExitFromBattleReport, SceneType::SCENE_NONE);
    const std::shared_ptr<RootHolder> holder = LInterface::CreateHolder(refight);
    ASSERT_TRUE(holder && holder->IsDefaultHolder());
    digests.emplace(*holder);
    ASSERT_TRUE(holder->StartBattle(refight));
    ASSERT_TRUE(holder->IsRefight());
    ASSERT_TRUE(StepFramesUntil([&] { return holder->NowBigFrame() > 0; }));
    ASSERT_TRUE(m_played) << "the refight is at frame " << holder->NowBigFrame();
    EXPECT_EQ(holder->frameSpeedTimes(), 1);
    EXPECT_EQ(m_played->ToString(), played->ToString());
    const std::vector<BattleDigest> refought = digests->Take();
    ASSERT_EQ(refought.size(), playedDigests.size());
    for (size_t i = 0; i < refought.size(); ++i) {
        EXPECT_EQ(refought[i].frame, playedDigests[i].frame);
        EXPECT_EQ(refought[i].md5, playedDigests[i].md5) << "at frame " << playedDigests[i].frame;
    }
}

/// What the frames of a shown battle show of our heroes' big skills: when each of our living heroes had its
/// anger filled and spent, and the frames in which the battle's big-skill show (a solo) began for each.
class BigSkillWatch {
public:
    explicit BigSkillWatch(const RootHolder& holder)
        : m_holder(holder), m_before(std::exchange(Hook(), [this](RootHolder& root) { AfterFrame(root); })) {}
    BigSkillWatch(const BigSkillWatch&) = delete;
    BigSkillWatch& operator=(const BigSkillWatch&) = delete;
    ~BigSkillWatch() { Hook() = m_before; }

    // Each by hero key: the frames in which its anger became full, in which it was spent, and in which
    // its solo began.
    std::map<int32_t, std::vector<int32_t>> filled;
    std::map<int32_t, std::vector<int32_t>> spent;
    std::map<int32_t, std::vector<int32_t>> shows;

private:
    static Delegate<void(RootHolder&)>& Hook() { return BattleHooks::Current().AfterLogicFrame; }

    void AfterFrame(RootHolder& root) {
        m_before(root);
        if (&root != &m_holder || root.location() != PlayerState::Battling)
            return;
        const int32_t frame = root.NowBigFrame();
        const int32_t performer = root.SoloMgr().GetCurSoloFightObjKey();
        if (performer != 0 && performer != m_performer)
            shows[performer].push_back(frame);
        m_performer = performer;
        // A hero that falls leaves the field at once: a spell of full anger that ends in death goes unseen.
        for (const auto& unit : root.LogicHolder().BattleServerMgr().GetAllSceneUnits(true)) {
            if (unit->GetObjectType() != LObjectType::TYPE_HERO ||
                unit->GetBattleSide() != LBattleSide::ASide)
                continue;
            const bool isFull = unit->GetHeroCurAnger() >= LFightObject::MaxAnger();
            bool& wasFull = m_isFull[unit->GetObjectKey()];
            if (isFull && !wasFull)
                filled[unit->GetObjectKey()].push_back(frame);
            if (!isFull && wasFull)
                spent[unit->GetObjectKey()].push_back(frame);
            wasFull = isFull;
        }
    }

    const RootHolder& m_holder;
    Delegate<void(RootHolder&)> m_before;
    int32_t m_performer = 0;
    std::map<int32_t, bool> m_isFull;
};

// Auto, tapped as soon as the battle window can be tapped, leaves every big skill of ours to the heroes: each
// living hero whose anger fills casts its big skill as its AI finds an enemy within the skill's reach, asking
// for it by an input that the battle records. Those inputs, run again without a view as the server build runs
// a record, give the shown battle's digests, which differ from those of the battle without them. Again
// begins the next battle with Auto on and at the pace that the player chose.
TEST_F(HotfixBattleTest, AutoFromTheStartCastsEachBigSkillAndItsInputsReplayToTheSameDigests) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    Tap(kMapWindow, "Battle");
    ASSERT_TRUE(StepFramesUntil(
        [] { return IsShown(kBattleWindow, "Auto") && !IsWindowShown(Testing::kLoadingWindow); }));
    ASSERT_LT(Battle().location(), PlayerState::Battling);
    std::optional<ServerBuild::DigestTaker> digests(std::in_place, Battle());
    std::optional<BigSkillWatch> watch(std::in_place, Battle());
    Tap(kBattleWindow, "Auto");
    EXPECT_EQ(TextOf(kBattleWindow, "AutoLabel"), "Auto: on");
    Tap(kBattleWindow, "Speed");
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kResultWindow); }));
    ASSERT_TRUE(m_played && m_start);

    // Every spell of full anger that a living hero of ours saw end ended in its big skill's show, which an
    // input of that hero asked for in the frame before.
    std::map<int32_t, std::vector<int32_t>> asked;
    for (const auto& input : m_played->MsgList) {
        if (input->battlemsgid() != kSkillInput)
            continue;
        ByteArrayReadOnly body(input->battlemsg());
        const auto skill = LVideoAgency::SendSkillBothDeserialize(body);
        EXPECT_EQ(skill->targetunitkey(), LServerAgency::kPursueTargetKey);
        asked[skill->unitkey()].push_back(skill->frameno());
    }
    ASSERT_FALSE(watch->filled.empty());
    for (const auto& [hero, filled] : watch->filled) {
        SCOPED_TRACE("hero " + std::to_string(hero));
        const std::vector<int32_t>& spent = watch->spent[hero];
        EXPECT_FALSE(spent.empty()) << "its anger filled in frame " << filled.front() << " and it never cast";
        EXPECT_EQ(watch->shows[hero], spent);
        for (const int32_t frame : spent)
            EXPECT_THAT(asked[hero], testing::Contains(frame - 1)) << "cast in frame " << frame;
    }
    const std::vector<BattleDigest> shown = digests->Take();
    digests.reset();
    watch.reset();
    ASSERT_FALSE(shown.empty());

    // The start record with the recorded inputs, run as the server build runs one, on a holder without a
    // view, gives the same battle and the same hero lines; without them it is another battle.
    const auto rerun = [&](bool withInputs) {
        auto record = std::make_shared<CPushBeginWar>(*m_start);
        record->SyncMode = BattleMode::AttackLand | BattleMode::ServerBattle;
        record->BattleMsg = withInputs ? m_played->MsgList : decltype(m_played->MsgList){};
        const std::shared_ptr<RootHolder> holder = LInterface::CreateHolder(record);
        EXPECT_TRUE(holder && !holder->IsDefaultHolder());
        std::optional<ServerBuild::DigestTaker> taker(std::in_place, *holder);
        m_unshown.reset();
        EXPECT_TRUE(holder->StartBattle(record));
        std::vector<BattleDigest> taken = taker->Take();
        taker.reset();
        LInterface::RemoveBattleKey(holder->HolderKey());
        LInterface::PutHolder(holder);
        return taken;
    };
    const std::vector<BattleDigest> replayed = rerun(true);
    ASSERT_TRUE(m_unshown);
    ASSERT_EQ(replayed.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(replayed[i].frame, shown[i].frame);
        EXPECT_EQ(replayed[i].md5, shown[i].md5) << "at frame " << shown[i].frame;
    }
    const auto kills = [](const CBattleResultProto& result) {
        std::map<int32_t, int32_t> byHero;
        for (const CWarHero& line : result.AHeroList)
            byHero[line.Id] = line.KillSoldierNum;
        return byHero;
    };
    EXPECT_EQ(kills(*m_unshown), kills(*m_played));
    const std::vector<BattleDigest> untouched = rerun(false);
    ASSERT_TRUE(m_unshown);
    EXPECT_NE(kills(*m_unshown), kills(*m_played));
    ASSERT_FALSE(untouched.empty());
    EXPECT_NE(untouched.back().md5, shown.back().md5);

    // Again: Auto and twice the pace from the start, with Auto recorded before the first frame.
    Tap(kResultWindow, "Again");
    ASSERT_TRUE(
        StepFramesUntil([] { return IsWindowShown(kBattleWindow) && Battle().IsBattleLogicRunning(); }));
    ASSERT_TRUE(Battle().IsCampaign());
    EXPECT_EQ(TextOf(kBattleWindow, "AutoLabel"), "Auto: on");
    EXPECT_EQ(TextOf(kBattleWindow, "SpeedLabel"), "2×");
    EXPECT_EQ(Battle().ServerAgency().GetVideoSpeedTimes(), 2);
    ASSERT_TRUE(StepFramesUntil([] { return Battle().NowBigFrame() > 0; }));
    EXPECT_EQ(Battle().LogicHolder().aSideAiSkillType(), EAiSkillType::SectionAuto);
    ASSERT_FALSE(Battle().ServerAgency().MsgList().empty());
    EXPECT_EQ(Battle().ServerAgency().MsgList()[0]->battlemsgid(), kAiSkillInput);
}

// On a device whose rendered frames last longer than a logic frame at the battle's pace, each logic frame
// runs a rendered frame after it was granted, and Auto's inputs come a frame later than a battle in step
// would send them. The record keeps them in their frames, and neither the rerun that settles the outcome nor
// the replay, which run in step, sends copies of its own that would come sooner: both are the battle that was
// shown.
TEST_F(HotfixBattleTest, OnASlowDeviceAutosBattleIsSettledAndReplayedAsItWasShown) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    Clock().SetStep(120ms);
    Tap(kMapWindow, "Battle");
    ASSERT_TRUE(StepFramesUntil(
        [] { return IsShown(kBattleWindow, "Auto") && !IsWindowShown(Testing::kLoadingWindow); }));
    std::optional<ServerBuild::DigestTaker> digests(std::in_place, Battle());
    Tap(kBattleWindow, "Auto");
    Tap(kBattleWindow, "Speed");
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kResultWindow); }));
    ASSERT_TRUE(m_played && m_unshown);
    const std::vector<BattleDigest> shown = digests->Take();
    digests.reset();
    ASSERT_FALSE(shown.empty());
    EXPECT_THAT(RecordedIds(), testing::Contains(kSkillInput));

    const auto lines = [](const CBattleResultProto& result) {
        std::map<int32_t, std::pair<int32_t, int32_t>> byHero;
        for (const CWarHero& line : result.AHeroList)
            byHero[line.Id] = {line.LeftSoldierNum, line.KillSoldierNum};
        return byHero;
    };
    // The shown battle was granted a frame more than it ran, and says so in its MaxFrame.
    EXPECT_EQ(m_unshown->LeftSoldierNum, m_played->LeftSoldierNum);
    EXPECT_EQ(m_unshown->LeftEnemySoldierNum, m_played->LeftEnemySoldierNum);
    EXPECT_EQ(lines(*m_unshown), lines(*m_played));

    Clock().SetStep(Engine::SteppedClock::kSixtiethOfASecond);
    Tap(kResultWindow, "Replay");
    ASSERT_TRUE(
        StepFramesUntil([] { return IsWindowShown(kBattleWindow) && Battle().IsBattleLogicRunning(); }));
    digests.emplace(Battle());
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kResultWindow); }));
    const std::vector<BattleDigest> replayed = digests->Take();
    ASSERT_EQ(replayed.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(replayed[i].md5, shown[i].md5) << "at frame " << shown[i].frame;
}

// Leave in the middle of a battle goes back to the map at once, without a result.
TEST_F(HotfixBattleTest, LeaveEndsTheBattleWhereItStands) {
    ASSERT_NO_FATAL_FAILURE(LogInAndTapBattle());
    Tap(kBattleWindow, "Leave");
    ASSERT_TRUE(StepFramesUntil(&IsMapShown));
    EXPECT_EQ(Battle().location(), PlayerState::Undefined);
    EXPECT_FALSE(ColdWindow::FindWindow(kBattleWindow));
    StepFrames(300);
    EXPECT_FALSE(ColdWindow::FindWindow(kResultWindow));
    EXPECT_FALSE(m_played);
}

// A record that the layer starts with a value that no battle can hold does not play, whether shown or not: it
// is checked as it stands when it starts, after what the layer set on it since it was read. The holder logs
// the field and its value as zorlo-battle names them, and leaves them in the result; a shown one leaves the
// player on the map with a warning. The next battle plays.
TEST_F(HotfixBattleTest, ARecordWithAnImpossibleValueDoesNotPlayAndAShownOneWarns) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    struct Refused {
        const char* start;
        std::string line;
        bool isShown = true;
    };
    const Refused refused[] = {
        {"local soldier = ZHotfix.BattleMgr.kCampaign.AHeroList[1].Soldier soldier.SoldierNum = -5 "
         "local started = ZHotfix.BattleMgr.StartCampaign() soldier.SoldierNum = 800 return started",
         "AHeroList[0].Soldier.SoldierNum: -5 is below 0"},
        {"local campaign = ZHotfix.BattleMgr.kCampaign campaign.BCheifId = 7 "
         "local started = ZHotfix.BattleMgr.StartCampaign() campaign.BCheifId = 30002 return started",
         "BCheifId: 7 is no unit of the unit table"},
        {"local record = ZHotfix.BattleMgr.CampaignRecord(0) "
         "record.SyncMode = BattleMode.AttackLand | 256 local holder = LInterface.CreateHolder(record) "
         "local started = holder:StartBattle(record) LInterface.RemoveBattleKey(holder:HolderKey()) "
         "LInterface.PutHolder(holder) return started",
         "SyncMode: 257 is above 255", false},
        {"local record = ZHotfix.BattleMgr.CampaignRecord(BattleMode.AttackLand) "
         "local heroes = record.AHeroList for i = #heroes + 1, 13 do heroes[i] = heroes[1] end "
         "record.AHeroList = heroes "
         "local holder = LInterface.CreateHolder(record) local started = holder:StartBattle(record) "
         "LInterface.RemoveBattleKey(holder:HolderKey()) LInterface.PutHolder(holder) return started",
         "AHeroList has 13 heroes, more than side A's 12 hero layers", false},
    };
    for (const Refused& record : refused) {
        SCOPED_TRACE(record.line);
        EXPECT_FALSE(std::any_cast<bool>(
            LuaValue("ZHotfix.BattleMgr", "(function() " + std::string(record.start) + " end)()")));
        EXPECT_THAT(m_log.TakeErrors(), testing::ElementsAre(testing::EndsWith("] " + record.line)));
        if (!record.isShown) {
            EXPECT_FALSE(m_unshown);
            continue;
        }
        EXPECT_EQ(Battle().Core().BattleResult().ErrorInfo, record.line);
        EXPECT_EQ(Battle().location(), PlayerState::Undefined);
        ASSERT_TRUE(StepFramesUntil([] { return IsMapShown() && IsWindowShown(kWarningWindow); }));
        EXPECT_EQ(TextOf(kWarningWindow, "Content"), "战斗异常");
        EXPECT_FALSE(IsWindowShown(kBattleWindow));
        Tap(kWarningWindow, "Ok");
        ASSERT_TRUE(StepFramesUntil([] { return !IsWindowShown(kWarningWindow); }));
    }
    EXPECT_FALSE(m_played);

    Tap(kMapWindow, "Battle");
    ASSERT_TRUE(StepFramesUntil(
        [] { return IsWindowShown(kBattleWindow) && Battle().location() == PlayerState::Battling; }));
}

// A shown battle reads its record again once its scene has loaded; what the layer sets on its own record
// after the start, unchecked, never reaches the battle, which plays the record as it was checked.
TEST_F(HotfixBattleTest, WhatTheLayerChangesOnARecordAfterTheStartDoesNotReachTheBattle) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    const std::string start =
        "(function() local record = ZHotfix.BattleMgr.CampaignRecord(BattleMode.ClientReplay | "
        "BattleMode.ClientBattle) "
        "local holder = LInterface.CreateHolder(record) local started = holder:StartBattle(record) ";
    const auto views = [] {
        return std::any_cast<int32_t>(
            LuaValue("ZHotfix.BattleMgr", "#UIHolder.Default():ClientField():FightObjects()"));
    };
    const auto battling = [] { return Battle().location() == PlayerState::Battling; };
    ASSERT_TRUE(std::any_cast<bool>(LuaValue("ZHotfix.BattleMgr", start + "return started end)()")));
    ASSERT_TRUE(StepFramesUntil(battling));
    const int32_t asChecked = views();
    Battle().ExitBattleScene(BattleExitReason::ExitFromBattleReport, SceneType::SCENE_NONE);
    StepFrames(2);

    ASSERT_TRUE(std::any_cast<bool>(LuaValue(
        "ZHotfix.BattleMgr", start + "record.AHeroList = {} record.BHeroList[1].Soldier.SoldierNum = -5 "
                                     "return started end)()")));
    ASSERT_TRUE(StepFramesUntil(battling));
    EXPECT_EQ(views(), asChecked);
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Zorlo
