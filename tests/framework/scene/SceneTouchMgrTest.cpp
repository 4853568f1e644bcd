/*
 * Feeds made-up finger states to the scene's touch handling one frame at a time and compares the
 * events it sends with exact traces. A test passes touches to `Frame`, which puts them into the
 * engine's shared input, steps once and takes what the listeners for events 1 to 9 wrote into
 * `m_trace` meanwhile. Time moves by the clock's fixed step, so holds and countdowns are measured
 * in frames. The second fixture adds a bundle with the tap effect and looks at the object that a
 * tap leaves behind, not at events.
 */
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "assets/AssetsFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/Unbox.h"
#include "framework/core/facades/XInterface.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneTouchMgr.h"
#include "support/Fixtures.h"
#include "ui/ColdWindow.h"
#include "ui/WindowMgr.h"

namespace Zorlo::Testing {
namespace {

using Engine::Touch;
using Engine::TouchPhase;
using Phase = TouchPhase;

// The event numbers as the traces show them: 9 is a touch that begins, even over the interface; 1
// a press on the scene; 2 its release; 3 a click; 4 a held press; 5, 6 and 7 the start, movement
// and end of a drag; 8 a pinch.
class SceneTouchMgrTest : public FrameworkTest {
protected:
    SceneTouchMgrTest() {
        GUInterface::InitInterface();
        for (int32_t id = 1; id <= 9; ++id)
            ColdEvent::RegisterEvent(static_cast<ColdEventId>(id),
                                     [this, id](const EventPtr& event) { Note(id, event); });
        // A phone's frames are 1/60 s apart.
        Clock().SetStep(std::chrono::milliseconds(30));
    }

    // An event without touch data, such as 9, leaves its bare number. The text is made at once,
    // because the pointer leads to the sender's record, which may hold other values by the time a
    // test compares.
    void Note(int32_t id, const EventPtr& event) {
        const auto* data = Unbox<const SceneTouchData*>(event->data());
        if (!data) {
            m_trace.push_back(std::to_string(id));
            return;
        }
        std::string note = fmt::format("{} ({},{}) d({},{})", id, data->position.x, data->position.y,
                                       data->delta.x, data->delta.y);
        if (id == 8)
            note = fmt::format("8 {:.2f}", data->scroll);
        m_trace.push_back(note);
    }

    /// One frame with these fingers down.
    Trace Frame(std::vector<Touch> touches) {
        // An empty list lets one clock step pass with no finger down. The touches are cleared
        // after the step so that a later step without `Frame` doesn't see them again, and taking
        // the trace leaves it empty for the next frame.
        Engine::Input().touches = std::move(touches);
        StepFrames();
        Engine::Input().touches.clear();
        return std::exchange(m_trace, {});
    }
    // `delta` is given by hand and need not match the positions. The scene events measure for
    // themselves: a finger that ends at (120,98) with a zero delta, after (115,98), is still
    // reported as d(5,0).
    static Touch One(Phase phase, glm::vec2 at, glm::vec2 delta = {0, 0}, int32_t finger = 0) {
        return {finger, phase, at, delta};
    }

