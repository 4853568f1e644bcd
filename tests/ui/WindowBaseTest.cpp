/*
 * Opens, closes and ticks windows through the manager and compares the trace their hooks leave
 * with an exact list of steps. Steps() hands over the trace and empties it, so a bare Steps() call
 * drops what the setup caused and the next check sees just what followed. StepFrames() moves the
 * loop by one frame, or by the number given. The last test needs no window and checks how a
 * renderer gets its sorting order.
 */
#include <gmock/gmock.h>

#include "engine/Loop.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FrameDrawer.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/WindowFixture.h"
#include "ui/SortOrderCtrl.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using WindowBaseTest = WindowTest;

TEST_F(WindowBaseTest, AWindowRunsItsHooksInTheOrderOfItsLife) {
    // The 7 is the opening's parameter and comes out again in "OnParams 7". A first opening has no
    // OnEnable step; that hook shows up only when a hidden window is shown again.
    Windows().OpenWindow(kA, 7);
    EXPECT_THAT(Steps(),
                ElementsAre("WndA.OnCreated", "WndAView.OnInitCtrl", "WndA.OnInitCtrlListeners",
                            "WndA.OnInitEvents", "WndA.OnInitProtos", "WndA.OnParams 7", "WndA.OnOpen"));

    // The hide gives OnDisable and OnClose, the destruction after it just the two OnDestroy steps,
    // the view's before the window's.
    Windows().CloseWindow(kA, CloseFlag::DefaultHide);
    Windows().CloseWindow(kA, CloseFlag::Destroy);
    // OnClose once for the one opening.
    EXPECT_THAT(Steps(),
                ElementsAre("WndA.OnDisable", "WndA.OnClose", "WndAView.OnDestroy", "WndA.OnDestroy"));

    Windows().OpenWindow(kB);
    const auto b = Find(kB);
    Steps();
    // Called straight on the window, DoClose runs OnClose each time, while OnDisable comes once
    // because the object is already inactive at the second call.
    b->DoClose();
    b->DoClose();
    EXPECT_THAT(Steps(), ElementsAre("WndB.OnDisable", "WndB.OnClose", "WndB.OnClose"));
    Windows().OpenWindow(kB);
    Windows().CloseWindow(kB, CloseFlag::Destroy);
    EXPECT_THAT(Steps(), ElementsAre("WndB.OnParams", "WndB.OnEnable", "WndB.OnOpen", "WndB.OnClose",
                                     "WndBView.OnDestroy", "WndB.OnDestroy"));
    // The pointer taken before the destruction still answers, but its scene object is gone and
    // further closes or destructions leave no step.
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_FALSE(b->GetWindowSceneObject());
    b->DoClose();
    b->DoDestroyOnlyFromWindowMgr();
    EXPECT_THAT(Steps(), IsEmpty());
}

TEST_F(WindowBaseTest, AFailingCloseHookIsLoggedAndTheWindowStillGoes) {
    ScriptOf("WndA").onClose = [](WindowBase&) { throw std::runtime_error("broken"); };
    Windows().OpenWindow(kA);
    // Taken before the close, because a destroyed window no longer gives out its scene object.
    const Handle<Engine::SceneObject> go = Find(kA)->GetWindowSceneObject();
    Steps();
    EXPECT_TRUE(Windows().CloseWindow(kA, CloseFlag::Destroy));
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("Window 2001 OnClose error, std::runtime_error: broken")));
    // The raising OnClose is still in the trace, and both OnDestroy steps follow it. A window
    // destroyed while it shows gets no OnDisable.
    EXPECT_THAT(Steps(), ElementsAre("WndA.OnClose", "WndAView.OnDestroy", "WndA.OnDestroy"));
    EXPECT_TRUE(XObject::IsDestroyed(go));
    EXPECT_FALSE(Windows().IsOpen(kA));
}

/// The ticks of a window whose frames all take `frameMs`: the frames, counted from its opening, on which each
/// fired.
struct TickCase {
    int frameMs;
    std::vector<int> secondFrames;
    std::vector<int> oneTenthFrames;
};

