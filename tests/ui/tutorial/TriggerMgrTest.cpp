#include <fmt/core.h>
#include <lua.hpp>

#include <chrono>

#include "battle/flow/records/PlayerData.h"
#include "config/proto/WorldEnums.pb.h"
#include "framework/core/events/IEvent.h"
#include "framework/core/facades/XInterface.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "hotfix/bind/Stack.h"
#include "script/ILScriptMgr.h"
#include "support/ScriptFixture.h"
#include "support/Tables.h"
#include "ui/tutorial/TriggerMgr.h"

namespace Zorlo::Testing {
namespace {

using Config::ECTrgType;

/// Each row runs the script "trg", which traces its trigger's id and step, unless it names none.
class TriggerMgrTest : public ScriptTest {
protected:
    explicit TriggerMgrTest(BattleMode mode = BattleMode::AttackLand) : ScriptTest(mode) {
        XInterface::SetIsLogin(true);
        AddScript(
            "trg",
            Tags(
                {{"init", {Call("trace", {Text("run"), "id", "step"}), Call("wait", {0})}, {"id", "step"}}}));
        m_root.RegisterEvent(ColdEventId::TrgFinish, m_onFinish);
    }
    ~TriggerMgrTest() override {
        m_triggers.DoEnd();
        XInterface::SetIsLogin(false);
    }

    /// Loads the rows, and the progress with these finished.
    void Load(const std::string& rows, const std::vector<int32_t>& finished = {}) {
        LoadConfig(rows);
        m_triggers.InitTrigger(finished);
    }

    bool Report(ECTrgType condition, std::vector<int32_t> args = {}) {
        return m_triggers.DoTrigger(
            condition, [this] { ++m_results; }, args);
    }

    /// Ends the running step, and answers what has run since.
    Trace End() {
        m_triggers.OnTriggerEnd(m_triggers.CurRunningTrgId);
        return TakeOutput();
    }

    void SetLevel(int level) { m_holder.RolePlayer().m_userLevel = static_cast<uint16_t>(level); }

    TriggerMgr m_triggers{m_holder};
    int m_results = 0;
    std::vector<int32_t> m_finishEvents;
    const EventListener m_onFinish = [this](const EventPtr& evt) {
        m_finishEvents.push_back(std::any_cast<int32_t>(evt->data()));
    };
};

std::string Row(int id, std::string_view more = "", std::string_view condition = "OpenWindow") {
    return fmt::format("CfgTriggerList {{ TriggerId: {} ScriptName: \"trg\" Condition: {} {} }}\n", id,
                       condition, more);
}

TEST_F(TriggerMgrTest, TheProgressListsTheUnfinishedRowsByCondition) {
    Load(Row(1) + Row(2) + Row(3, "", "BattleEnd") + Row(4, "", "SetRoleName"), {4});
    EXPECT_EQ(m_triggers.GetUnFinishedTrgIdCount(), 2);
    EXPECT_FALSE(m_triggers.IsGuideFinish(ECTrgType::OpenWindow));
    EXPECT_TRUE(m_triggers.IsGuideFinish(ECTrgType::SetRoleName));
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(4));
    EXPECT_FALSE(Report(ECTrgType::SetRoleName));
    EXPECT_FALSE(Report(ECTrgType::EnterMainCity));
    EXPECT_EQ(TakeOutput(), Trace{});
    m_triggers.ClearUnfinishDic();
    EXPECT_EQ(m_triggers.GetUnFinishedTrgIdCount(), 0);
}

TEST_F(TriggerMgrTest, ABatchRunsItsRowsOneAtATimeFromTheHighestOrderAndThenTheLowestId) {
    Load(Row(7, "Order: 1") + Row(5, "Order: 1") + Row(9, "Order: 2") + Row(8, "Order: 0"));
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 9 0"});
    EXPECT_TRUE(m_triggers.IsGuideRunning());
    EXPECT_EQ(m_triggers.CurRunningTrgId, 9);
    // The rows of a batch that is queued or running do not start again.
    EXPECT_FALSE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(End(), Trace{"0: run 5 0"});
    EXPECT_EQ(End(), Trace{"0: run 7 0"});
    EXPECT_EQ(m_results, 0);
    EXPECT_EQ(End(), Trace{"0: run 8 0"});
    EXPECT_EQ(End(), Trace{});
    EXPECT_EQ(m_results, 1);
    EXPECT_FALSE(m_triggers.IsGuideRunning());
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(9, 5, 7, 8));
    EXPECT_EQ(m_finishEvents, (std::vector<int32_t>{9, 5, 7, 8}));
    EXPECT_TRUE(m_triggers.IsGuideFinish(ECTrgType::OpenWindow));
}

