// The packed sample's tutorial, in the real interpreter, after a login to zorlo-sample-server over real
// sockets: the login loads the progress, the first window that opens starts the first step, whose script
// waits for the camp; once the camp opens the guide window points at its locked Train button and a dialog
// holds the game, so that no script runs, until a tap on the guide window, through the engine's pointer
// input, resumes it and ends the step. The next step shows its image, and its end unlocks the button.
#include <gmock/gmock.h>

#include <chrono>
#include <functional>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/IUIHolder.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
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
using Testing::kMapWindow;
using Testing::Tap;

constexpr int32_t kCampWindow = 1301;
constexpr int32_t kGuideWindow = 3000;
constexpr int32_t kCampStep = 101;
constexpr int32_t kTrainStep = 102;

class HotfixTutorialTest : public Testing::ServedClientTest {
protected:
    static TriggerMgr& Triggers() {
        return dynamic_cast<TriggerMgr&>(*LInterface::DefaultUIHolder()->TriggerMgr());
    }

    /// A variable of the running step's script.
    static int32_t ScriptVar(int32_t scriptKey, std::string_view name) {
        const std::optional<LRObj> value =
            LInterface::DefaultBattle().LogicHolder().ScriptMgr().GetScriptVar(scriptKey, name);
        return value ? value->GetInt() : -1;
    }

    static bool IsPaused() { return XInterface::GameEngine().UpdatePause(); }

    static bool IsTrainEnabled() {
        return Control(kCampWindow, "Train")->Owner().GetComponent<Engine::Button>()->IsEnabled();
    }
};

TEST_F(HotfixTutorialTest, TheCampsStepsPointHoldTheGameAndUnlockTheTrainButton) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    // The layer registered the guide built-ins where the packer put them, after the fixed ones.
    const BuiltinBindings& guide = LScriptHldGuide::HotBindings();
    for (size_t index = 0; index < guide.size(); ++index)
        EXPECT_EQ(LInterface::ScriptHandlerMgr().FindFunctionId(guide[index].name), 206 + index)
            << guide[index].name;
    TriggerMgr& triggers = Triggers();
    // The first window after the login started the first step, which waits for the camp.
    EXPECT_EQ(triggers.GetUnFinishedTrgIdCount(), 2);
    EXPECT_EQ(triggers.CurRunningTrgId, kCampStep);
    EXPECT_TRUE(triggers.IsGuideRunning());
    const int32_t campScript = triggers.ScriptKey();
    StepFrames(10);
    EXPECT_FALSE(ColdWindow::FindWindow(kGuideWindow));
    EXPECT_FALSE(IsPaused());

    // The player opens the camp from the map: the hand points at its locked button, and the dialog holds
    // the game.
    Tap(kMapWindow, "Camp");
    ASSERT_TRUE(StepFramesUntil([] { return IsShown(kGuideWindow, "Hand") && IsWindowShown(kCampWindow); }));
    EXPECT_FALSE(IsShown(kGuideWindow, "Picture"));
    const Engine::Vector3 hand = Control(kGuideWindow, "Hand")->Position();
    const Engine::Vector3 train = Control(kCampWindow, "Train")->Position();
    EXPECT_NEAR(hand.x, train.x, 0.01);
    EXPECT_NEAR(hand.y, train.y, 0.01);
    EXPECT_TRUE(IsPaused());
    EXPECT_FALSE(triggers.IsBtnOpened("Train"));
    EXPECT_TRUE(IsShown(kCampWindow, "Locked"));
    EXPECT_FALSE(IsTrainEnabled());
    EXPECT_EQ(ScriptVar(campScript, "pointed"), 1);
    // No script runs while the game is held, however long that is.
    Clock().Advance(2s);
    StepFrames(30);
    EXPECT_EQ(ScriptVar(campScript, "resumed"), 0);

    // A tap on the guide window resumes the game and ends the step; the next one shows its image.
    Tap(kGuideWindow, "Mask");
    ASSERT_TRUE(StepFramesUntil([] { return IsShown(kGuideWindow, "Picture"); }));
    EXPECT_FALSE(IsPaused());
    EXPECT_FALSE(IsShown(kGuideWindow, "Hand"));
    EXPECT_EQ(triggers.CurRunningTrgId, kTrainStep);
    EXPECT_THAT(triggers.GetFinishTriggerList(), testing::ElementsAre(kCampStep));
    Clock().Advance(1s);
    StepFrames(5);
    EXPECT_EQ(ScriptVar(campScript, "resumed"), 1);
    EXPECT_FALSE(triggers.IsBtnOpened("Train"));

    // Its end unlocks the button, which the camp hears of through the trigger's finish event.
    Tap(kGuideWindow, "Mask");
    ASSERT_TRUE(StepFramesUntil([] { return !ColdWindow::FindWindow(kGuideWindow); }));
    StepFrames(2);
    EXPECT_THAT(triggers.GetFinishTriggerList(), testing::ElementsAre(kCampStep, kTrainStep));
    EXPECT_TRUE(triggers.IsBtnOpened("Train"));
    EXPECT_FALSE(triggers.IsGuideRunning());
    EXPECT_EQ(triggers.CurRunningTrgId, 0);
    EXPECT_EQ(triggers.GetUnFinishedTrgIdCount(), 0);
    EXPECT_FALSE(IsShown(kCampWindow, "Locked"));
    EXPECT_TRUE(IsTrainEnabled());
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.HotTutorial", "#ZHotfix.HotTutorial.finished")), 2);
    Tap(kCampWindow, "Train");
    EXPECT_EQ(std::any_cast<int32_t>(LuaValue("ZHotfix.HotTutorial", "ZHotfix.WndCamp.trained")), 1);
}

}  // namespace
}  // namespace Zorlo
