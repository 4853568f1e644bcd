// The packed sample's tutorial, in the real interpreter, after a login to zorlo-sample-server over real
// sockets, driven by taps into the engine's pointer input: the login loads the progress, the first window
// that opens starts the first step, whose script waits for the camp; once the camp opens the guide window
// points at its locked Train button with the step's text, and a dialog holds the game until a tap on that
// button ends the step. The next step shows its image with its text, and its end, at a tap anywhere, unlocks
// the button. The camp's close button closes the camp during the first step, and the tutorial takes up again
// after a battle, after a battle that failed, and after a relogin.
#include <gmock/gmock.h>

#include <chrono>
#include <functional>

#include "battle/flow/LInterface.h"
#include "battle/flow/PlayerState.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/PubWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/records/PlayerData.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/modules/LogoutReason.h"
#include "script/ILScriptMgr.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/builtins/LScriptHldGuide.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"
#include "ui/ColdWindow.h"
#include "ui/tutorial/TriggerMgr.h"

namespace Zorlo {
namespace {

using namespace std::chrono_literals;
using Testing::Control;
using Testing::IsShown;
using Testing::IsWindowShown;
using Testing::kBattleWindow;
using Testing::kCampWindow;
using Testing::kGuideWindow;
using Testing::kMapWindow;
using Testing::Tap;
using Testing::TextOf;

constexpr int32_t kCampStep = 101;
constexpr int32_t kTrainStep = 102;

class HotfixTutorialTest : public Testing::ServedClientTest {
protected:
    static TriggerMgr& Triggers() {
        return dynamic_cast<TriggerMgr&>(*LInterface::DefaultUIHolder()->TriggerMgr());
    }

    /// A variable of a step's script; -1 once the script is gone.
    static int32_t ScriptVar(int32_t scriptKey, std::string_view name) {
        const std::optional<LRObj> value =
            LInterface::DefaultBattle().LogicHolder().ScriptMgr().GetScriptVar(scriptKey, name);
        return value && value->IsNumber() ? value->GetInt() : -1;
    }

    static bool IsPaused() { return XInterface::GameEngine().UpdatePause(); }

    static bool IsTrainEnabled() {
        return Control(kCampWindow, "Train")->Owner().GetComponent<Engine::Button>()->IsEnabled();
    }

    /// The player opens the camp from the map, and the first step points at the locked Train button with its
    /// text, while a dialog holds the game.
    static void OpenTheCampAtTheFirstStep() {
        Tap(kMapWindow, "Camp");
        ASSERT_TRUE(
            StepFramesUntil([] { return IsShown(kGuideWindow, "Hand") && IsWindowShown(kCampWindow); }));
        const Engine::Vector3 hand = Control(kGuideWindow, "Hand")->Position();
        const Engine::Vector3 train = Control(kCampWindow, "Train")->Position();
        EXPECT_NEAR(hand.x, train.x, 0.01);
        EXPECT_NEAR(hand.y, train.y, 0.01);
        EXPECT_EQ(TextOf(kGuideWindow, "BubbleText"),
                  "Welcome to the camp, Sample! Train is locked until you know how to use it: tap Train.");
        EXPECT_FALSE(IsShown(kGuideWindow, "Picture"));
        EXPECT_EQ(Triggers().CurRunningTrgId, kCampStep);
        EXPECT_TRUE(Triggers().IsGuideRunning());
        EXPECT_TRUE(IsPaused());
        EXPECT_FALSE(Triggers().IsBtnOpened("Train"));
        EXPECT_TRUE(IsShown(kCampWindow, "Locked"));
        EXPECT_FALSE(IsTrainEnabled());
    }

    /// A tap on the locked button ends the first step, the second shows its image with its text, and a tap
    /// anywhere ends it and unlocks the button.
    static void DoBothSteps() {
        const int32_t campScript = Triggers().ScriptKey();
        Tap(kCampWindow, "Train");
        ASSERT_TRUE(StepFramesUntil([] { return IsShown(kGuideWindow, "Picture"); }));
        EXPECT_FALSE(IsPaused());
        EXPECT_FALSE(IsShown(kGuideWindow, "Hand"));
        EXPECT_FALSE(IsShown(kGuideWindow, "Bubble"));
        EXPECT_EQ(TextOf(kGuideWindow, "Caption"),
                  "Train turns recruits into troops for your army. Tap, and Train is open to you.");
        EXPECT_EQ(TextOf(kGuideWindow, "Label"), "Train");
        EXPECT_EQ(Triggers().CurRunningTrgId, kTrainStep);
        EXPECT_THAT(Triggers().GetFinishTriggerList(), testing::ElementsAre(kCampStep));
        EXPECT_EQ(ScriptVar(campScript, "pointed"), -1) << "the first step's script ended with it";
        EXPECT_FALSE(Triggers().IsBtnOpened("Train"));
        EXPECT_FALSE(IsTrainEnabled());

        Tap(kGuideWindow, "Mask");
        ASSERT_TRUE(StepFramesUntil([] { return !ColdWindow::FindWindow(kGuideWindow); }));
        StepFrames(2);
        EXPECT_THAT(Triggers().GetFinishTriggerList(), testing::ElementsAre(kCampStep, kTrainStep));
        EXPECT_TRUE(Triggers().IsBtnOpened("Train"));
        EXPECT_FALSE(Triggers().IsGuideRunning());
        EXPECT_EQ(Triggers().CurRunningTrgId, 0);
        EXPECT_EQ(Triggers().GetUnFinishedTrgIdCount(), 0);
        EXPECT_FALSE(IsShown(kCampWindow, "Locked"));
        EXPECT_TRUE(IsTrainEnabled());
        EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.HotTutorial", "#ZHotfix.HotTutorial.finished")),
                  2);
        Tap(kCampWindow, "Train");
        EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.HotTutorial", "ZHotfix.WndCamp.trained")), 1);
    }