// A step whose script opens a window before its first wait reports that window to the engine while its
// script is being started. Here that report starts a second row, which the level held back before: the
// first batch is already running, so the second waits for it and nothing starts twice.
TEST_F(TriggerMgrTest, AStepThatOpensAWindowAsItStartsDoesNotStartTwice) {
    Define("open_window_now", [this](const BuiltinCall&) {
        SetLevel(3);
        Report(ECTrgType::OpenWindow);
    });
    AddScript("opens",
              Tags({{"init",
                     {Call("trace", {Text("run"), "id"}), Call("open_window_now", {}), Call("wait", {0})},
                     {"id", "step"}}}));
    Load("CfgTriggerList { TriggerId: 1 ScriptName: \"opens\" Condition: OpenWindow }\n" +
         Row(2, "MinLv: 3"));
    SetLevel(1);
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 1"});
    EXPECT_EQ(m_triggers.CurRunningTrgId, 1);
    EXPECT_EQ(End(), Trace{"0: run 2 0"});
    EXPECT_EQ(End(), Trace{});
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(1, 2));
}

// A step's script may end its own step before its first wait: the next step's script is then the one that
// runs, and the one that a quit stops.
TEST_F(TriggerMgrTest, AStepThatEndsAsItStartsLeavesTheNextStepRunning) {
    Define("end_step_now",
           [this](const BuiltinCall&) { m_triggers.OnTriggerEnd(m_triggers.CurRunningTrgId); });
    AddScript("ends",
              Tags({{"init",
                     {Call("trace", {Text("run"), "id"}), Call("end_step_now", {}), Call("wait", {0})},
                     {"id", "step"}}}));
    Load("CfgTriggerList { TriggerId: 1 ScriptName: \"ends\" Condition: OpenWindow Order: 2 }\n" +
         Row(2, "Order: 1"));
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), (Trace{"0: run 1", "0: run 2 0"}));
    EXPECT_EQ(m_triggers.CurRunningTrgId, 2);
    const int32_t key = m_triggers.ScriptKey();
    ASSERT_TRUE(Scripts().GetScript(key));
    EXPECT_EQ(Scripts().GetScript(key)->GetScriptName(), "trg");
    m_triggers.QuitCurScript(true);
    EXPECT_FALSE(Scripts().GetScript(key));
    m_triggers.OnTriggerEnd(2);
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(1, 2));
}

TEST_F(TriggerMgrTest, LevelLimitsEndTheWalkOrDropARowForGood) {
    Load(Row(1, "MaxLv: 2") + Row(2, "MinLv: 3") + Row(3) + Row(4, "MinLv: 5") + Row(5));
    SetLevel(3);
    // Row 1 is past; row 4 is above the level, so row 5 waits for a later report.
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 2 0"});
    EXPECT_EQ(End(), Trace{"0: run 3 0"});
    EXPECT_EQ(End(), Trace{});
    SetLevel(1);
    EXPECT_FALSE(Report(ECTrgType::OpenWindow)) << "row 1 was dropped";
    SetLevel(5);
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 4 0"});
    EXPECT_EQ(End(), Trace{"0: run 5 0"});
}

