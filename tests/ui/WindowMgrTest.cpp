/*
 * Checks how the manager keeps its registry of open windows, its stack of ids and its count of
 * windows that hide the scene. The close flags decide what is left: DefaultHide keeps a window
 * registered but inactive, Restore takes it off the registry and parks it for the next opening,
 * Destroy ends it. The ColdWindow functions and Windows() act on the same manager, so the tests
 * mix them freely. Several tests set a script's onOpen or onClose to call back into the manager,
 * since opening and closing must stand being entered again halfway through.
 */
#include <gmock/gmock.h>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "framework/core/events/IScriptEvent.h"
#include "script/events/LEventIdEnum.h"
#include "script/values/LRVSpan.h"
#include "support/Tables.h"
#include "support/WindowFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using WindowMgrTest = WindowTest;

/// Counts the callbacks of an opening.
struct Opened {
    ColdWindow::OpenCallback Callback() {
        // A real window adds 1 and a null one 100, so an expected 2 can only mean two calls with a
        // window. The lambda holds its own share of the counter and may outlive this object.
        return [count = count](WindowPtr window) { *count += window ? 1 : 100; };
    }
    std::shared_ptr<int> count = std::make_shared<int>(0);
};

TEST_F(WindowMgrTest, ReopeningAStackedWindowDestroysThoseAboveItTopFirst) {
    Windows().OpenWindow(kA, 1);
    Windows().OpenWindow(kB);
    Windows().OpenWindow(kC);
    EXPECT_THAT(Windows().openIdStack(), ElementsAre(kA, kB, kC));
    const auto a = Find(kA);
    Steps();

    Opened opened;
    Windows().OpenWindow(kA, 2, opened.Callback());
    // The windows above go before kA gets its new parameter. kA was never hidden, so OnParams and
    // OnOpen run without OnEnable.
    EXPECT_THAT(Steps(),
                ElementsAre("WndC.OnClose", "WndCView.OnDestroy", "WndC.OnDestroy", "WndB.OnClose",
                            "WndBView.OnDestroy", "WndB.OnDestroy", "WndA.OnParams 2", "WndA.OnOpen"));
    EXPECT_EQ(*opened.count, 1);
    // The same object as before: a reopening reuses the window instead of making a second one.
    EXPECT_EQ(Find(kA), a);
    EXPECT_FALSE(Windows().IsOpen(kB));
    EXPECT_FALSE(Windows().IsOpen(kC));
    EXPECT_THAT(Windows().openIdStack(), ElementsAre(kA));

    // Only the main layers stack, and only when they are made.
    Windows().OpenWindow(kHider);
    Windows().OpenWindow(kA);
    // kHider has left no entry, and opening kA again does not list it twice.
    EXPECT_THAT(Windows().openIdStack(), ElementsAre(kA));
}

// A new window covers its layer, on top of those already there, on the interface's own engine layer.
TEST_F(WindowMgrTest, ANewWindowLiesOnTopOfItsLayerAndFillsIt) {
    Windows().OpenWindow(kA);
    Windows().OpenWindow(kC);
    const Handle<Engine::SceneObject> go = Windows().FindWindow(kC)->GetWindowSceneObject();
    // Fatal, because the next line dereferences the handle.
    ASSERT_TRUE(go);
    const auto& node = dynamic_cast<const Engine::RectTransform&>(go->GetTransform());
    EXPECT_EQ(node.Parent().Get(), Windows().GetWindowParent(WindowType::MAINWINDOW1).Get());
    // kA took index 0 in the same layer, so kC, opened later, gets 1 and lies above it.
    EXPECT_EQ(node.SiblingIndex(), 1U);
    EXPECT_EQ(go->Layer(), Engine::NameToLayer("UI"));
    EXPECT_EQ(node.LocalPosition(), Engine::Vector3(0));
    EXPECT_EQ(node.LocalScale(), Engine::Vector3(1));
    // Anchors from 0 to 1 with a size delta of 0 make the window exactly as large as its parent,
    // whatever size that has.
    EXPECT_EQ(node.AnchorMin(), Engine::Vector2(0));
    EXPECT_EQ(node.AnchorMax(), Engine::Vector2(1));
    EXPECT_EQ(node.SizeDelta(), Engine::Vector2(0));
}

