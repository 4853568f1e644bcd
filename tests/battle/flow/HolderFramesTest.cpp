/*
 * Pins down what a RootHolder does in one frame, and what happens when something inside a frame
 * tries to end, restart, drop or rerun the battle. Logic frames step by 100 ms, while rendered
 * frames step by the time they are given and run logic frames that messages have granted. Scripts,
 * views, tasks and events leave notes in one shared trace, so the order of steps can be compared
 * as a list of strings. During() hooks an action into a named step, which is how the tests act
 * from the middle of a frame.
 */
#include <fmt/core.h>

#include <algorithm>

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/records/StageInfo.h"
#include "framework/core/tasks/XTaskMgr.h"
#include "net/proto/Battle.pb.h"
#include "support/Tables.h"
#include "support/TracedScripts.h"

namespace Zorlo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The wait stands before the note, so starting the task leaves nothing in the trace; from then on
// it notes once each time it is resumed. It has no end of its own.
Task NoteEachStep() {
    while (true) {
        co_yield Wait::NextFrame();
        Testing::TracedBattleTest::Note("task");
    }
}

class HolderFramesTest : public Testing::TracedBattleTest {
protected:
    /// The stage is empty, and has ten seconds.
    HolderFramesTest() {
        Testing::LoadConfig("CfgBattleStageList { StageId: 1 }");
        // Must name a row of the table loaded just above.
        m_logic.StageInfo().m_stageId = 1;
        MapConditionData& limit = m_logic.MapDataMgr().GetCurMapData().m_lisCondition.emplace_back();
        limit.m_type = LFightConditionType::TIME_COUNTDOWN;
        limit.m_value = 10;
        m_logic.ServerAgency().NotifyPlayerReady(nullptr);
    }

    // A static function because it serves as a member initialiser: the traced scripts have to be
    // plugged in before the battle begins, and the constructor's body would come too late for
    // that.
    static RootHolder& BeginWithScripts() {
        Testing::TracedScriptMgr::PlugIn();
        return BeginDisplayed();
    }

    // Puts the event into the same trace as the steps, at the point where it is raised. The id is
    // captured by value, as the handler outlives this call.
    void NoteEvent(ColdEventId eventId) {
        m_logic.RegisterEvent(eventId, [eventId](const EventPtr&) { Note(EnumName(eventId)); });
    }

    // Grants logic frames 1 to count. Numbering starts at 1 in each call, so calling it twice in a
    // test would hand over the same numbers again.
    void ReceiveFrames(int count) {
        for (int frame = 1; frame <= count; ++frame)
            m_logic.ServerAgency().NotifyLocalServerMsg(m_root.TakeFrameMessage(frame));
    }

    RootHolder& m_root = BeginWithScripts();
    LHolder& m_logic = m_root.LogicHolder();
};

// Frame 1 raises EmbattleBegin, frames 2 to 9 only the regular steps, and frame 10 raises
// EmbattleEnd and leaves the battle in Battling.
TEST_F(HolderFramesTest, TheFightStartsInFrameTenAndRunsFromFrameEleven) {
    NoteEvent(ColdEventId::EmbattleBegin);
    NoteEvent(ColdEventId::EmbattleEnd);
    m_logic.TaskMgr().StartTask(1, NoteEachStep());
    // A timer of 1000 ms is ten steps long and yet fires in frame 11: one of n steps is noted in
    // frame n + 1.
    m_logic.timerMgr().RegisterTimer(
        1000, [] { Note("timer"); }, 1);
    // Builds the expected trace: what is special to a frame comes first, since events and timers
    // run ahead of the scripts, and the views come last.
    const auto frame = [](Testing::Trace steps) {
        steps.insert(steps.end(),
                     {"scripts.LazyAxis 100", "scripts.StrictAxis 100", "task", "views.OnRun 100"});
        return steps;
    };
    const auto next = [&] {
        m_root.RunLogicFrame();
        return TakeTrace();
    };

    EXPECT_EQ(next(), frame({"EmbattleBegin"}));
    for (int number = 2; number < 10; ++number)
        EXPECT_EQ(next(), frame({}));
    EXPECT_EQ(next(), frame({"EmbattleEnd"}));
    EXPECT_EQ(m_root.location(), PlayerState::Battling);
    EXPECT_EQ(next(), frame({"timer"}));
}

