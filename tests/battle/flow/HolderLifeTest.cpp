/*
 * Follows a battle holder through its life: made, begun, ended, begun again over a running battle,
 * dropped, destroyed and revived, or put back for reuse. The displayed holder has key 0 and a view
 * that shares parts with its logic, while logic-only holders are created under keys of their own
 * and stand alone. Traced parts note their steps in one shared list, which shows the order of
 * calls and whether a part was touched at all. The later tests turn to records that must be
 * refused, with their log lines, and to the starting positions of the sides.
 */
#include <fmt/format.h>

#include "battle/flow/GInterface.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/HolderRegistry.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/PubWidget.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/tasks/XTaskMgr.h"
#include "net/XProto.h"
#include "net/proto/Battle.pb.h"
#include "script/values/LRV.h"
#include "support/Tables.h"
#include "support/TracedScripts.h"

namespace Zorlo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::StartRecord;

class HolderLifeTest : public Testing::TracedBattleTest {
protected:
    // Has to happen before a test first asks for a holder, since the making of the parts is traced
    // too.
    HolderLifeTest() { Testing::TracedScriptMgr::PlugIn(); }

    /// The parts that were called, all of them for that step.
    static std::string TakeParts(std::string_view step) {
        // Cuts the step off each note, so "scripts.DoEnd" becomes "scripts". A note of another
        // step stays whole, which is why "views.Prepare" stands out in the expected text instead
        // of being lost.
        std::string parts;
        for (const std::string& note : TakeTrace())
            parts += (note.ends_with(step) ? note.substr(0, note.size() - step.size()) : note) + " ";
        return parts;
    }

    // Sends a frame message the way the network does, through the registered handlers, so a holder
    // that is not registered gets nothing. The unique id 7 is what the tests look for afterwards.
    static void ReceiveFrameMessage() {
        const auto message = std::make_shared<ZProto::PvpFrameRes>();
        message->set_uniqueid(7);
        CmdFace::DispatchProto({ZProto::CmdPvpFrameGame, message, {}});
    }
};

// The three orders differ, and the differences count: triggers begin before the scripts but end
// after them, so scripts can still reach their triggers while ending.
TEST_F(HolderLifeTest, PartsAreMadeBegunAndEndedInTheirOrders) {
    RootHolder& root = LInterface::DefaultBattle();
    // Asking for the default battle makes its parts but does not begin them.
    EXPECT_EQ(TakeParts(".new"), "triggers view scripts flocks loading ");
    root.DoBegin();
    EXPECT_EQ(TakeParts(".DoBegin"), "flocks loading views.Prepare view triggers scripts ");
    root.ExitBattleScene(BattleExitReason::ExitFromUI, SceneType::SCENE_LOGIN);
    EXPECT_EQ(TakeParts(".DoEnd"), "view.LeaveToScene SCENE_LOGIN flocks loading view scripts triggers ");
    EXPECT_THAT(m_log.TakeOthers(), Contains(HasSubstr("ExitBattleScene ExitFromUI")));
}

TEST_F(HolderLifeTest, TheDisplayedHoldersShareWhatALogicOnlyOneHasToItself) {
    RootHolder& displayed = BeginDisplayed();
    LHolder& logic = displayed.LogicHolder();
    IUIHolder& view = *LInterface::DefaultUIHolder();
    EXPECT_EQ(logic.TriggerMgr(), view.TriggerMgr());
    EXPECT_EQ(&logic.EventMgr(), &view.EventMgr());
    EXPECT_EQ(&logic.ScriptMgr(), &view.ScriptMgrShadow());
    RunLogicFrames(displayed, 3);
    // The view reports the logic's frame count through GetBattleFrame; its own stays at 0, as no
    // rendered frame has run.
    EXPECT_EQ(view.GetBattleFrame(), 3);
    EXPECT_EQ(view.NowFrame(), 0);

    RootHolder& other = BeginLogicOnly();
    EXPECT_EQ(other.ClientHolder(), nullptr);
    EXPECT_NE(other.LogicHolder().TriggerMgr(), logic.TriggerMgr());
    // Naming a scene must not make a logic-only battle send the displayed view there.
    other.ExitBattleScene(BattleExitReason::None, SceneType::SCENE_WORLD_MAP);
    EXPECT_THAT(TakeTrace(), testing::Not(Contains(HasSubstr("view"))));
}