TEST_F(WindowBaseTest, TicksFireOnTheFirstFrameThatReachesTheirTime) {
    const TickCase cases[] = {
        // 0.3, 0.6, 0.9, 1.2 and then the tick, for both.
        {300, {5, 10}, {5, 10}},
        // 0.96 is reached on the third frame and fires on the fourth; 1 needs a fourth to pass.
        {320, {5, 10}, {4, 8}},
    };
    for (const TickCase& ticks : cases) {
        SCOPED_TRACE(ticks.frameMs);
        Clock().SetStep(std::chrono::milliseconds(ticks.frameMs));
        Windows().OpenWindow(kTicker);
        // The first switch stays off, so both ticks must run without it.
        Find(kTicker)->SetSwitches(false, true, true);
        Steps();
        std::vector<int> seconds;
        std::vector<int> oneTenth;
        for (int frame = 1; frame <= 10; ++frame) {
            StepFrames();
            // The trace is emptied on every frame, which is what ties a tick to its frame number.
            for (const std::string& step : Steps()) {
                if (step == "WndTicker.OnSecondsUpdate")
                    seconds.push_back(frame);
                if (step == "WndTicker.OnSecondsUpdate_OneTenth")
                    oneTenth.push_back(frame);
            }
        }
        // The even gaps show that the count starts from nothing after a tick. With 300 ms frames
        // the 0.2 s left over from 1.2 is dropped; carried over, it would bring the second tick
        // before frame 10.
        EXPECT_EQ(seconds, ticks.secondFrames);
        EXPECT_EQ(oneTenth, ticks.oneTenthFrames);
        // Destroyed, so that the next case opens a new window whose counts have not begun.
        Windows().CloseWindow(kTicker, CloseFlag::Destroy);
    }
}

TEST_F(WindowBaseTest, AfterAHideBothTicksFireOnTheFirstFrameShown) {
    Windows().OpenWindow(kTicker);
    Find(kTicker)->SetSwitches(true, true, true);
    Steps();
    StepFrames();
    EXPECT_THAT(Steps(), ElementsAre("WndTicker.OnUpdate"));
    Windows().CloseWindow(kTicker, CloseFlag::Restore);
    StepFrames();
    // The frame stepped while the window is hidden adds no OnUpdate, and a close with Restore runs
    // no OnClose.
    EXPECT_THAT(Steps(), ElementsAre("WndTicker.OnDisable"));
    Windows().OpenWindow(kTicker);
    StepFrames();
    // One frame is enough for both ticks here, whereas the first frame after the opening gave
    // OnUpdate alone. The order within a frame is checked too: OnUpdate, then the one-tenth tick,
    // then the seconds tick.
    EXPECT_THAT(Steps(), ElementsAre("WndTicker.OnEnable", "WndTicker.OnUpdate",
                                     "WndTicker.OnSecondsUpdate_OneTenth", "WndTicker.OnSecondsUpdate"));
}

TEST_F(WindowBaseTest, WithoutSwitchesNoTickRuns) {
    Windows().OpenWindow(kTicker);
    Steps();
    // SetSwitches is not called, so this holds the state a window opens with: all three updates
    // off.
    StepFrames(120);
    EXPECT_THAT(Steps(), IsEmpty());
}

TEST_F(WindowBaseTest, FindLooksBelowTheViewAndLogsTheMissingName) {
    Windows().OpenWindow(kA);
    const auto& view = Find(kA)->view();
    EXPECT_EQ(view->Find("Title")->Name(), "Title");
    EXPECT_EQ(view->Find("Panel", "Title")->Name(), "Title");
    EXPECT_TRUE(view->Find<Engine::RectTransform>("Panel", "Title"));
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());

    const struct {
        std::string parent;
        std::string sub;
        // The name the log must give is the first one not found. For "Frame" and "Title" that is
        // "Frame", although "Title" exists elsewhere in the view.
        std::string missing;
    } cases[] = {{"Panel", "Close", "Close"}, {"Frame", "Title", "Frame"}, {"", "Close", "Close"}};
    for (const auto& lookup : cases) {
        SCOPED_TRACE(lookup.missing);
        const Handle<Engine::SceneObject> found =
            lookup.parent.empty() ? view->Find(lookup.sub) : view->Find(lookup.parent, lookup.sub);
        EXPECT_FALSE(found);
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("sceneobject not exists " + lookup.missing)));
    }
}

TEST_F(WindowBaseTest, ADelayOfNothingWaitsForTheNextFrame) {
    Windows().OpenWindow(kA);
    int runs = 0;
    Find(kA)->view()->DelayToDo(0, [&runs] { ++runs; });
    // Even a delay of 0 does not run inside the call, so the caller's next lines come before the
    // action.
    EXPECT_EQ(runs, 0);
    StepFrames();
    EXPECT_EQ(runs, 1);
}