// No message has granted a logic frame here, so neither the strict scripts nor the views step.
// What is left is the lazy part, by the 16 ms of the rendered frame, and the three states in the
// middle of a fight hold back even that.
TEST_F(HolderFramesTest, WithoutAGrantARenderedFrameDoesWhatTheStateAllows) {
    using enum PlayerState;
    m_logic.TaskMgr().StartTask(1, NoteEachStep());
    const std::pair<PlayerState, Testing::Trace> cases[] = {
        {Undefined, {"scripts.LazyAxis 16", "task"}},
        {WorldMap, {"scripts.LazyAxis 16", "task"}},
        {PrepareBattle, {"scripts.LazyAxis 16", "task"}},
        {InBattle, {}},
        {Battling, {}},
        {BattleSendReport, {}},
        {BattleRecReport, {"scripts.LazyAxis 16", "task"}},
    };
    for (const auto& [state, steps] : cases) {
        m_root.SetLocation(state);
        LInterface::OnRun(16);
        EXPECT_EQ(TakeTrace(), steps) << EnumName(state);
    }
}

// The first rendered frame after the change of state runs nothing, the next two use one grant
// each, and the fourth finds none left. The 500 ms would have room for five logic frames, but the
// time given does not raise the number run.
TEST_F(HolderFramesTest, OneGrantedFrameRunsInEachRenderedFrameFromTheOneAfterTheStateChanged) {
    m_root.SetLocation(PlayerState::PrepareBattle);
    ReceiveFrames(2);
    for (const int32_t framesRun : {0, 1, 2, 2}) {
        m_root.OnRun(500);
        EXPECT_EQ(m_root.NowBigFrame(), framesRun);
    }
}

TEST_F(HolderFramesTest, FastForwardEndsByItselfOnceTheBattleHasCaughtUp) {
    NoteEvent(ColdEventId::EnableBattleCamera);
    m_root.SetLocation(PlayerState::Battling);
    // Allows up to five logic frames in one rendered frame. Of the eight received the first call
    // runs five and the second the remaining three; with none left the speed falls back to 1.
    m_root.UpdateFrameSpeedTime(5);
    ReceiveFrames(8);
    m_root.OnRun(16);
    EXPECT_EQ(m_root.NowBigFrame(), 5);
    m_root.OnRun(16);
    EXPECT_EQ(m_root.NowBigFrame(), 8);
    EXPECT_EQ(m_root.frameSpeedTimes(), 1);
    // Being last in the trace, the event comes after the steps of the frames that caught up.
    EXPECT_EQ(TakeTrace().back(), "EnableBattleCamera");
}

TEST_F(HolderFramesTest, APauseHoldsUpTheViewAndTheMessagesToo) {
    m_root.SetLocation(PlayerState::InBattle);
    ReceiveFrames(1);
    m_root.Pause();
    m_root.OnRun(16);
    // A logic step asked for directly is held up as well, not just the rendered frame.
    m_root.DoLogicFrame(16);
    m_root.Resume();
    EXPECT_THAT(TakeTrace(), ElementsAre("view.Pause", "view.Resume"));
    // The 16 ms that passed during the pause are not made up for: the view's clock shows 20, not
    // 36. The granted frame was kept and runs now.
    m_root.OnRun(20);
    EXPECT_EQ(m_root.ClientHolder()->NowTimeMS(), 20);
    EXPECT_EQ(m_root.NowBigFrame(), 1);
}