    /// The first step is back, waiting for the camp, and the game goes on.
    static void ExpectTheFirstStepWaitingForTheCamp() {
        EXPECT_EQ(Triggers().CurRunningTrgId, kCampStep);
        EXPECT_TRUE(Triggers().IsGuideRunning());
        EXPECT_THAT(Triggers().GetFinishTriggerList(), testing::IsEmpty());
        EXPECT_FALSE(ColdWindow::FindWindow(kGuideWindow));
        EXPECT_FALSE(IsPaused());
    }
};

TEST_F(HotfixTutorialTest, TheCampsStepsShowTheirTextsHoldTheGameAndUnlockTheTrainButton) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    // The layer registered the guide built-ins where the packer put them, after the fixed ones.
    const BuiltinBindings& guide = HotBuiltinBindings();
    for (size_t index = 0; index < guide.size(); ++index)
        EXPECT_EQ(LInterface::ScriptHandlerMgr().FindFunctionId(guide[index].name), 206 + index)
            << guide[index].name;
    // The first window after the login started the first step, which waits for the camp.
    EXPECT_EQ(Triggers().GetUnFinishedTrgIdCount(), 2);
    ExpectTheFirstStepWaitingForTheCamp();
    StepFrames(10);
    EXPECT_FALSE(ColdWindow::FindWindow(kGuideWindow));

    ASSERT_NO_FATAL_FAILURE(OpenTheCampAtTheFirstStep());
    EXPECT_EQ(ScriptVar(Triggers().ScriptKey(), "pointed"), 1);
    // The game is held however long that is, and a tap anywhere but on the button does not end the step.
    Clock().Advance(2s);
    StepFrames(30);
    Tap(kCampWindow, "Title");
    Tap(kMapWindow, "Battle");
    StepFrames(5);
    EXPECT_TRUE(IsPaused());
    EXPECT_TRUE(IsShown(kGuideWindow, "Hand"));
    EXPECT_EQ(Triggers().CurRunningTrgId, kCampStep);
    EXPECT_THAT(Triggers().GetFinishTriggerList(), testing::IsEmpty());