TEST_F(TriggerMgrTest, ARowPassesOnlyWhenEachOfItsTestsDoes) {
    struct Case {
        std::string tests;
        ECTrgType condition;
        std::vector<int32_t> args;
        bool starts;
    };
    const std::vector<Case> cases{
        {"Args { ParamType: 1 Value: 40 }", ECTrgType::OpenWindow, {}, true},
        {"Args { ParamType: 1 Value: 41 }", ECTrgType::OpenWindow, {}, false},
        {"Args { ParamType: 4 Value: 1 }", ECTrgType::OpenWindow, {}, true},
        {"Args { ParamType: 4 Value: 2 }", ECTrgType::OpenWindow, {}, false},
        {"Args { ParamType: 3 Value: 4 }", ECTrgType::OpenWindow, {}, true},
        {"Args { ParamType: 3 Value: 5 }", ECTrgType::OpenWindow, {}, false},
        {"Args { ParamType: 9 Value: 5 }", ECTrgType::OpenWindow, {}, true},
        // A stage is a test of entering a battle alone, and is compared only when the counts agree.
        {"Args { ParamType: 2 Value: 12 }", ECTrgType::OpenWindow, {12}, false},
        {"Args { ParamType: 2 Value: 12 }", ECTrgType::EnterBattleScene, {12}, true},
        {"Args { ParamType: 2 Value: 12 }", ECTrgType::EnterBattleScene, {13}, false},
        {"Args { ParamType: 2 Value: 12 }", ECTrgType::EnterBattleScene, {}, true},
        {"Args { ParamType: 2 Value: 12 } Args { ParamType: 3 Value: 1 }",
         ECTrgType::EnterBattleScene,
         {13},
         true},
        {"Args { ParamType: 2 Value: 12 } Args { ParamType: 3 Value: 1 }",
         ECTrgType::EnterBattleScene,
         {13, 12},
         false},
    };
    SetLevel(4);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.tests);
        m_triggers.ClearUnfinishDic();
        Load(Row(1, each.tests, Config::ECTrgType_Name(each.condition)), {40});
        EXPECT_EQ(Report(each.condition, each.args), each.starts);
        EXPECT_EQ(TakeOutput().size(), each.starts ? 1U : 0U);
        m_triggers.QuitCurScript(true);
        m_triggers.DoEnd();
    }
}

TEST_F(TriggerMgrTest, AFinishedStepQueuesItsNextToRunAfterTheCurrentBatch) {
    Load(Row(1, "NextTrgId: 3") + Row(2) + Row(3, "", "TriggerEnd"));
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 1 0"});
    EXPECT_EQ(End(), Trace{"0: run 2 0"});
    EXPECT_EQ(End(), Trace{"0: run 3 0"});
    EXPECT_EQ(m_results, 1) << "the batch was done before its next";
    EXPECT_EQ(End(), Trace{});
    EXPECT_EQ(m_results, 1);
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(1, 2, 3));
}

TEST_F(TriggerMgrTest, ARowWithoutAScriptIsDoneAtOnceAndItsNextRuns) {
    Load("CfgTriggerList { TriggerId: 1 Condition: OpenWindow NextTrgId: 2 }\n" + Row(2, "", "TriggerEnd"));
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 2 0"});
    EXPECT_EQ(m_finishEvents, std::vector<int32_t>{1});
    EXPECT_EQ(m_results, 1);
    EXPECT_EQ(m_triggers.CurRunningTrgId, 2);
}

TEST_F(TriggerMgrTest, RowsThatFinishedMeanwhileAreLeftOutOfTheirBatch) {
    Load(Row(1, "Order: 1") + Row(2, "Order: 2") + Row(3, "Order: 3"));
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 3 0"});
    m_triggers.AddFinishTrigger(2);
    EXPECT_EQ(End(), Trace{"0: run 1 0"});
    // Every row left finished meanwhile: the batch is complete at the end of the step.
    m_triggers.AddFinishTrigger(1);
    EXPECT_EQ(End(), Trace{});
    EXPECT_EQ(m_results, 1);
    EXPECT_FALSE(m_triggers.IsGuideRunning());
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(2, 3, 1));
    ExpectErrors({"TriggerId is exist !!!  TriggerId：1"});
}

// A row that had finished when its batch's turn came is left out for good, even if the progress that is
// loaded later no longer counts it as finished.
TEST_F(TriggerMgrTest, ARowLeftOutOfItsBatchStaysOutWhenTheProgressIsLoadedAgain) {
    Load(Row(1, "Order: 1") + Row(2, "Order: 2") + Row(3, "Order: 3") + Row(10, "", "SetRoleName"));
    EXPECT_TRUE(Report(ECTrgType::SetRoleName));
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 10 0"});
    m_triggers.AddFinishTrigger(2);
    EXPECT_EQ(End(), Trace{"0: run 3 0"});
    m_triggers.ClearUnfinishDic();
    m_triggers.InitTrigger({10});
    EXPECT_EQ(End(), Trace{"0: run 1 0"});
    EXPECT_EQ(End(), Trace{});
    EXPECT_EQ(m_results, 2);
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(10, 3, 1));
}