TEST_F(WindowMgrTest, AWindowThatHidesTheSceneCountsOnceWhileItShows) {
    Opened opened;
    Windows().OpenWindow(kHider, 1, opened.Callback());
    EXPECT_EQ(Windows().causeHideCount(), 1);
    // Opening a window that already shows runs the callback and tells the tutorial again, but must
    // not raise the count: it would then take two closes to bring the scene back.
    Windows().OpenWindow(kHider, 2, opened.Callback());
    EXPECT_EQ(Windows().causeHideCount(), 1);
    EXPECT_EQ(*opened.count, 2);
    EXPECT_THAT(TutorialTold(), ElementsAre("triggers.DoTrigger 7 2004", "triggers.DoTrigger 7 2004"));

    EXPECT_TRUE(Windows().CloseWindow(kHider, CloseFlag::DefaultHide));
    EXPECT_EQ(Windows().causeHideCount(), 0);
    // Hidden is still open to the manager; only the object's active state tells the two apart.
    EXPECT_TRUE(Windows().IsOpen(kHider));
    EXPECT_FALSE(Active(kHider));
    // Closed already: not counted again.
    Windows().CloseWindow(kHider, CloseFlag::DefaultHide);
    EXPECT_EQ(Windows().causeHideCount(), 0);

    // Showing the hidden window counts it again, so a Destroy from the shown state has one to take
    // off.
    Windows().OpenWindow(kHider);
    EXPECT_EQ(Windows().causeHideCount(), 1);
    EXPECT_TRUE(Windows().CloseWindow(kHider, CloseFlag::Destroy));
    EXPECT_EQ(Windows().causeHideCount(), 0);
    EXPECT_FALSE(Windows().IsOpen(kHider));
}

TEST_F(WindowMgrTest, ARestoredWindowShowsAgainWithoutItsParameterOrCallback) {
    Windows().OpenWindow(kA, 1);
    const auto a = Find(kA);
    Steps();

    // Restore wins over Destroy.
    EXPECT_TRUE(Windows().CloseWindow(kA, ColdWindow::AddFlag(CloseFlag::Restore, CloseFlag::Destroy)));
    EXPECT_FALSE(Windows().IsOpen(kA));
    // A parked window is no longer registered, so there is nothing to close and the answer is
    // false.
    EXPECT_FALSE(Windows().CloseWindow(kA, CloseFlag::Restore));
    EXPECT_THAT(Steps(), ElementsAre("WndA.OnDisable"));

    Opened opened;
    Windows().OpenWindow(kA, 2, opened.Callback());
    // Only OnEnable runs. The parameter 2 is not delivered and the callback is not called, so an
    // opener cannot count on either after a Restore.
    EXPECT_THAT(Steps(), ElementsAre("WndA.OnEnable"));
    EXPECT_EQ(*opened.count, 0);
    EXPECT_EQ(Find(kA), a);
    EXPECT_TRUE(Active(kA));
}

TEST_F(WindowMgrTest, TheBusyOverlayShowsOnceAndAgainAfterItsClose) {
    Windows().ShowCushion();
    Windows().ShowCushion();
    // Just this step is counted, because a first opening also leaves the steps of its creation.
    EXPECT_EQ(std::ranges::count(Steps(), "WndCushion.OnOpen"), 1);

    Windows().CloseCushion();
    EXPECT_TRUE(Windows().IsOpen(WindowConst::WINDOW_CUSHION));
    EXPECT_FALSE(Active(WindowConst::WINDOW_CUSHION));

    Windows().ShowCushion();
    // The earlier Steps() emptied the trace, so this 1 is a new OnOpen and not the first one.
    EXPECT_EQ(std::ranges::count(Steps(), "WndCushion.OnOpen"), 1);
    EXPECT_TRUE(Active(WindowConst::WINDOW_CUSHION));
}