    ASSERT_NO_FATAL_FAILURE(DoBothSteps());
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// During the first step the close button closes the camp: the guide goes with it, the game goes on, and the
// step stays, to point again when the camp opens again.
TEST_F(HotfixTutorialTest, TheCloseButtonClosesTheCampDuringTheFirstStepWithoutEndingIt) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(OpenTheCampAtTheFirstStep());
        Tap(kCampWindow, "Close");
        ASSERT_TRUE(StepFramesUntil([] { return !ColdWindow::FindWindow(kCampWindow); }));
        StepFrames(5);
        ExpectTheFirstStepWaitingForTheCamp();
        EXPECT_FALSE(Triggers().IsBtnOpened("Train"));
    }
    ASSERT_NO_FATAL_FAILURE(OpenTheCampAtTheFirstStep());
    ASSERT_NO_FATAL_FAILURE(DoBothSteps());
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// A battle's end takes the first step's script along; the step starts again at the map's window, and the
// camp is pointed into as after the login. The battle had the player's record while it lasted; the steps
// after it see the level and the name that the layer gave.
TEST_F(HotfixTutorialTest, AfterABattleTheHandIsBackOnTheTrainButton) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    const int32_t firstScript = Triggers().ScriptKey();
    PlayerData& player = LInterface::DefaultBattle().Pub().RolePlayer();
    EXPECT_EQ(player.m_userName, "Sample");
    player.m_userLevel = 7;  // as the layer would at a level-up
    Tap(kMapWindow, "Battle");
    ASSERT_TRUE(StepFramesUntil([] {
        return IsWindowShown(kBattleWindow) &&
               LInterface::DefaultBattle().location() == PlayerState::Battling;
    }));
    Tap(kBattleWindow, "Leave");
    ASSERT_TRUE(StepFramesUntil(&IsMapShown));
    StepFrames(2);
    EXPECT_EQ(LInterface::DefaultBattle().location(), PlayerState::Undefined);
    ExpectTheFirstStepWaitingForTheCamp();
    EXPECT_NE(Triggers().ScriptKey(), firstScript) << "the step started afresh";
    EXPECT_EQ(player.m_userLevel, 7);
    EXPECT_EQ(player.m_userName, "Sample");

    ASSERT_NO_FATAL_FAILURE(OpenTheCampAtTheFirstStep());
    ASSERT_NO_FATAL_FAILURE(DoBothSteps());
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// A battle whose start record the layer replaces while its scene loads by one that does not start (its
// stage is gone) fails when the scene is ready. The first battle's end has sent the first step back, but a
// window that opens meanwhile, such as a warning about the link, starts it again, and its script waits for
// the camp: the failed battle's scene is left all the same, the player is back on the map, and the step
// points into the camp as before.
TEST_F(HotfixTutorialTest, AFailedBattleDuringTheFirstStepGoesBackToTheMap) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    for (const bool warns : {false, true}) {
        SCOPED_TRACE(warns ? "a warning meanwhile" : "no window meanwhile");
        Tap(kMapWindow, "Battle");
        StepFrames(1);
        ASSERT_TRUE(Triggers().IsGuideRunning()) << "the first step waits for the camp in the battle too";
        EXPECT_EQ(std::any_cast<bool>(LuaValue("ZHotfix.BattleMgr",
                                               "(function() local campaign = ZHotfix.BattleMgr.kCampaign "
                                               "campaign.StageId = 999 local started = "
                                               "ZHotfix.BattleMgr.StartCampaign() campaign.StageId = 1 "
                                               "return started end)()")),
                  false);
        if (warns) {
            ColdWindow::ShowWarning("The link is slow.", WarningType::OnlySure);
            EXPECT_TRUE(Triggers().IsGuideRunning());
        }
        ASSERT_TRUE(StepFramesUntil(&IsMapShown, 3000));
        StepFrames(2);
        EXPECT_EQ(LInterface::DefaultBattle().location(), PlayerState::Undefined);
        EXPECT_THAT(
            m_log.TakeErrors(),
            testing::ElementsAre(testing::HasSubstr("999"), testing::HasSubstr("CPushBeginWar is Null"),
                                 testing::HasSubstr("BeginBattleReport Failed !")));
        ExpectTheFirstStepWaitingForTheCamp();
    }
    ASSERT_NO_FATAL_FAILURE(OpenTheCampAtTheFirstStep());
    ASSERT_NO_FATAL_FAILURE(DoBothSteps());
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

// A relogin in the middle of the first step, while the dialog holds the game, and another in the middle of
// the second: each time the tutorial takes up again where it stood.
TEST_F(HotfixTutorialTest, AfterAReloginTheTutorialGoesOnWhereItStood) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheCampAtTheFirstStep());
    const auto relogin = [] {
        const WindowPtr map = ColdWindow::FindWindow(kMapWindow);
        XInterface::LogoutGame(LogoutReason::TestQuickRelogin);
        ASSERT_TRUE(StepFramesUntil([&] { return map->IsDestroyed(); }));
        ASSERT_NO_FATAL_FAILURE(LogInThroughTheWindow());
        StepFrames(2);
    };
    ASSERT_NO_FATAL_FAILURE(relogin());
    ExpectTheFirstStepWaitingForTheCamp();
    ASSERT_NO_FATAL_FAILURE(OpenTheCampAtTheFirstStep());

    Tap(kCampWindow, "Train");
    ASSERT_TRUE(StepFramesUntil([] { return IsShown(kGuideWindow, "Picture"); }));
    ASSERT_NO_FATAL_FAILURE(relogin());
    // The second step shows its image again once the camp opens again.
    StepFrames(10);
    EXPECT_FALSE(ColdWindow::FindWindow(kGuideWindow));
    EXPECT_FALSE(Triggers().IsGuideRunning());
    Tap(kMapWindow, "Camp");
    ASSERT_TRUE(
        StepFramesUntil([] { return IsShown(kGuideWindow, "Picture") && IsWindowShown(kCampWindow); }));
    EXPECT_EQ(Triggers().CurRunningTrgId, kTrainStep);
    EXPECT_THAT(Triggers().GetFinishTriggerList(), testing::ElementsAre(kCampStep));
    Tap(kGuideWindow, "Mask");
    ASSERT_TRUE(StepFramesUntil([] { return !ColdWindow::FindWindow(kGuideWindow); }));
    StepFrames(2);
    EXPECT_TRUE(Triggers().IsBtnOpened("Train"));
    EXPECT_FALSE(Triggers().IsGuideRunning());
    EXPECT_FALSE(IsShown(kCampWindow, "Locked"));
    EXPECT_TRUE(IsTrainEnabled());
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Zorlo