// The layer hears of a finished trigger while the step ends, and may report a condition or end the step
// once more right there: each step's script still starts once.
TEST_F(TriggerMgrTest, WhatTheLayerDoesAsItHearsOfAFinishedTriggerStartsNoStepTwice) {
    Load(Row(1, "Order: 1") + "CfgTriggerList { TriggerId: 2 Condition: OpenWindow Order: 2 }\n" +
         Row(10, "", "SetRoleName") + Row(3, "Order: 1", "BattleEnd") + Row(4, "Order: 2", "BattleEnd"));
    int heard = 0;
    const EventListener reports = [&](const EventPtr&) {
        if (++heard == 1)
            Report(ECTrgType::SetRoleName);
    };
    m_root.RegisterEvent(ColdEventId::TrgFinish, reports);
    // Row 2 has no script: it is done as its turn comes, and the report made meanwhile waits for row 1.
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 1 0"});
    EXPECT_EQ(m_triggers.CurRunningTrgId, 1);
    EXPECT_EQ(End(), Trace{"0: run 10 0"});
    EXPECT_EQ(End(), Trace{});
    m_root.UnregisterEvent(ColdEventId::TrgFinish, reports);

    const EventListener endsAgain = [&](const EventPtr& evt) {
        m_triggers.OnTriggerEnd(std::any_cast<int32_t>(evt->data()));
    };
    m_root.RegisterEvent(ColdEventId::TrgFinish, endsAgain);
    EXPECT_TRUE(Report(ECTrgType::BattleEnd));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 4 0"});
    EXPECT_EQ(End(), Trace{"0: run 3 0"});
    EXPECT_EQ(m_triggers.CurRunningTrgId, 3);
    EXPECT_EQ(End(), Trace{});
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(2, 1, 10, 4, 3));
    ExpectErrors({"OnTriggerEnd of trigger 4, which is not the running step's (0)",
                  "OnTriggerEnd of trigger 3, which is not the running step's (0)"});
}

TEST_F(TriggerMgrTest, ANextTriggerWithNoBatchToFollowRunsFirst) {
    Load(Row(1, "NextTrgId: 2", "SetRoleName") + Row(2, "", "TriggerEnd") + Row(3));
    m_triggers.AddFinishTrigger(1);
    EXPECT_EQ(TakeOutput(), Trace{});
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 2 0"});
    EXPECT_EQ(End(), Trace{"0: run 3 0"});
}

TEST_F(TriggerMgrTest, WithoutALoginAnEndedStepIsNotFinishedAndMayStartAgain) {
    Load(Row(1));
    XInterface::SetIsLogin(false);
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(End(), Trace{"0: run 1 0"});
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::IsEmpty());
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 1 0"});
}

TEST_F(TriggerMgrTest, AScriptSeesTheStepBelowItsHundredsAndOnlyTheHighestIsKept) {
    Load(Row(1) + Row(2, "", "BattleEnd") + Row(3, "", "SetRoleName"));
    m_triggers.AddFinishStep(1, 205);
    m_triggers.AddFinishStep(1, 103);
    m_triggers.AddFinishStep(2, -307);
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_TRUE(Report(ECTrgType::BattleEnd));
    EXPECT_EQ(End(), (Trace{"0: run 1 5", "0: run 2 -7"}));
    // A finished trigger takes no more steps.
    m_triggers.AddFinishStep(1, 300);
    m_triggers.AddFinishTrigger(3);
    m_triggers.AddFinishStep(3, 9);
}

TEST_F(TriggerMgrTest, TheFirstRowThatNamesAButtonDecidesWhetherItIsOpen) {
    Load(Row(1, "OpenBtn: \"Train\"") + Row(2, "SubOpenBtn: \"Train\"") + Row(3, "SubOpenBtn: \"Shop\""),
         {2});
    EXPECT_FALSE(m_triggers.IsBtnOpened("Train"));
    EXPECT_FALSE(m_triggers.IsBtnOpened("Forge"));
    m_triggers.AddFinishTrigger(3);
    EXPECT_TRUE(m_triggers.IsBtnOpened("Shop"));
    m_triggers.AddFinishTrigger(1);
    EXPECT_TRUE(m_triggers.IsBtnOpened("Train"));
}