    Trace m_trace;
};

TEST_F(SceneTouchMgrTest, APressBecomesADragJustBeyondTenPixels) {
    EXPECT_EQ(Frame({One(Phase::Began, {100, 100})}), (Trace{"9", "1 (100,100) d(0,0)"}));
    // 110 - 100 is exactly 10, which is not yet a drag, so nothing is sent.
    EXPECT_EQ(Frame({One(Phase::Moved, {110, 100}, {10, 0})}), Trace{});
    // The first drag event covers the whole way from the press, 111 - 100 = 11, and not just this
    // frame's 1 pixel.
    EXPECT_EQ(Frame({One(Phase::Moved, {111, 100}, {1, 0})}), Trace{"5 (111,100) d(11,0)"});
    // A finger that rests during a drag still sends its event each frame, with no movement.
    EXPECT_EQ(Frame({One(Phase::Stationary, {111, 100})}), Trace{"6 (111,100) d(0,0)"});
    EXPECT_EQ(Frame({One(Phase::Moved, {115, 98}, {4, -2})}), Trace{"6 (115,98) d(4,-2)"});
    // The end of the drag comes before the release, and it takes up the last movement, so the
    // release reports zero.
    EXPECT_EQ(Frame({One(Phase::Ended, {120, 98})}), (Trace{"7 (120,98) d(5,0)", "2 (120,98) d(0,0)"}));
    EXPECT_EQ(GUInterface::InputController().CurrentTouchData().touchEventType, SceneTouchEventType::None);
}

TEST_F(SceneTouchMgrTest, AShortPressIsAClickAndALongOneHoldsEveryFrameFirst) {
    Frame({One(Phase::Began, {50, 50})});
    // Two pixels stay within the drag limit, so lifting gives a click, followed by the release.
    EXPECT_EQ(Frame({One(Phase::Ended, {52, 50})}), (Trace{"3 (52,50) d(2,0)", "2 (52,50) d(0,0)"}));

    Frame({One(Phase::Began, {50, 50})});
    // Frames come every 30 ms: the sixth still frame is 0.18 s after the press, the seventh 0.21 s.
    for (int frame = 1; frame <= 6; ++frame)
        EXPECT_EQ(Frame({One(Phase::Stationary, {50, 50})}), Trace{}) << frame;
    EXPECT_EQ(Frame({One(Phase::Stationary, {50, 50})}), Trace{"4 (50,50) d(0,0)"});
    // A move of 3 pixels neither stops the hold nor turns it into a drag.
    EXPECT_EQ(Frame({One(Phase::Moved, {53, 50}, {3, 0})}), Trace{"4 (53,50) d(3,0)"});
    // Holding does not use up the click: it still comes when the finger lifts.
    EXPECT_EQ(Frame({One(Phase::Ended, {53, 50})}), (Trace{"3 (53,50) d(0,0)", "2 (53,50) d(0,0)"}));
}

TEST_F(SceneTouchMgrTest, APinchScrollsByTheChangeOfDistanceAndEndsTheGestureBeforeIt) {
    Frame({One(Phase::Began, {100, 100})});
    // Makes the gesture a drag, 30 pixels from its press, so that the second finger interrupts one
    // in progress.
    Frame({One(Phase::Moved, {130, 100}, {30, 0})});
    // The second finger: 80 px apart before, 100 after, so 0.2. The drag follows the first finger once more,
    // then gets its release and no end.
    EXPECT_EQ(Frame({One(Phase::Moved, {100, 100}, {-10, 0}), One(Phase::Moved, {200, 100}, {10, 0}, 1)}),
              (Trace{"6 (100,100) d(-30,0)", "2 (100,100) d(0,0)", "8 0.20"}));
    // The distance stays 100, and a change of zero sends no event at all.
    EXPECT_EQ(Frame({One(Phase::Stationary, {100, 100}), One(Phase::Stationary, {200, 100}, {}, 1)}),
              Trace{});
    // The fingers go from 100 to 50 pixels apart. The change is divided by 100, as in 20 / 100 =
    // 0.20 above, which gives -0.50.
    EXPECT_EQ(Frame({One(Phase::Stationary, {100, 100}), One(Phase::Moved, {150, 100}, {-50, 0}, 1)}),
              Trace{"8 -0.50"});
    // One finger lifts; what is left of the gesture sends nothing, not even at its end.
    EXPECT_EQ(Frame({One(Phase::Stationary, {100, 100}), One(Phase::Ended, {150, 100}, {}, 1)}), Trace{});
    // 60 pixels would start a drag after a fresh press, but this finger is left over from the
    // pinch.
    EXPECT_EQ(Frame({One(Phase::Moved, {160, 100}, {60, 0})}), Trace{});
    EXPECT_EQ(Frame({One(Phase::Ended, {160, 100})}), Trace{});
}

TEST_F(SceneTouchMgrTest, ATouchOverTheInterfaceOnlyBegins) {
    Engine::Screen().width = 1280;
    Engine::Screen().height = 720;
    Engine::SceneObject& canvas = Engine::SceneObject::CreateWith<Engine::RectTransform>("canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::SceneObject& panel = Engine::SceneObject::CreateWith<Engine::RectTransform>("panel");
    auto& rect = static_cast<Engine::RectTransform&>(panel.GetTransform());
    rect.SetParent(canvas.GetTransform(), Engine::Transform::Keep::LocalPlacement);
    rect.SetSizeDelta({100, 100});
    panel.AddComponent<Engine::Image>();

    EXPECT_EQ(Frame({One(Phase::Began, {640, 360})}), Trace{"9"});
    // The finger moves 60 pixels, more than half the panel's width of 100, and the scene still
    // hears nothing: what lay under the touch when it began counts for the whole gesture.
    EXPECT_EQ(Frame({One(Phase::Moved, {700, 360}, {60, 0})}), Trace{});
    EXPECT_EQ(Frame({One(Phase::Ended, {700, 360})}), Trace{});
}

TEST_F(SceneTouchMgrTest, OnTheWorldMapTheFrameRateDropsTwentySecondsAfterTheLastDragEnd) {
    // One frame is now one second, so the loops below count seconds.
    Clock().SetStep(std::chrono::milliseconds(1000));
    GUInterface::SceneMgr().SetRightType(SceneType::SCENE_WORLD_MAP);
    XInterface::SetIsLogin(true);
    const auto rate = [] { return Engine::Settings().targetFrameRate; };
    const auto drag = [this] {
        Frame({One(Phase::Began, {0, 0})});
        Frame({One(Phase::Moved, {50, 0}, {50, 0})});
        Frame({One(Phase::Ended, {50, 0})});
    };

    drag();  // the countdown starts at its end
    // These are seconds 1 to 18 after the drag's end. The press that follows is second 19, where
    // the rate is still 60, and lifting the finger is second 20, where it drops to 30.
    for (int second = 1; second < 19; ++second)
        Frame({});
    // A press on the scene keeps the countdown going.
    Frame({One(Phase::Began, {0, 0})});
    EXPECT_EQ(rate(), 60);
    Frame({One(Phase::Ended, {0, 0})});
    EXPECT_EQ(rate(), 30);

    // A tap restores 60, which holds with no countdown running.
    Frame({One(Phase::Began, {0, 0})});
    Frame({One(Phase::Ended, {0, 0})});
    // Thirty seconds is well past the twenty of a countdown, so one still running would have
    // lowered the rate by now.
    for (int second = 0; second < 30; ++second)
        Frame({});
    EXPECT_EQ(rate(), 60);

    // Saving power, the rate is left alone.
    Engine::Preferences::SetInt("gameLessElectricity", 1);
    // 45 is neither of the two rates set above, so a write of either one would show.
    Engine::Settings().targetFrameRate = 45;
    drag();
    for (int second = 0; second < 30; ++second)
        Frame({});
    EXPECT_EQ(rate(), 45);
}

}  // namespace
}  // namespace Zorlo::Testing

namespace Zorlo::Testing {
namespace {

class SceneTouchEffectTest : public AssetsFixture {
protected:
    SceneTouchEffectTest() {
        Package("fx.asset",
                {{"FX_PingMuDianJi.prefab", R"({"components": [{"type": "ParticleRenderer"}]})"}});
        Start();
    }

