/*
 * Sends pointer events to the interface's listeners and checks which callbacks they raise, in what
 * order and with which values. The callbacks append to one shared trace, and Taken empties it, so
 * each expectation covers only what was heard since the one before. The tests call OnPointer
 * themselves and move the clock where a hold matters, except the last, which feeds touches to the
 * toolkit's input and lets it find the button on a canvas.
 */
#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "support/Fixtures.h"
#include "ui/BtnTriggerListener.h"
#include "ui/ClickEventTriggerListener.h"
#include "ui/EventTriggerListener.h"

namespace Zorlo::Testing {
namespace {

using Engine::PointerEvent;
using Engine::PointerEventKind;
using Engine::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;
using UI::GameObject;

// One scene object with a trace of what its listeners raise. m_event is the pointer's running
// state: Press starts it afresh, At moves it, and later events are sent with whatever it holds, so
// a test must Press before it calls At.
class InputListenersTest : public EngineTest {
protected:
    InputListenersTest() : m_object(SceneObject::Create("btn")) {}

    /// Presses at a point, as the toolkit reports it.
    PointerEvent Press(glm::vec2 at) {
        // Clearing first drops the delta of an earlier press. The press time is the clock's
        // present time, so a later Wait lengthens the hold.
        m_event = {};
        m_event.position = m_event.pressPosition = at;
        m_event.pressSeconds = Engine::Time::RealSeconds();
        return m_event;
    }
    PointerEvent At(glm::vec2 at) {
        // The delta must be taken before the position is overwritten: from (100, 100) to (130,
        // 125) it is (30, 25). pressPosition stays as it was, so the distance from the press can
        // still be measured.
        m_event.delta = at - m_event.position;
        m_event.position = at;
        return m_event;
    }
    // Moves the clock only and steps no frame, unlike StepFrames.
    static void Wait(double seconds) {
        Clock().Advance(
            std::chrono::duration_cast<Engine::Clock::Duration>(std::chrono::duration<double>(seconds)));
    }

    // The returned callback keeps its own copy of the text but points at the fixture, so it may be
    // called only while the fixture lives. The object's name comes first, which tells two
    // listeners with the same text apart.
    UI::VoidDelegate Note(std::string what) {
        return [this, what](GameObject go) { m_trace.push_back(go->Name() + " " + what); };
    }
    // Returns the trace and leaves an empty one behind for the next expectation.
    Trace Taken() { return std::exchange(m_trace, {}); }