TEST_F(TriggerMgrTest, AQuitScriptLeavesTheStepOpenUntilItsEnd) {
    Load(Row(1) + Row(2));
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    TakeOutput();
    const int32_t key = m_triggers.ScriptKey();
    ASSERT_LT(key, 0);
    ASSERT_TRUE(Scripts().GetScript(key));
    m_triggers.QuitCurScript(false);
    EXPECT_FALSE(Scripts().GetScript(key));
    EXPECT_EQ(m_triggers.CurRunningTrgId, 0);
    EXPECT_TRUE(m_triggers.IsGuideRunning());
    // The row that ran is still the batch's: its end is told by id.
    m_triggers.OnTriggerEnd(1);
    EXPECT_EQ(TakeOutput(), Trace{"0: run 2 0"});
}

TEST_F(TriggerMgrTest, BadIdsAndAScriptThatWillNotStartAreLogged) {
    Load(Row(1) + "CfgTriggerList { TriggerId: 2 ScriptName: \"missing\" Condition: BattleEnd }\n");
    m_triggers.OnTriggerEnd(0);
    m_triggers.AddFinishTrigger(0);
    ExpectErrors({"TriggerId is less than 0 !!!", "triggerId is 0 !!"});
    EXPECT_TRUE(Report(ECTrgType::BattleEnd));
    EXPECT_FALSE(m_triggers.IsGuideRunning());
    ExpectErrors({"scriptName:missing", "scriptName:missing", "TriggerMgr ExecuteTrigger Error!"});
    // The batch that would not start stays first, and is tried again at the next run of the queue.
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{});
    ExpectErrors({"scriptName:missing", "scriptName:missing", "TriggerMgr ExecuteTrigger Error!"});
}

// The hot-update layer ends a step by its trigger's id. An id that is not the running step's, whether another
// row of its batch, a finished trigger or none at all, ends nothing: the step's script runs on, alone.
TEST_F(TriggerMgrTest, OnlyTheRunningStepsIdEndsIt) {
    HotfixImpl_Interpreter layer;
    ASSERT_TRUE(layer.LoadAssembly(AsBytes("function EndStep(triggers, id) triggers:OnTriggerEnd(id) end")));
    const auto endStep = [&](int32_t triggerId) {
        lua_State* L = layer.Domain()->State();
        lua_getglobal(L, "EndStep");
        HotBind::Push(L, static_cast<TriggerMgr*>(&m_triggers));
        lua_pushinteger(L, triggerId);
        ASSERT_EQ(lua_pcall(L, 2, 0, 0), LUA_OK) << lua_tostring(L, -1);
    };
    Load(Row(1) + Row(2), {7});
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 1 0"});
    const int32_t key = m_triggers.ScriptKey();

    for (const int32_t wrong : {2, 7, 3, 2, 99})
        endStep(wrong);
    EXPECT_EQ(TakeOutput(), Trace{}) << "the step's script started again";
    EXPECT_EQ(m_triggers.ScriptKey(), key);
    EXPECT_TRUE(Scripts().GetScript(key));
    EXPECT_EQ(m_triggers.CurRunningTrgId, 1);
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(7));
    EXPECT_THAT(m_finishEvents, testing::IsEmpty());
    EXPECT_EQ(m_log.TakeErrors().size(), 5U);

    // Its script stopped, the step is still the running one until its own id ends it.
    m_triggers.QuitCurScript(true);
    endStep(2);
    endStep(1);
    EXPECT_EQ(TakeOutput(), Trace{"0: run 2 0"});
    EXPECT_FALSE(Scripts().GetScript(key));
    endStep(2);
    EXPECT_EQ(TakeOutput(), Trace{});
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(7, 1, 2));
    EXPECT_EQ(m_results, 1);
    ExpectErrors({"OnTriggerEnd of trigger 2, which is not the running step's (1)"});
}