    // A press and a release at one place in two successive frames. The list is emptied afterwards
    // so that the lifted finger is not seen again in later steps.
    static void Tap(glm::vec2 at) {
        for (const Phase phase : {Phase::Began, Phase::Ended}) {
            Engine::Input().touches = {{0, phase, at, {0, 0}}};
            StepFrames();
        }
        Engine::Input().touches.clear();
    }
};

TEST_F(SceneTouchEffectTest, TheTapEffectPlaysWhereAFingerLiftsOnceTheInterfaceHasACamera) {
    SceneTouchMgr& touch = GUInterface::InputController();
    // Before the windows are set up there is no interface camera to place the effect with, so the
    // tap has to pass without making one.
    Tap({100, 100});
    EXPECT_FALSE(touch.TouchEffect());

    ColdWindow::Init();
    Tap({100, 100});
    const Handle<Engine::SceneObject> effect = touch.TouchEffect();
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->GetComponent<Engine::ParticleRenderer>());
    const Engine::Camera& camera = *WindowMgr::instance().uiCamera();
    const auto near = [](Engine::Vector3 a, Engine::Vector3 b) { return glm::distance(a, b) < 1e-3f; };
    EXPECT_PRED2(near, effect->GetTransform().Position(), camera.ScreenToWorldPoint({100, 100, 0}));
    EXPECT_EQ(effect->GetTransform().Parent(), WindowMgr::instance().GetStaticCanvas()->GetTransform());

    Tap({300, 50});
    // The second tap moves the object of the first instead of making another.
    EXPECT_EQ(touch.TouchEffect(), effect);
    EXPECT_PRED2(near, effect->GetTransform().Position(), camera.ScreenToWorldPoint({300, 50, 0}));

    // The manager lets go of the effect at once, but the object itself is gone only after a frame,
    // hence the step before the handle is checked.
    touch.OnLogout();
    EXPECT_FALSE(touch.TouchEffect());
    StepFrames();
    EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace Zorlo::Testing