// Mode and state are changed before the parts end, so code running in the scripts' end finds the
// mode Undefined and the state BattleExit, and can tell that the battle is on its way out.
TEST_F(HolderLifeTest, WhatRunsDuringTheEndSeesABattleThatIsLeaving) {
    RootHolder& root = BeginDisplayed();
    root.SetSyncMode(BattleMode::PVPServer);
    root.SetLocation(PlayerState::Battling);
    // Set to the opposite of what the end should leave behind, to make the reset visible.
    GameConst::Current().IsStartPvpJudge = false;
    During("scripts.DoEnd", [&] {
        EXPECT_EQ(root.syncMode(), BattleMode::Undefined);
        EXPECT_EQ(root.location(), PlayerState::BattleExit);
        // Ending again from inside the end must do nothing; the count of one below would otherwise
        // fail, or the calls would nest without limit.
        root.DoEnd();
    });
    root.DoEnd();
    EXPECT_THAT(TakeTrace(), Contains("scripts.DoEnd").Times(1));
    EXPECT_EQ(root.location(), PlayerState::Undefined);
    EXPECT_TRUE(GameConst::Current().IsStartPvpJudge);
}

// Moves the clocks, starts a solo and pauses, then begins anew without an end in between. Pause
// and solo must be gone and the logic's clocks at 0.
TEST_F(HolderLifeTest, ABattleBegunOverAnotherStartsItsLogicClocksAtZero) {
    RootHolder& root = BeginDisplayed();
    LHolder& logic = root.LogicHolder();
    // Moves the view's clock to 16. The lazy time comes from there and survives the new beginning,
    // hence the last number in the expected list.
    root.OnRun(16);
    RunLogicFrames(root, 2);
    TimeAxis axis = TimeAxis::StrictAxis;
    root.SoloMgr().TryStartSolo(std::make_shared<Testing::TestOwner>(logic, 7), 1000, axis);
    RunLogicFrames(root, 2);
    root.Pause();

    ASSERT_EQ(&BeginDisplayed(), &root);
    EXPECT_FALSE(root.InPausing() || logic.IsSoloActive());
    EXPECT_THAT((std::vector{root.NowBigFrame(), root.NowBigTimeMS(), logic.NowFrame(), logic.NowTimeMS(),
                             logic.NowTimeMS(TimeAxis::SoloStrict), logic.NowTimeMS(TimeAxis::LazyAxis)}),
                ElementsAre(0, 0, 0, 0, 0, 16));
}

// The parameter lives in the coroutine's own frame, so its share is given back only when the task
// is destroyed. As held is never null, the loop does not end by itself.
Task HoldForEver(std::shared_ptr<int> held) {
    while (held)
        co_yield Wait::NextFrame();
}

TEST_F(HolderLifeTest, NothingOutlivesABattleEvenIfItsHolderIsJustDropped) {
    const auto held = std::make_shared<int>();
    // Ties the pointer to the battle through a timer, an event handler and a task, each with its
    // own copy; one forgotten at the end would leave the count above 1.
    const auto entangle = [&](RootHolder& root) {
        LHolder& logic = root.LogicHolder();
        logic.timerMgr().RegisterTimer(
            100, [held] {}, 0);
        logic.RegisterEvent(ColdEventId::TrgFinish, [held](const EventPtr&) {});
        logic.TaskMgr().StartTask(1, HoldForEver(held));
        // Starts another task while the scripts are ending, which a cleanup done only before that
        // step would miss. The hook refers to held without copying it, so it does not count
        // itself.
        During("scripts.DoEnd", [&] { logic.TaskMgr().StartTask(2, HoldForEver(held)); });
    };
    RootHolder& root = BeginLogicOnly();
    entangle(root);
    root.DoEnd();
    EXPECT_EQ(held.use_count(), 1);

    root.DoBegin();
    entangle(root);
    // No DoEnd here: dropping the key must clean up just as thoroughly. The reference root must
    // not be used after this.
    LInterface::RemoveBattleKey(root.HolderKey());
    EXPECT_EQ(held.use_count(), 1);
}