// Rows without a script are done as they come, one after another: a long chain of next triggers, or a large
// batch, is walked in a loop and in time that grows with its length, in the order of its steps.
TEST_F(TriggerMgrTest, LongRunsOfRowsWithoutAScriptAreWalkedInTurn) {
    constexpr int32_t kRows = 20'000;
    std::string rows;
    for (int32_t id = 1; id <= kRows; ++id) {
        rows += fmt::format("CfgTriggerList {{ TriggerId: {} Condition: {} NextTrgId: {} }}\n", id,
                            id == 1 ? "OpenWindow" : "TriggerEnd", id + 1);
    }
    rows += Row(kRows + 1, "", "TriggerEnd");
    for (int32_t id = kRows + 2; id <= 2 * kRows + 1; ++id)
        rows +=
            fmt::format("CfgTriggerList {{ TriggerId: {} Condition: BattleEnd Order: {} }}\n", id, id % 3);
    Load(rows);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 20001 0"});
    ASSERT_EQ(m_finishEvents.size(), static_cast<size_t>(kRows));
    for (int32_t id = 1; id <= kRows; ++id)
        ASSERT_EQ(m_finishEvents[id - 1], id);
    EXPECT_EQ(End(), Trace{});

    m_finishEvents.clear();
    EXPECT_TRUE(Report(ECTrgType::BattleEnd));
    EXPECT_FALSE(m_triggers.IsGuideRunning());
    EXPECT_EQ(m_results, 2);
    ASSERT_EQ(m_finishEvents.size(), static_cast<size_t>(kRows));
    // The highest order first, and within one order the lowest id.
    EXPECT_TRUE(std::ranges::is_sorted(
        m_finishEvents, [](int32_t a, int32_t b) { return a % 3 != b % 3 ? a % 3 > b % 3 : a < b; }));
    EXPECT_TRUE(m_triggers.IsGuideFinish(ECTrgType::BattleEnd));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(TriggerMgrTest, ABattlesTriggersEndWithIt) {
    Load(Row(1) + Row(2, "", "BattleEnd"), {7});
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    const int32_t key = m_triggers.ScriptKey();
    m_triggers.DoEnd();
    EXPECT_FALSE(Scripts().GetScript(key));
    EXPECT_FALSE(m_triggers.IsGuideRunning());
    EXPECT_EQ(m_triggers.GetUnFinishedTrgIdCount(), 0);
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::IsEmpty());
    EXPECT_FALSE(Report(ECTrgType::BattleEnd));
}

/// The engine of the displayed battle, which keeps the progress from one battle to the next.
class DisplayedTriggerMgrTest : public TriggerMgrTest {
protected:
    DisplayedTriggerMgrTest() : TriggerMgrTest(BattleMode::ClientReplay) {}
};

// The battle's end takes the running step's script along. The step waits at the head of its queue, still
// counted as waiting, and the next window's opening starts it afresh; a report of anything else does not.
TEST_F(DisplayedTriggerMgrTest, ABattlesEndSendsTheRunningStepBackToTheHeadOfItsQueue) {
    Load(Row(1) + Row(2) + Row(3, "", "BattleEnd"), {7});
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 1 0"});
    const int32_t key = m_triggers.ScriptKey();
    m_triggers.DoEnd();
    EXPECT_FALSE(Scripts().GetScript(key));
    EXPECT_FALSE(m_triggers.IsGuideRunning());
    EXPECT_EQ(m_triggers.CurRunningTrgId, 0);
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(7));
    EXPECT_EQ(m_triggers.GetUnFinishedTrgIdCount(), 2);
    m_triggers.DoEnd();

    EXPECT_FALSE(Report(ECTrgType::EnterMainCity));
    EXPECT_TRUE(Report(ECTrgType::BattleEnd)) << "another batch queues behind it";
    EXPECT_EQ(TakeOutput(), Trace{});
    EXPECT_FALSE(m_triggers.IsGuideRunning());
    EXPECT_FALSE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 1 0"});
    EXPECT_TRUE(m_triggers.IsGuideRunning());
    EXPECT_NE(m_triggers.ScriptKey(), key);
    EXPECT_EQ(End(), Trace{"0: run 2 0"});
    EXPECT_EQ(End(), Trace{"0: run 3 0"});
    EXPECT_EQ(End(), Trace{});
    EXPECT_EQ(m_results, 2);
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(7, 1, 2, 3));
}