TEST_F(WindowMgrTest, ClosingAllSparesTheBusyOverlayTheExcludedAndTheParked) {
    Windows().OpenWindow(kC);
    // Parked before anything is closed, to show at the end that CloseAll leaves it alone.
    Windows().CloseWindow(kC, CloseFlag::Restore);
    Windows().OpenWindow(kA);
    Windows().OpenWindow(kB);
    Windows().OpenWindow(kHider);
    ColdWindow::ShowCushion();

    ColdWindow::CloseAll({kB});
    EXPECT_FALSE(Windows().IsOpen(kA));
    EXPECT_FALSE(Windows().IsOpen(kHider));
    EXPECT_TRUE(Windows().IsOpen(kB));
    // The listed id belongs to no window opened here, so the overlay survives by its own rule and
    // not through the list.
    ColdWindow::CloseAll({WindowConst::WINDOW_CUSHION + 1});
    EXPECT_FALSE(Windows().IsOpen(kB));
    EXPECT_TRUE(Windows().IsOpen(WindowConst::WINDOW_CUSHION));
    Steps();

    Windows().OpenWindow(kC);
    // OnEnable alone means the parked window came back; a destroyed one would have to be created
    // again.
    EXPECT_THAT(Steps(), ElementsAre("WndC.OnEnable"));
}

TEST_F(WindowMgrTest, GoingBackOpensTheWindowBelowTheTopOrElseTheMainWindow) {
    Windows().OpenWindow(kHider);
    ColdWindow::ShowCushion();
    // Neither kHider nor the overlay is on the stack, so there is no window below the top and the
    // answer is 0.
    EXPECT_EQ(Windows().GetLastWindow(), 0);

    Windows().GoBackLastWindow();
    EXPECT_TRUE(Active(WindowConst::WINDOW_MAIN));
    // With nothing to go back to, the main window opens and the others are closed, except the
    // overlay.
    EXPECT_FALSE(Windows().IsOpen(kHider));
    EXPECT_TRUE(Windows().IsOpen(WindowConst::WINDOW_CUSHION));

    Windows().OpenWindow(kA);
    Windows().OpenWindow(kB);
    // The stack is now main, kA, kB. Going back reopens kA, and that reopening is what destroys kB
    // above it.
    EXPECT_EQ(Windows().GetLastWindow(), kA);
    Windows().GoBackLastWindow();
    EXPECT_FALSE(Windows().IsOpen(kB));
    EXPECT_THAT(Windows().openIdStack(), ElementsAre(WindowConst::WINDOW_MAIN, kA));
}

TEST_F(WindowMgrTest, TheWarningWindowOpensAndClosesWithoutATableRow) {
    LoadConfig("");
    Windows().OpenWindow(WindowConst::WINDOW_WARNING);
    EXPECT_TRUE(Active(WindowConst::WINDOW_WARNING));
    EXPECT_TRUE(Windows().CloseWindow(WindowConst::WINDOW_WARNING, CloseFlag::Destroy));
    EXPECT_FALSE(Windows().IsOpen(WindowConst::WINDOW_WARNING));
    EXPECT_THAT(Steps(), testing::Contains("WndWarning.OnDestroy"));

    // An ordinary window does need its row. Without one the opening ends in a logged error and
    // nothing is registered, hence the false from CloseWindow.
    Windows().OpenWindow(kA);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("WindowID not exist:2001")));
    EXPECT_FALSE(Windows().CloseWindow(kA, CloseFlag::Destroy));
}