// Both battles take their frames from the network.
TEST_F(HolderLifeTest, OnlyTheDisplayedHolderGetsMessagesAndItGetsThemAfterARelogin) {
    RootHolder& root = BeginDisplayed();
    RootHolder& logicOnly = BeginLogicOnly();
    root.SetSyncMode(BattleMode::PVPServer);
    logicOnly.SetSyncMode(BattleMode::PVPServer);
    ReceiveFrameMessage();
    EXPECT_EQ(root.ServerAgency().GetRecMaxUniqueId(), 7);
    EXPECT_EQ(logicOnly.ServerAgency().GetRecMaxUniqueId(), 0);

    // A script value that is still alive when everything is torn down; the heap's count must reach
    // 0 in spite of it.
    const LRV stale(LRObj("text"));
    LInterface::Destroy();
    CmdFace::ClearOnlyFromEngine();
    XProto::ClearOnlyFromEngine();
    // Destroy ends both battles, the logic-only one included.
    EXPECT_THAT(TakeTrace(), Contains("scripts.DoEnd").Times(2));
    EXPECT_TRUE(root.IsDestroyed());
    EXPECT_EQ(LRVHeap::share().Count(), 0);

    // The first battle comes before the messages have their ids again.
    BeginDisplayed();
    XProto::InitOldProtos();
    // Begun once more now that the ids are back, which must renew the holder's own handler even
    // though the battle before came too early for it.
    BeginDisplayed().SetSyncMode(BattleMode::PVPServer);
    ReceiveFrameMessage();
    // The reference from the top still answers: the displayed holder is revived, not replaced by a
    // new one.
    EXPECT_EQ(root.ServerAgency().GetRecMaxUniqueId(), 7);
    EXPECT_FALSE(root.IsDestroyed());
}

// Beginning a battle renews the holder's own handlers, but not one that was registered from
// outside. After the handlers are cleared the count stays at 1 until its owner registers again.
TEST_F(HolderLifeTest, AHandlerFromOutsideIsItsOwnersToRenew) {
    RootHolder& root = BeginDisplayed();
    int calls = 0;
    // Kept in a named object because the same callback is given to both RegisterProto and
    // UnregisterProto.
    const ProtoCallbackOf<ZProto::PvpFrameRes> count = [&](int32_t, const auto&) { ++calls; };
    root.RegisterProto(count);
    ReceiveFrameMessage();
    root.UnregisterProto(count);
    ReceiveFrameMessage();

    root.RegisterProto(count);
    CmdFace::ClearOnlyFromEngine();
    root.DoBegin();
    ReceiveFrameMessage();
    EXPECT_EQ(calls, 1);
}

TEST_F(HolderLifeTest, HoldersAreReusedOldestFirstIfTheyRunTheRightKindOfScripts) {
    const auto create = [] { return LInterface::CreateHolder(StartRecord(BattleMode::AttackLand)); };
    // A braced list is evaluated from left to right, so the first element is the older holder.
    const std::vector holders{create(), create()};
    for (const auto& holder : holders) {
        EXPECT_EQ(LInterface::FindHolder(holder->HolderKey()), holder);
        LInterface::RemoveBattleKey(holder->HolderKey());
        LInterface::PutHolder(holder);
    }
    EXPECT_EQ(create(), holders[0]);
    // The reused holder gets a fresh key: 1 and 2 were used by the pair above, so a key kept from
    // before does not lead to its new battle.
    EXPECT_EQ(LInterface::FindHolder(3), holders[0]);

    LInterface::SetScriptRunning(LScriptRunningType::Compile);
    EXPECT_NE(create(), holders[1]);
    // The test's own vector is the last owner: a waiting holder with the wrong kind of scripts is
    // let go, not kept for later.
    EXPECT_EQ(holders[1].use_count(), 1);
}

TEST_F(HolderLifeTest, TheDisplayedHolderKeepsItsKeyWhateverCallersDo) {
    // A request to remove key 0 is ignored without a log line; the three errors below come from
    // key 9 and from the failed lookup handed to PutHolder.
    LInterface::RemoveBattleKey(0);
    LInterface::RemoveBattleKey(9);
    LInterface::PutHolder(LInterface::FindHolder(9));
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("holderKey not exist 9"), HasSubstr("not found in s_dicHolders!9"),
                            HasSubstr("PutHolder")));
    EXPECT_NE(&BeginLogicOnly(), LInterface::FindHolder(0).get());

    // Starts just below zero to reach the wrap: after -1 the next key is 1, as 0 stays reserved
    // for the displayed holder.
    HolderRegistry wrapping(-2);
    EXPECT_EQ(wrapping.Take({})->HolderKey(), -1);
    EXPECT_EQ(wrapping.Take({})->HolderKey(), 1);
}