TEST_F(HolderFramesTest, AnEndFromInsideAFrameWaitsForItsLastStepOrItsError) {
    // The exit is asked for in an early step of the frame, and the scene may be left only when the
    // views, the last step, have run.
    During("scripts.LazyAxis 100", [&] { m_root.ExitBattleScene({}, SceneType::SCENE_WORLD_MAP); });
    // Reads the trace at the moment of leaving, which also empties it; the check after the frame
    // therefore sees only what the end noted from there on.
    During("view.LeaveToScene SCENE_WORLD_MAP",
           [] { EXPECT_THAT(TakeTrace(), Contains("views.OnRun 100")); });
    m_root.RunLogicFrame();
    EXPECT_THAT(TakeTrace(), Contains("scripts.DoEnd"));

    m_root.DoBegin();
    // An end that is waiting must be carried out even if the frame breaks off: the error reaches
    // the caller of OnRun, and the holder is destroyed all the same.
    During("scripts.LazyAxis 16", [&] {
        LInterface::Destroy();
        EXPECT_FALSE(m_root.IsDestroyed());
        throw std::runtime_error("broken");
    });
    EXPECT_THROW(m_root.OnRun(16), std::runtime_error);
    EXPECT_TRUE(m_root.IsDestroyed());
}

// The old frame has to notice that its battle was replaced. If it went on, its scripts, task and
// views would step the new battle, and the trace would not be empty.
TEST_F(HolderFramesTest, ABattleBegunFromInsideAFrameIsSparedTheRestOfIt) {
    NoteEvent(ColdEventId::EmbattleBegin);
    During("EmbattleBegin", [&] {
        m_root.DoEnd();
        BeginDisplayed().SetLocation(PlayerState::PrepareBattle);
    });
    m_root.RunLogicFrame();
    EXPECT_THAT(TakeTrace(), IsEmpty());
    // The old frame must not overwrite the state that the new battle was given, either.
    EXPECT_EQ(m_root.location(), PlayerState::PrepareBattle);
}

TEST_F(HolderFramesTest, AHolderMayBeUnregisteredFromInsideItsFrame) {
    RootHolder& root = BeginLogicOnly();
    // Watches the holder without keeping it alive; a shared pointer here would hide whether the
    // frame itself holds on to it.
    const std::weak_ptr<RootHolder> watched = root.weak_from_this();
    During("scripts.LazyAxis 100", [&] { LInterface::RemoveBattleKey(root.HolderKey()); });
    // The key is gone by now, yet the holder must last until its frame returns.
    During("scripts.StrictAxis 100", [&] { EXPECT_FALSE(watched.expired()); });
    root.RunLogicFrame();
    // From here on the reference root points to an object that no longer exists, so only the weak
    // pointer may be asked.
    EXPECT_TRUE(watched.expired());
}

// A displayed battle takes its lazy time from the view, so the logic frame adds nothing: one step,
// 30 ms. Without a view both calls count: two steps, 30 + 100 = 130 ms.
TEST_F(HolderFramesTest, LazyTimeIsTheViewsOrElseTheSumOfTheSteps) {
    RootHolder& logicOnly = BeginLogicOnly();
    const auto lazyTimeAfterTwoSteps = [](RootHolder& root) {
        root.OnRun(30);
        root.RunLogicFrame();
        const LazyClock clock = root.LogicHolder().LazyTime();
        return std::vector{clock.frame, root.LogicHolder().NowTimeMS(TimeAxis::LazyAxis)};
    };
    EXPECT_THAT(lazyTimeAfterTwoSteps(m_root), ElementsAre(1, 30));
    EXPECT_THAT(lazyTimeAfterTwoSteps(logicOnly), ElementsAre(2, 130));
    EXPECT_EQ(logicOnly.LogicHolder().LazyTime().stepMS, 100);

    // Beginning again sets the lazy clock of a logic-only battle back to zero; otherwise this
    // would give four steps and 260 ms.
    logicOnly.DoBegin();
    EXPECT_THAT(lazyTimeAfterTwoSteps(logicOnly), ElementsAre(2, 130));
}