TEST_F(WindowBaseTest, TheMaskLiesBehindTheWindowAndOnlyClickValueOneCloses) {
    const struct {
        int32_t winId;
        float alpha;
        bool closes;
    } cases[] = {{kMasked, 0.2f, true}, {kMaskedDeaf, 0, false}};
    for (const auto& masked : cases) {
        SCOPED_TRACE(masked.winId);
        Windows().OpenWindow(masked.winId);
        Engine::SceneObject& go = *Find(masked.winId)->GetWindowSceneObject();
        // The mask has to be the first child: later siblings are drawn over it.
        Engine::SceneObject& mask = go.Child(0);
        EXPECT_EQ(mask.Name(), "CommonMask");
        EXPECT_FLOAT_EQ(mask.GetComponent<Engine::Image>()->color.a, masked.alpha);
        const Handle<Engine::Button> button = mask.GetComponent<Engine::Button>();
        // The click goes straight to the button, with no search for what lies under the pointer.
        // The deaf mask has a button as well; its click just leaves the window open.
        button->OnPointer(Engine::PointerEventKind::Click, {});
        EXPECT_EQ(Windows().IsOpen(masked.winId), !masked.closes);
    }

    // A window without a mask keeps its children as they are.
    Windows().OpenWindow(kA);
    EXPECT_EQ(Find(kA)->GetWindowSceneObject()->Child(0).Name(), "Panel");
}

// The frames are drawn as a back end would draw them, by the interface's camera; the window's object
// carries a sprite.
TEST_F(WindowBaseTest, AWindowIsToldWhenARendererOfItsObjectComesIntoViewOrLeaves) {
    Engine::FrameDrawer drawer;
    Engine::DrawList list;
    // The hook captures two locals by reference and belongs to the loop, not to this test. It must
    // be taken out before they go out of scope, so a check that returns early, such as an ASSERT,
    // has no place before the last line.
    Engine::Loop::SetFrameDraw([&] { drawer.Collect(list); });
    Windows().OpenWindow(kA);
    Engine::SceneObject& go = *Find(kA)->GetWindowSceneObject();
    auto& sprite = Engine::Object::Create<Engine::Sprite>();
    auto& texture = Engine::Object::Create<Engine::Texture>();
    texture.width = texture.height = 50;
    sprite.texture = texture;
    sprite.rect = {0, 0, 50, 50};
    go.AddComponent<Engine::SpriteRenderer>().sprite = sprite;
    Engine::Camera& camera = *Windows().uiCamera();
    Engine::Transform& eye = camera.GetTransform();
    const Engine::Vector3 home = eye.Position();
    Steps();

    StepFrames();
    EXPECT_THAT(Steps(), ElementsAre("WndA.OnVisible true"));
    StepFrames(3);
    // Only a change is told: three more frames in view add nothing.
    EXPECT_THAT(Steps(), IsEmpty());

    // Far enough sideways that the 50 × 50 sprite is outside the camera's view.
    eye.SetPosition(home + Engine::Vector3(100000, 0, 0));
    StepFrames();
    EXPECT_THAT(Steps(), ElementsAre("WndA.OnVisible false"));
    eye.SetPosition(home);
    StepFrames();
    EXPECT_THAT(Steps(), ElementsAre("WndA.OnVisible true"));

    camera.SetEnabled(false);
    StepFrames(2);
    // A camera switched off counts as leaving the view, and two frames without it still give one
    // message.
    EXPECT_THAT(Steps(), ElementsAre("WndA.OnVisible false"));
    camera.SetEnabled(true);
    StepFrames();
    EXPECT_THAT(Steps(), ElementsAre("WndA.OnVisible true"));

    go.SetActive(false);
    StepFrames(2);
    // OnDisable comes from the deactivation itself, and the loss of view is told after it.
    EXPECT_THAT(Steps(), ElementsAre("WndA.OnDisable", "WndA.OnVisible false"));
    Engine::Loop::SetFrameDraw(nullptr);
}

TEST(SortOrderCtrlTest, ThePriorityOrderWinsUnlessItIsNothing) {
    const struct {
        MapElementOrder sortOrder;
        // Zero stands for no priority and lets SortOrder decide, so Cloud gives 32766. Other
        // values win, negative ones included: -2 is drawn as -2.
        int32_t priority;
        int32_t drawn;
    } cases[] = {
        {MapElementOrder::Cloud, 0, 32766}, {MapElementOrder::Cloud, 5, 5}, {MapElementOrder::Line, -2, -2}};
    for (const auto& order : cases) {
        Engine::SceneObject& go = Engine::SceneObject::Create("Sorted");
        auto& renderer = go.AddComponent<Engine::SpriteRenderer>();
        auto& ctrl = go.AddComponent<SortOrderCtrl>();
        ctrl.SortOrder = order.sortOrder;
        ctrl.PriorityOrder = order.priority;
        ctrl.ApplyOrder();
        EXPECT_EQ(renderer.sortingOrder, order.drawn);
    }
}

}  // namespace
}  // namespace Zorlo::Testing