TEST_F(WindowMgrTest, AWindowThatFailsToOpenLeavesNothingBehind) {
    const struct {
        int32_t winId;
        std::string logged;
    } cases[] = {
        {kNoClass, "window Script not found ---> WndMissing"},
        {kNoView, "OpenWindow WndBare winId:2031 "},
        {kBroken, "OpenWindow WndBroken winId:2032 its constructor failed"},
    };
    for (const auto& failing : cases) {
        SCOPED_TRACE(failing.winId);
        Windows().OpenWindow(failing.winId);
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr(failing.logged)));
        EXPECT_FALSE(Windows().IsOpen(failing.winId));
        EXPECT_THAT(Windows().openIdStack(), IsEmpty());
        // A frame passes before the children are counted, so whatever the failed opening put under
        // the layer must be gone by then.
        StepFrames();
        EXPECT_EQ(Windows().GetWindowParent(WindowType::MAINWINDOW1)->ChildCount(), 0u);
    }
}

// The opener's callback is not the window's code: when it raises, the window it was handed stays open, on
// both the road that makes the window and the road that opens it again.
TEST_F(WindowMgrTest, AnOpenersRaisingCallbackIsLoggedAndTheWindowStays) {
    const ColdWindow::OpenCallback raising = [](WindowPtr) { throw std::runtime_error("the opener failed"); };
    // The window is not closed between the passes: the first makes it, the second finds it open.
    for (const char* road : {"made", "opened again"}) {
        SCOPED_TRACE(road);
        Windows().OpenWindow(kHider, 1, raising);
        EXPECT_THAT(m_log.TakeErrors(),
                    ElementsAre(testing::EndsWith("] OpenWindow WndHider winId:2004 the opener failed")));
        EXPECT_TRUE(Windows().IsOpen(kHider));
        EXPECT_TRUE(Active(kHider));
        EXPECT_EQ(Windows().causeHideCount(), 1);
    }
    // One entry for each road, so the raising callback does not keep the tutorial from being told.
    EXPECT_THAT(TutorialTold(), ElementsAre("triggers.DoTrigger 7 2004", "triggers.DoTrigger 7 2004"));
}

TEST_F(WindowMgrTest, AWindowMayCloseItselfWhileItOpens) {
    // A window destroyed is handed to no one.
    const struct {
        CloseFlag flag;
        bool staysRegistered;
        int callbacks;
    } cases[] = {{CloseFlag::Destroy, false, 0}, {CloseFlag::DefaultHide, true, 1}};
    for (const auto& closing : cases) {
        SCOPED_TRACE(EnumName(closing.flag));
        // The script closes its own window from inside OpenWindow, which has to notice this before
        // it counts the window, tells the tutorial or calls back.
        ScriptOf("WndHider").onOpen = [flag = closing.flag](WindowBase& window) {
            ColdWindow::CloseWindow(window.windowId(), flag);
        };
        Opened opened;
        Windows().OpenWindow(kHider, {}, opened.Callback());
        EXPECT_EQ(Windows().IsOpen(kHider), closing.staysRegistered);
        EXPECT_FALSE(Active(kHider));
        EXPECT_EQ(Windows().causeHideCount(), 0);
        EXPECT_THAT(TutorialTold(), IsEmpty());
        // A hidden window still exists and is handed to the opener; a destroyed one is not.
        EXPECT_EQ(*opened.count, closing.callbacks);

        // And again, now that it is registered and closed.
        Windows().OpenWindow(kHider);
        EXPECT_EQ(Windows().causeHideCount(), 0);
        // The hidden window is still registered and would otherwise meet the next case already
        // made.
        ColdWindow::CloseAll();
    }
}

TEST_F(WindowMgrTest, AWindowThatGoesBackWhileItOpensIsNotCountedOff) {
    Windows().OpenWindow(kA);
    // At this point kA lies below the window being opened. Going back reopens kA, which destroys
    // the new window in the middle of its own opening.
    ScriptOf("WndStackedHider").onOpen = [](WindowBase&) { WindowMgr::instance().GoBackLastWindow(); };
    Windows().OpenWindow(kStackedHider);
    EXPECT_FALSE(Windows().IsOpen(kStackedHider));
    EXPECT_THAT(Windows().openIdStack(), ElementsAre(kA));
    // The window never got as far as being counted, so taking it off would leave -1 here.
    EXPECT_EQ(Windows().causeHideCount(), 0);
}