    SceneObject& m_object;
    PointerEvent m_event;
    Trace m_trace;
};

TEST_F(InputListenersTest, AClickIsShortAndNear) {
    struct Case {
        double held;
        float moved;
        bool clicks;
    };
    UI::EventTriggerListener& listener = UI::EventTriggerListener::Get(m_object);
    listener.onClick = Note("click");
    // The cases enclose both limits: a click may last 0.25 s but not 0.35 s, and may move 9 units
    // but not 12.
    for (const Case& c : {Case{0.25, 9, true}, Case{0.35, 0, false}, Case{0.25, 12, false}}) {
        listener.OnPointer(PointerEventKind::Down, Press({100, 100}));
        Wait(c.held);
        listener.OnPointer(PointerEventKind::Up, At({100 + c.moved, 100}));
        // The toolkit's click event is sent in every case, so it is the listener that drops the
        // long and the far ones.
        listener.OnPointer(PointerEventKind::Click, m_event);
        EXPECT_EQ(Taken(), c.clicks ? Trace{"btn click"} : Trace{}) << c.held << " " << c.moved;
    }

    // With both set, a tap raises only the click; the position comes when there is no click callback.
    listener.onClickPos = [this](GameObject, glm::vec2 at) { m_trace.push_back(std::to_string(int(at.x))); };
    // The press is at 5 and the click at 7, so the 7 heard further down shows that the callback
    // gets the click's own position.
    listener.OnPointer(PointerEventKind::Down, Press({5, 5}));
    listener.OnPointer(PointerEventKind::Click, At({7, 5}));
    EXPECT_EQ(Taken(), Trace{"btn click"});
    listener.onClick = nullptr;
    listener.OnPointer(PointerEventKind::Down, Press({5, 5}));
    listener.OnPointer(PointerEventKind::Click, At({7, 5}));
    EXPECT_EQ(Taken(), Trace{"7"});
    // The click of the tap-only sibling knows no distance.
    UI::ClickEventTriggerListener& taps = UI::ClickEventTriggerListener::Get(SceneObject::Create("tap"));
    taps.onClick = Note("click");
    taps.OnPointer(PointerEventKind::Down, Press({5, 5}));
    // This is 495 units from the press, far past the 12 that the other listener refuses.
    taps.OnPointer(PointerEventKind::Click, At({500, 5}));
    EXPECT_EQ(Taken(), Trace{"tap click"});
}

TEST_F(InputListenersTest, HoldingCountsEveryTenthOfASecondAfterHalfASecond) {
    Clock().SetStep(std::chrono::milliseconds(20));
    UI::EventTriggerListener& listener = UI::EventTriggerListener::Get(m_object);
    listener.onAdd = [this](GameObject, int32_t count) { m_trace.push_back(std::to_string(count)); };
    listener.onLongClick = Note("long");

    listener.OnPointer(PointerEventKind::Down, Press({0, 0}));
    // Counts fall due at about 0.5, 0.6, 0.7, 0.8 and 0.9 s, which makes five; stopping at 0.98 s
    // leaves out the one at 1.0 s.
    StepFrames(49);  // 0.98 s
    // The count comes before the long press in the frame in which both are due.
    EXPECT_EQ(Taken(), (Trace{"1", "btn long", "2", "3", "4", "5"}));
    listener.OnPointer(PointerEventKind::Up, m_event);
    // Thirty frames are 0.6 s, longer than the half second before a first count, so silence here
    // shows that the release ended the hold.
    StepFrames(30);
    EXPECT_EQ(Taken(), Trace{});
    // The next press starts with a 0, since the last one was held long.
    listener.OnPointer(PointerEventKind::Down, Press({0, 0}));
    // No frame has been stepped since the press, so the 0 is raised by the press itself.
    EXPECT_EQ(Taken(), Trace{"0"});
}

// The hold's fields are a script's to set: a count at its largest stays there rather than overflowing.
TEST_F(InputListenersTest, AHoldCountAtItsLargestStaysThere) {
    UI::EventTriggerListener& listener = UI::EventTriggerListener::Get(m_object);
    listener.onAdd = [this](GameObject, int32_t count) { m_trace.push_back(std::to_string(count)); };
    listener.OnPointer(PointerEventKind::Down, Press({0, 0}));
    // One below the largest value leaves room for a single count. The huge pointerDownTime makes
    // that count due as soon as frames run, and the frames after it raise nothing more.
    listener.triggerCount = std::numeric_limits<int32_t>::max() - 1;
    listener.pointerDownTime = 1e12F;
    StepFrames(3);
    EXPECT_EQ(Taken(), Trace{"2147483647"});
    EXPECT_EQ(listener.triggerCount, std::numeric_limits<int32_t>::max());
}

TEST_F(InputListenersTest, DragsAreSplitByTheLeadingAxisAndEndInASwipe) {
    UI::EventTriggerListener& listener = UI::EventTriggerListener::Get(m_object);
    // The values are kept as text so that the NaN at a drag's end can be compared; as a float, NaN
    // is not equal even to itself.
    listener.onHorizontalDraging = [this](GameObject, float x) { m_trace.push_back(fmt::format("h {}", x)); };
    listener.onVerticalDraging = [this](GameObject, float y) { m_trace.push_back(fmt::format("v {}", y)); };
    listener.onHorizontalDrag = [this](GameObject, bool left) { m_trace.push_back(left ? "left" : "right"); };

    struct Case {
        glm::vec2 drag;
        Trace heard;
    };
    // An axis is reported only if it clearly leads: 30 against 25 is too close, 30 against 5 is
    // not. The swipe is judged apart from that, by the sideways distance alone: 25 is enough and
    // 15 is not, and (30, 25) still ends in one.
    for (const Case& c :
         {Case{{30, 25}, {"right"}}, Case{{30, 5}, {"h 30", "right"}}, Case{{5, -30}, {"v -30"}},
          Case{{-15, 0}, {"h -15"}}, Case{{-25, 0}, {"h -25", "left"}}, Case{{25, 0}, {"h 25", "right"}}}) {
        listener.OnPointer(PointerEventKind::Down, Press({100, 100}));
        listener.OnPointer(PointerEventKind::BeginDrag, m_event);
        // The whole drag is a single step, so the event's delta and the distance from the press
        // are both c.drag.
        listener.OnPointer(PointerEventKind::Drag, At(glm::vec2(100, 100) + c.drag));
        listener.OnPointer(PointerEventKind::EndDrag, m_event);
        Trace heard = c.heard;
        // After any swipe, both axes get a NaN as the sign that the drag is over, even an axis
        // that reported nothing before.
        heard.insert(heard.end(), {"h nan", "v nan"});
        EXPECT_EQ(Taken(), heard) << c.drag.x << "," << c.drag.y;
    }
}

TEST_F(InputListenersTest, AnUpwardDragFiresOnceAndCancelsTheClick) {
    UI::EventTriggerListener& listener = UI::EventTriggerListener::Get(m_object);
    listener.onClick = Note("click");
    listener.onUpDraging = Note("up");
    listener.upDragLength = 40;
    listener.OnPointer(PointerEventKind::Down, Press({0, 0}));
    listener.OnPointer(PointerEventKind::BeginDrag, m_event);
    // With a length of 40, the move to 30 is too short, 45 fires, and 60 finds the drag already
    // reported.
    for (const float y : {30.0f, 45.0f, 60.0f})
        listener.OnPointer(PointerEventKind::Drag, At({0, y}));
    // The click is back at the press point, so distance would not rule it out; it is dropped
    // because the upward drag has fired.
    listener.OnPointer(PointerEventKind::Click, At({0, 0}));
    EXPECT_EQ(Taken(), Trace{"btn up"});

    // The one-shot direction fires once the pointer has gone further than the offset.
    listener.InitDefineDragInfo(true, {20, 0});
    listener.onDefineDrag = [this](bool right) { m_trace.push_back(right ? "right" : "left"); };
    listener.OnPointer(PointerEventKind::Down, Press({0, 0}));
    // With an offset of 20, -15 is too near, -25 fires to the left and -60 is ignored.
    for (const float x : {-15.0f, -25.0f, -60.0f})
        listener.OnPointer(PointerEventKind::Drag, At({x, 0}));
    EXPECT_EQ(Taken(), Trace{"left"});
    // -25 is the distance from the press at the moment of firing; the last step alone was -10, and
    // the later move to -60 did not change it.
    EXPECT_EQ(listener.deltaDis, -25);
}

TEST_F(InputListenersTest, DisablingATapListenerEndsItsPressOnlyForSomeoneListening) {
    UI::ClickEventTriggerListener& listener = UI::ClickEventTriggerListener::Get(m_object);
    listener.OnPointer(PointerEventKind::Down, Press({0, 0}));
    listener.SetEnabled(false);
    // With no callback set, disabling leaves the press standing, and enabling again does not clear
    // it. The same press is therefore still there to be ended below, once onUp is set.
    EXPECT_TRUE(listener.isPointerDown);

    listener.SetEnabled(true);
    listener.onUp = Note("up");
    listener.SetEnabled(false);
    EXPECT_EQ(Taken(), Trace{"btn up"});
    EXPECT_FALSE(listener.isPointerDown);
    EXPECT_TRUE(listener.lastLongPointerUp);
}

// The screen is 1280 x 720 at scale 1, so the canvas centre is the screen point (640, 360).
TEST_F(InputListenersTest, TheToolkitsEventsReachTheListeners) {
    Engine::Screen().width = 1280;
    Engine::Screen().height = 720;
    SceneObject& canvas = SceneObject::CreateWith<Engine::RectTransform>("canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::PointerInput& input = SceneObject::Create("events").AddComponent<Engine::PointerInput>();
    SceneObject& button = SceneObject::CreateWith<Engine::RectTransform>("button");
    auto& rect = static_cast<Engine::RectTransform&>(button.GetTransform());
    rect.SetParent(canvas.GetTransform(), Engine::Transform::Keep::LocalPlacement);
    rect.SetSizeDelta({100, 100});
    // Switched off first so that the check below proves that Get switches it on; an image that is
    // no raycast target would not receive the touch.
    button.AddComponent<Engine::Image>().raycastTarget = false;

    UI::EventTriggerListener& trigger = UI::EventTriggerListener::Get(button);
    EXPECT_TRUE(button.GetComponent<Engine::Image>()->raycastTarget);
    UI::BtnTriggerListener& forward = UI::BtnTriggerListener::Get(button);
    // Asking again returns the listener already on the object instead of adding a second one.
    EXPECT_EQ(&UI::BtnTriggerListener::Get(button), &forward);
    for (const auto& [callback, what] : {std::pair{&forward.onDown, "down"},
                                         {&forward.onUp, "up"},
                                         {&forward.onClick, "click"},
                                         {&forward.onSelect, "select"},
                                         {&forward.onDelSelect, "deselect"}})
        *callback = Note(what);
    trigger.onDown = Note("trigger down");
    trigger.onEnter = Note("enter");

    // The touch lands on the canvas centre, where the button lies. No frame is stepped before the
    // trace is read, so Feed must deliver the events itself.
    input.Feed({0, Engine::TouchPhase::Began, {640, 360}});
    input.Feed({0, Engine::TouchPhase::Ended, {640, 360}});
    // The trigger listener, added first, hears the press first, and selects its object before its own
    // callback runs.
    EXPECT_EQ(Taken(), (Trace{"button enter", "button select", "button trigger down", "button down",
                              "button up", "button click"}));
    // The selection outlasts the touch, so it takes an empty selection to raise the deselect.
    Engine::PointerInput::SetSelected({});
    EXPECT_EQ(Taken(), Trace{"button deselect"});
}

}  // namespace
}  // namespace Zorlo::Testing