// A step sent back waits for a report of its condition that its tests pass, as one that would start it.
TEST_F(DisplayedTriggerMgrTest, AStepSentBackWaitsForItsOwnCondition) {
    Load(Row(1, "", "BattleEnd") + Row(2) + Row(3, "Args { ParamType: 2 Value: 12 }", "EnterBattleScene"));
    EXPECT_TRUE(Report(ECTrgType::BattleEnd));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 1 0"});
    m_triggers.DoEnd();
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{});
    EXPECT_FALSE(Report(ECTrgType::BattleEnd));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 1 0"});
    EXPECT_EQ(End(), Trace{"0: run 2 0"});
    EXPECT_TRUE(Report(ECTrgType::EnterBattleScene, {12}));
    EXPECT_EQ(End(), Trace{"0: run 3 0"});

    m_triggers.DoEnd();
    EXPECT_FALSE(Report(ECTrgType::EnterBattleScene, {13})) << "the step is meant for stage 12";
    m_triggers.OnTriggerEnd(9);
    EXPECT_EQ(TakeOutput(), Trace{}) << "the end of a trigger of no batch starts nothing";
    ExpectErrors({"OnTriggerEnd of trigger 9, which is not the running step's (3)"});
    EXPECT_FALSE(Report(ECTrgType::EnterBattleScene, {12}));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 3 0"});
}

// While a battle lasts its record of the local player is the battle's. At its end the displayed holder has
// the level and name back that the layer gave it, so that a step for the player's level still starts after
// a battle; a logout leaves the record to the next login.
TEST_F(DisplayedTriggerMgrTest, AfterABattleTheStepsSeeThePlayersOwnLevelAndName) {
    Load(Row(1, "MinLv: 5"));
    m_root.DoEnd();
    PlayerData& player = m_holder.RolePlayer();
    SetLevel(5);
    player.m_userName = "Ann";
    m_root.DoBegin();
    EXPECT_EQ(player.m_userLevel, 1);
    m_root.DoBegin();
    m_root.DoEnd();
    m_root.DoEnd();
    EXPECT_EQ(player.m_userLevel, 5);
    EXPECT_EQ(player.m_userName, "Ann");
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: run 1 0"});

    XInterface::SetIsLogin(false);
    m_root.DoEnd();
    EXPECT_EQ(player.m_userLevel, 1);
    EXPECT_EQ(player.m_userName, std::nullopt);
    XInterface::SetIsLogin(true);
    m_root.DoBegin();
    m_root.DoEnd();
    EXPECT_EQ(player.m_userLevel, 1);
    m_root.DoBegin();
}

// Its script ended, at once or later, a step stays open for the guide that it showed, which ends it; the
// guide runs no more meanwhile, and the step does not start again.
TEST_F(DisplayedTriggerMgrTest, AStepWhoseScriptEndsByItselfStaysOpenWithoutRunning) {
    AddScript("brief", Tags({{"init", {Call("trace", {Text("show"), "id"})}, {"id", "step"}}}));
    AddScript(
        "later",
        Tags({{"init", {Call("trace", {Text("show"), "id"}), Call("next", {Text("last")})}, {"id", "step"}},
              {"last", {Call("trace", {Text("last")})}}}));
    Load(
        "CfgTriggerList { TriggerId: 1 ScriptName: \"brief\" Condition: OpenWindow }\n"
        "CfgTriggerList { TriggerId: 2 ScriptName: \"later\" Condition: OpenWindow }\n");
    EXPECT_TRUE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(TakeOutput(), Trace{"0: show 1"});
    EXPECT_EQ(m_triggers.CurRunningTrgId, 1);
    EXPECT_FALSE(m_triggers.IsGuideRunning());
    EXPECT_FALSE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(End(), Trace{"0: show 2"});
    EXPECT_TRUE(m_triggers.IsGuideRunning());
    EXPECT_EQ(RunFrames(3), Trace{"2: last"});
    EXPECT_FALSE(m_triggers.IsGuideRunning());
    EXPECT_EQ(m_triggers.CurRunningTrgId, 2);
    EXPECT_FALSE(Report(ECTrgType::OpenWindow));
    EXPECT_EQ(End(), Trace{});
    EXPECT_THAT(m_triggers.GetFinishTriggerList(), testing::ElementsAre(1, 2));
}

}  // namespace
}  // namespace Zorlo::Testing