// A trimmed window that hides the scene, and whose close reopens a window below it in the stack: the inner
// trim meets it half destroyed, and it is counted off once.
TEST_F(WindowMgrTest, ATrimmedWindowWhoseCloseGoesBackIsCountedOffOnce) {
    Windows().OpenWindow(kA);
    Windows().OpenWindow(kB);
    Windows().OpenWindow(kStackedHider);
    Windows().OpenWindow(kHider);
    // Two hiders show, but only kStackedHider is on the stack above kB; kHider is not touched by
    // the trim.
    EXPECT_EQ(Windows().causeHideCount(), 2);
    // Opening kA trims from the top, so this runs while kStackedHider is being closed. kB is still
    // below it on the stack, and its reopening starts a second trim inside the first.
    ScriptOf("WndStackedHider").onClose = [](WindowBase&) { ColdWindow::OpenWindow(kB, {}, {}); };
    Windows().OpenWindow(kA);
    EXPECT_THAT(Windows().openIdStack(), ElementsAre(kA));
    // The count goes from 2 to 1. Taken off by both trims, it would reach 0 although kHider still
    // shows.
    EXPECT_EQ(Windows().causeHideCount(), 1);
    // So the scene stays hidden while the other hider shows.
    Windows().OpenWindow(kStackedHider);
    // Left in place, the script would open kB again at the next close of this window.
    ScriptOf("WndStackedHider").onClose = {};
    Windows().CloseWindow(kHider, CloseFlag::Destroy);
    // The reopened kStackedHider made it 2, and closing kHider leaves 1.
    EXPECT_EQ(Windows().causeHideCount(), 1);
}

TEST_F(WindowMgrTest, TheFirstTeardownDestroysEveryWindow) {
    Windows().OpenWindow(kC);
    Windows().CloseWindow(kC, CloseFlag::Restore);
    Windows().OpenWindow(kA);
    ColdWindow::ShowCushion();
    Steps();

    // No login has been set, so this teardown takes the overlay and the parked window along with
    // the open ones.
    Windows().ClearOnlyFromEngine();
    EXPECT_FALSE(Windows().IsOpen(kA));
    EXPECT_FALSE(Windows().IsOpen(WindowConst::WINDOW_CUSHION));
    // The parked window had no close of its own yet.
    EXPECT_THAT(Steps(), testing::IsSupersetOf({"WndC.OnClose", "WndC.OnDestroy", "WndCushion.OnDestroy"}));
    Windows().OpenWindow(kC);
    // OnCreated proves that a new window was made and no parked one was left to bring back.
    EXPECT_THAT(Steps(), testing::Contains("WndC.OnCreated"));
}

TEST_F(WindowMgrTest, AfterALoginTheTeardownSparesTheBusyOverlayAndTheParked) {
    // The one difference from the test above: with the login set, the same teardown leaves these
    // two alone.
    XInterface::SetIsLogin(true);
    Windows().OpenWindow(kC);
    Windows().CloseWindow(kC, CloseFlag::Restore);
    Windows().OpenWindow(kA);
    ColdWindow::ShowCushion();

    Windows().ClearOnlyFromEngine();
    EXPECT_FALSE(Windows().IsOpen(kA));
    EXPECT_TRUE(Active(WindowConst::WINDOW_CUSHION));
    Steps();
    Windows().OpenWindow(kC);
    EXPECT_THAT(Steps(), ElementsAre("WndC.OnEnable"));
}