// A frame that the outside, called from inside a frame, tries to run again is refused there, and the frame
// that called it goes on, whole; the end that it may ask for instead waits until the frame is over.
TEST_F(HolderFramesTest, AFrameRunAgainFromInsideOneIsRefusedAndTheOuterGoesOn) {
    // The ways into a frame, from the root holder as well as from the logic holder. A new entry
    // point that can run a frame belongs in this list.
    const std::pair<std::string_view, Action> reentries[] = {
        {"OnRun", [&] { m_root.OnRun(16); }},
        {"DoLogicFrame", [&] { m_root.DoLogicFrame(16); }},
        {"OnRunBattle", [&] { m_root.OnRunBattle(16, m_root.location()); }},
        {"RunLogicFrame", [&] { m_root.RunLogicFrame(); }},
        {"QuickEnd", [&] { m_root.QuickEnd(); }},
        {"StartBattle", [&] { m_root.StartBattle(Testing::StartRecord(BattleMode::AttackLand)); }},
        {"OnLogicSync", [&] { m_logic.OnLogicSync(m_root.NowBigFrame()); }},
        {"OnRunLocal", [&] { m_logic.OnRunLocal(16); }},
    };
    for (const auto& [name, reenter] : reentries) {
        // The action swallows the refusal and then asks for an end. Both are needed: the refusal
        // must leave the outer frame intact, and the end must not cut it short.
        During("scripts.LazyAxis 100", [&] {
            EXPECT_THROW(reenter(), std::logic_error) << name;
            m_root.DoEnd();
        });
        // Set anew in each round, as the end of the round before left the state at Undefined.
        m_root.SetLocation(PlayerState::Battling);
        m_root.RunLogicFrame();
        const Testing::Trace trace = TakeTrace();
        const auto viewsRun = std::ranges::find(trace, "views.OnRun 100");
        EXPECT_NE(viewsRun, trace.end()) << name;
        // The search starts at the views' step, so an end noted earlier in the frame would not
        // count.
        EXPECT_NE(std::find(viewsRun, trace.end(), "scripts.DoEnd"), trace.end()) << name;
        EXPECT_EQ(m_root.location(), PlayerState::Undefined) << name;
        // Gives the next entry point a running battle to try itself on.
        m_root.DoBegin();
    }
}

// A logic-only battle that a call made from inside its frame tries to run and to end: it is not run there,
// and it ends once its frame, which the call's caller is in the middle of, is over.
TEST_F(HolderFramesTest, ALogicOnlyBattleTouchedFromInsideItsFrameRunsOnAndEndsAfterIt) {
    RootHolder& logicOnly = BeginLogicOnly();
    logicOnly.SetLocation(PlayerState::Battling);
    During("scripts.LazyAxis 100", [&] {
        EXPECT_THROW(logicOnly.OnRun(16), std::logic_error);
        // Returns at once with the battle still alive: the two checks below see a frame in
        // progress and a state not yet Undefined.
        logicOnly.ExitBattleScene(BattleExitReason::ExitFromUI, SceneType::SCENE_NONE);
        EXPECT_TRUE(logicOnly.IsStepping());
        EXPECT_NE(logicOnly.location(), PlayerState::Undefined);
    });
    logicOnly.RunLogicFrame();
    const Testing::Trace trace = TakeTrace();
    // There are no views in this battle, so the strict scripts serve as the mark that the frame
    // went on before it ended.
    const auto strictRun = std::ranges::find(trace, "scripts.StrictAxis 100");
    ASSERT_NE(strictRun, trace.end());
    EXPECT_NE(std::find(strictRun, trace.end(), "scripts.DoEnd"), trace.end());
    EXPECT_EQ(logicOnly.location(), PlayerState::Undefined);
    // Takes the holder out of the registry again, which ending the battle does not do by itself
    // here.
    LInterface::RemoveBattleKey(logicOnly.HolderKey());
}

}  // namespace

// A battle begun anew from a timer of the battle's clock, in the first phase of a frame, is spared the rest
// of that frame as one begun from the field is.
TEST_F(HolderFramesTest, ABattleBegunFromTheClocksPhaseIsSparedTheRestOfIt) {
    m_logic.timerMgr().RegisterTimer(
        100,
        [] {
            LInterface::DefaultBattle().DoBegin();
            Note("begun");
        },
        1);
    // Two frames are needed: the 100 ms timer fires in the second one. The note is written after
    // DoBegin, so any step of the old frame that still ran would stand behind it.
    m_root.RunLogicFrame();
    m_root.RunLogicFrame();
    EXPECT_EQ(TakeTrace().back(), "begun");
}

}  // namespace Zorlo