TEST_F(HolderLifeTest, ARecordWithoutHeroesOnSideAGetsNoHolder) {
    const auto record = StartRecord(BattleMode::AttackLand);
    record->AHeroList.clear();
    record->BSoldierNum = 30;
    HeroInfo& hero = *record->BHeroList[0];
    // Mostly distinct values, so the dump below shows which field is printed where, such as 71 for
    // the skill and 9 for the equipment.
    hero.Id = 7;
    hero.SkillInfos = {{.Id = 71, .Level = 2, .Lock = 1}};
    hero.EquipInfos = {{.Id = 9}};
    hero.Soldier.Hp = 5;

    EXPECT_EQ(LInterface::CreateHolder(record), nullptr);
    EXPECT_EQ(LInterface::CreateHolder(nullptr), nullptr);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("Not Hero!AUserId:1 AarmyId:0 ASoldierNum:0\n"
                                      "BUserId:2 BarmyId:0 BSoldierNum:30\n"
                                      "HeroID:7 Lv:0 Star:0 Grade:0 SoldierId:0 \n"
                                      " SkillId:71 Level:2 Lock:1 EquipId:9\nNum:0 Dmg:0 Def:0 Res:0 Hp:5"),
                            HasSubstr("res is null")));
}

TEST_F(HolderLifeTest, AnUnsoundRecordIsRefused) {
    Testing::LoadConfig("CfgBattleStageList { StageId: 1 }");
    RootHolder& root = BeginDisplayed();
    // Builds a new record for each case and spoils one thing in it, so a refusal can have no other
    // cause.
    const auto start = [&](auto change) {
        const auto record = StartRecord(BattleMode::ClientReplay);
        change(*record);
        return root.StartBattle(record);
    };

    EXPECT_FALSE(start([](auto& record) { record.BUserId = 1; }));
    EXPECT_EQ(root.location(), PlayerState::Undefined);
    EXPECT_FALSE(start([](auto& record) { record.BHeroList.clear(); }));
    EXPECT_FALSE(start([](auto& record) { record.StageId = 2; }));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("same with BUserId ! id:1"),
                                                HasSubstr("is 0! A:1 B:0 index:0"), HasSubstr("表内:  2")));

    root.DoEnd();
    EXPECT_EQ(root.Pub().RolePlayer().m_userId, 0);
    // The end resets the player's id but not the stage: the 2 comes from the last record, whose
    // stage was stored before the lookup failed.
    EXPECT_EQ(root.Pub().StageInfo().m_stageId, 2);
}

TEST_F(HolderLifeTest, TheSidesStartAtTheStagesCameraPositionMirrored) {
    Testing::LoadConfig(R"(CfgBattleStageList { StageId: 1 CameraParamRule: 4 }
                           CfgBattleStageList { StageId: 2 CameraParamRule: 5 }
                           CfgCameraParamList { Id: 4 InitPosX: 10 InitPosY: 20 InitPosZ: -30 })");
    LHolder& logic = BeginLogicOnly().LogicHolder();
    // The stage id is still 0 and has no row, which gives null and a log line.
    EXPECT_EQ(GInterface::GetMyCameraParam(logic), nullptr);
    logic.StageInfo().m_stageId = 2;
    // Stage 2 exists, but its rule 5 names no camera row. A caller that needs the position gets an
    // exception where the lookup itself only logs.
    EXPECT_THROW(logic.HardCode().TakePreferBirthPoint(1, LBattleSide::ASide), NullError);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("stageId error0"), HasSubstr("rule error 5")));

    logic.StageInfo().m_stageId = 1;
    EXPECT_EQ(logic.HardCode().TakePreferBirthPoint(0, LBattleSide::ASide), XVector3(10, 20, -30));
    // Mirroring turns x and z round and leaves the height: (10, 20, -30) becomes (-10, 20, 30).
    EXPECT_EQ(logic.HardCode().TakePreferBirthPoint(0, LBattleSide::BSide), XVector3(-10, 20, 30));
}

}  // namespace
}  // namespace Zorlo