/// A script's wait on the displayed battle that notes every event of its id with its first argument.
class GuideWait final : public IScriptEvent {
public:
    // The trace is the caller's own, held by reference, so several waits can write into one list
    // in the order of the events.
    GuideWait(LEventIdEnum eventId, Trace& heard) : m_eventId(eventId), m_heard(heard) {}
    LEventIdEnum GetEventId() const override { return m_eventId; }
    void OnEvent(const LRVSpan& args) override {
        // Needs an event with at least one argument. The window id 2001 reads "LRV.2001" here.
        m_heard.push_back(EnumName(m_eventId) + " " + args[0].ToString());
    }
    // Never at its end, so one wait goes on noting events; the close event is expected three times
    // below.
    bool CheckEnd() const override { return false; }
    void SetStop() override {}

private:
    LEventIdEnum m_eventId;
    Trace& m_heard;
};

TEST_F(WindowMgrTest, TheTutorialHearsOfEveryOpeningAndClosing) {
    Trace heard;
    for (const LEventIdEnum eventId :
         {LEventIdEnum::EVENT_GUIDE_OPEN_WINDOW, LEventIdEnum::EVENT_GUIDE_CLOSE_WINDOW})
        LInterface::DefaultBattle().RegisterEvent(std::make_shared<GuideWait>(eventId, heard));

    Windows().OpenWindow(kA);
    Windows().CloseWindow(kA, CloseFlag::DefaultHide);
    // Once from the window's destruction, once from the manager's close.
    Windows().CloseWindow(kA, CloseFlag::Destroy);
    // Three closings in all: one from the hide and two from the destruction.
    EXPECT_THAT(heard, ElementsAre("EVENT_GUIDE_OPEN_WINDOW LRV.2001", "EVENT_GUIDE_CLOSE_WINDOW LRV.2001",
                                   "EVENT_GUIDE_CLOSE_WINDOW LRV.2001", "EVENT_GUIDE_CLOSE_WINDOW LRV.2001"));
    // This trigger goes with the opening alone; neither close adds to it.
    EXPECT_THAT(TutorialTold(), ElementsAre("triggers.DoTrigger 7 2001"));
}

TEST_F(WindowMgrTest, TheWarningBoxIsTheHotUpdateLayersWithSixArguments) {
    ColdWindow::ShowWarning(
        "Quit?", WarningType::CancelAndSure, [](WarningResult) {}, "Leave");
    ColdWindow::ShowWarning("Wait", WarningType::OnlySure);
    // All six places are filled in both calls. What the caller leaves out goes as null, except the
    // callback, which reads "none".
    EXPECT_THAT(HotInvokes(),
                ElementsAre("ZHotfix.HotWindow.MessageBox Quit? CancelAndSure callback Leave null null",
                            "ZHotfix.HotWindow.MessageBox Wait OnlySure none null null null"));
}

using UninitialisedWindowMgrTest = FrameworkTest;

TEST_F(UninitialisedWindowMgrTest, OpensNothing) {
    WindowMgr& windows = WindowMgr::instance();
    // The warning window can do without a table row, but not without the parents of the layers,
    // which this fixture does not set up.
    windows.OpenWindow(WindowConst::WINDOW_WARNING);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("WindowMgr.OpenWindow CacheWinParent.Count == 0")));
    EXPECT_FALSE(windows.IsOpen(WindowConst::WINDOW_WARNING));
}

TEST(CloseFlagTest, FlagsCombineAsBits) {
    using ColdWindow::Contains;
    const CloseFlag both = ColdWindow::AddFlag(CloseFlag::Destroy, CloseFlag::Restore);
    EXPECT_EQ(static_cast<int32_t>(both), 3);
    EXPECT_TRUE(Contains(both, CloseFlag::Restore));
    // DefaultHide asks for no bit that Destroy lacks, so this is true. Contains with DefaultHide
    // therefore cannot tell a plain hide from a destruction.
    EXPECT_TRUE(Contains(CloseFlag::Destroy, CloseFlag::DefaultHide));
    // Every bit asked for must be there; one of the two is not enough.
    EXPECT_FALSE(Contains(CloseFlag::Destroy, both));
    EXPECT_EQ(ColdWindow::RemoveFlag(both, CloseFlag::Restore), CloseFlag::Destroy);
}

}  // namespace
}  // namespace Zorlo::Testing
