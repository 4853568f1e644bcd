#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Testing::Trace;

std::string KindName(PointerEventKind kind) {
    constexpr const char* kNames[] = {"enter", "exit",     "down", "up",     "click",   "begin drag",
                                      "drag",  "end drag", "drop", "select", "deselect"};
    return kNames[static_cast<int>(kind)];
}

/// Notes the events of the kinds it was made for, and runs `hook` after each.
class Recorder final : public PointerHandler {
public:
    Recorder(Trace& trace, std::vector<PointerEventKind> kinds) : m_trace(trace), m_kinds(std::move(kinds)) {}

    bool Handles(PointerEventKind kind) const override { return std::ranges::count(m_kinds, kind) > 0; }
    void OnPointer(PointerEventKind kind, const PointerEvent& event) override {
        std::string note = Name() + " " + KindName(kind);
        if (kind == PointerEventKind::Drag)
            note += " " + std::to_string(static_cast<int>(event.delta.x));
        m_trace.push_back(note);
        if (hook)
            hook(kind);
    }

    Delegate<void(PointerEventKind)> hook;

private:
    Trace& m_trace;
    std::vector<PointerEventKind> m_kinds;
};

/// Lets the pointer through its left half.
struct RightHalfOnly final : Component, RaycastFilter {
    bool IsRaycastLocationValid(Vector2 screenPoint, const Canvas& canvas) const override {
        return canvas.ScreenToLocal(GetTransform(), screenPoint).x >= 0;
    }
};

const std::vector kTaps{PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click};
const std::vector kDrags{PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag};

// The screen is 1280 x 720 at scale 1, so a canvas point (x, y) lies under the screen point (640 + x, 360 +
// y).
class PointerInputTest : public Testing::EngineTest {
protected:
    PointerInputTest() {
        Screen().width = 1280;
        Screen().height = 720;
        m_canvas = &MakeCanvas("Canvas", 0);
        m_input = &SceneObject::Create("Events").AddComponent<PointerInput>();
    }

    static SceneObject& MakeCanvas(std::string name, int32_t order) {
        SceneObject& object = SceneObject::CreateWith<RectTransform>(std::move(name));
        object.AddComponent<Canvas>().SetSortingOrder(order);
        return object;
    }

    /// A 100 x 100 square centred on a canvas point, drawn and a target unless told otherwise.
    static SceneObject& Square(std::string name, SceneObject& parent, Vector2 centre, bool isTarget = true) {
        SceneObject& object = SceneObject::CreateWith<RectTransform>(std::move(name));
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetParent(parent.GetTransform(), Transform::Keep::LocalPlacement);
        rect.SetSizeDelta({100, 100});
        const Vector2 parentCentre =
            parent.GetComponent<Canvas>() ? Vector2(0) : Vector2(parent.GetTransform().Position());
        rect.SetAnchoredPosition(centre - parentCentre);
        object.AddComponent<Image>().raycastTarget = isTarget;
        return object;
    }

    Recorder& Listen(SceneObject& object, const std::vector<PointerEventKind>& kinds) {
        return object.AddComponent<Recorder>(m_trace, kinds);
    }

    void Report(TouchPhase phase, Vector2 canvasPoint, int32_t finger = 0) {
        m_input->Feed({finger, phase, canvasPoint + Vector2(640, 360)});
    }
    void Tap(Vector2 canvasPoint) {
        Report(TouchPhase::Began, canvasPoint);
        Report(TouchPhase::Ended, canvasPoint);
    }
    Trace TakeTrace() { return std::exchange(m_trace, {}); }

    SceneObject* m_canvas;
    PointerInput* m_input;
    Trace m_trace;
};

TEST_F(PointerInputTest, TheTopmostOfOverlappingTargetsTakesTheTap) {
    SceneObject& a = Square("a", *m_canvas, {0, 0});
    SceneObject& b = Square("b", *m_canvas, {30, 0});
    Listen(a, kTaps);
    Listen(b, kTaps);

    Tap({40, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("b down", "b up", "b click"));
    Tap({-40, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("a down", "a up", "a click"));

    // Drawn first now, b lies under a.
    b.GetTransform().SetSiblingIndex(0);
    Tap({40, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("a down", "a up", "a click"));

    // A canvas made later but sorted lower stays below; one sorted higher covers everything.
    Listen(Square("low", MakeCanvas("Low", -1), {0, 0}), kTaps);
    Tap({40, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("a down", "a up", "a click"));
    Listen(Square("high", MakeCanvas("High", 1), {0, 0}), kTaps);
    Tap({40, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("high down", "high up", "high click"));
}

TEST_F(PointerInputTest, EventsClimbFromTheTargetToTheNearestHandler) {
    SceneObject& panel = Square("panel", *m_canvas, {0, 0});
    Listen(panel, kTaps);
    // The icon is a target without handlers; the glass over it is no target at all.
    SceneObject& icon = Square("icon", panel, {200, 0});
    Square("glass", *m_canvas, {200, 0}, false);

    Tap({200, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("panel down", "panel up", "panel click"));
    EXPECT_EQ(PointerInput::Raycast({840, 360}), icon.GetComponent<Image>());

    // A handler nearer the target wins, and every handler of that kind on its object hears the event in turn.
    Recorder& first = Listen(icon, {PointerEventKind::Click});
    first.SetName("icon");
    Listen(icon, {PointerEventKind::Click});
    Tap({200, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("panel down", "panel up", "icon click", "icon click"));

    // Switched off, the icon neither catches the pointer nor hands anything on.
    icon.SetActive(false);
    Tap({200, 0});
    EXPECT_THAT(TakeTrace(), IsEmpty());
}

TEST_F(PointerInputTest, TheFingerEntersAndLeavesEveryObjectOnItsWay) {
    const std::vector kHover{PointerEventKind::Enter, PointerEventKind::Exit};
    SceneObject& panel = Square("panel", *m_canvas, {0, 0});
    Listen(panel, kHover);
    Listen(Square("icon", panel, {200, 0}), kHover);
    Listen(Square("other", *m_canvas, {-300, 0}), kHover);

    Report(TouchPhase::Began, {200, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("panel enter", "icon enter"));
    Report(TouchPhase::Moved, {0, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("icon exit"));
    Report(TouchPhase::Moved, {-300, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("panel exit", "other enter"));
    Report(TouchPhase::Ended, {-300, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("other exit"));

    // The exit comes after the rest of the press.
    Listen(panel, kTaps);
    Tap({0, 0});
    EXPECT_THAT(TakeTrace(),
                ElementsAre("panel enter", "panel down", "panel up", "panel click", "panel exit"));
}

TEST_F(PointerInputTest, APressElsewhereClearsTheSelection) {
    SceneObject& a = Square("a", *m_canvas, {0, 0});
    Listen(a, {PointerEventKind::Down, PointerEventKind::Select, PointerEventKind::Deselect}).hook =
        [&](PointerEventKind kind) {
            if (kind == PointerEventKind::Down)
                PointerInput::SetSelected(a);
        };
    Square("b", *m_canvas, {300, 0});

    Tap({0, 0});
    Tap({0, 0});
    EXPECT_EQ(PointerInput::Selected(), a);
    Tap({300, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("a down", "a select", "a down", "a deselect"));
    EXPECT_FALSE(PointerInput::Selected());

    Tap({0, 0});
    Tap({-500, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("a down", "a select", "a deselect"));
}

TEST_F(PointerInputTest, AFilterLetsThePointerThroughToTheTargetBelow) {
    Listen(Square("under", *m_canvas, {0, 0}), {PointerEventKind::Click});
    SceneObject& over = Square("over", *m_canvas, {0, 0});
    Listen(over, {PointerEventKind::Click});
    over.AddComponent<RightHalfOnly>();

    Tap({20, 0});
    Tap({-20, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("over click", "under click"));
}

TEST_F(PointerInputTest, AMaskKeepsThePointerFromWhatItCutsOff) {
    Listen(Square("under", *m_canvas, {60, 0}), {PointerEventKind::Click});
    SceneObject& mask = Square("mask", *m_canvas, {0, 0}, false);
    RectMask& clip = mask.AddComponent<RectMask>();
    // Half of it inside the mask, which ends at x = 50.
    Listen(Square("inner", mask, {80, 0}), {PointerEventKind::Click});

    Tap({40, 0});
    Tap({70, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("inner click", "under click"));
    clip.SetEnabled(false);
    Tap({70, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("inner click"));
}

TEST_F(PointerInputTest, AClickNeedsTheLiftOverTheHandlerThatWasPressed) {
    Listen(Square("a", *m_canvas, {0, 0}), kTaps);
    Square("b", *m_canvas, {300, 0});

    Report(TouchPhase::Began, {0, 0});
    EXPECT_TRUE(m_input->IsOverTarget(0));
    Report(TouchPhase::Ended, {300, 0});
    EXPECT_FALSE(m_input->IsOverTarget(0));
    // A cancelled press gets its up but no click.
    Report(TouchPhase::Began, {0, 0});
    Report(TouchPhase::Canceled, {0, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("a down", "a up", "a down", "a up"));

    Report(TouchPhase::Began, {500, 0});
    EXPECT_FALSE(m_input->IsOverTarget(0));

    // A press whose end went unreported gives way to the finger's next one.
    Report(TouchPhase::Began, {0, 0});
    Report(TouchPhase::Ended, {0, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("a down", "a up", "a click"));
}

// A button in a scrolling list: the list takes the drag from the button, which then gets no click.
TEST_F(PointerInputTest, ADragBeginsPastTheThresholdAndEndsThePressOfAnotherHandler) {
    SceneObject& list = Square("list", *m_canvas, {0, 0});
    Listen(list, kDrags);
    Listen(Square("button", list, {0, 0}), kTaps);

    Report(TouchPhase::Began, {0, 0});
    Report(TouchPhase::Moved, {6, 8});  // 10 pixels away: not yet a drag
    EXPECT_THAT(TakeTrace(), ElementsAre("button down"));
    Report(TouchPhase::Moved, {9, 8});
    Report(TouchPhase::Stationary, {9, 8});
    Report(TouchPhase::Moved, {14, 8});
    Report(TouchPhase::Ended, {14, 8});
    EXPECT_THAT(TakeTrace(),
                ElementsAre("button up", "list begin drag", "list drag 3", "list drag 5", "list end drag"));
}

TEST_F(PointerInputTest, ADragThatEndsOverADropHandlerIsDropped) {
    SceneObject& piece = Square("piece", *m_canvas, {0, 0});
    Listen(piece, {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::BeginDrag,
                   PointerEventKind::Drag, PointerEventKind::EndDrag});
    Listen(Square("slot", *m_canvas, {300, 0}), {PointerEventKind::Drop});

    // The drag goes to the object that was pressed, so the press goes on to its up.
    Report(TouchPhase::Began, {0, 0});
    Report(TouchPhase::Moved, {300, 0});
    Report(TouchPhase::Ended, {300, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("piece down", "piece begin drag", "piece drag 300", "piece up",
                                         "slot drop", "piece end drag"));
}

TEST_F(PointerInputTest, AHandlerMayDestroyItsObjectOrItsNeighboursMidEvent) {
    SceneObject& doomed = Square("doomed", *m_canvas, {0, 0});
    Recorder& first = Listen(doomed, kTaps);
    Listen(doomed, kTaps);
    first.hook = [&](PointerEventKind) { doomed.DestroyNow(); };

    // The second handler is gone before its turn, and the rest of the press finds nothing to call.
    Tap({0, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("doomed down"));
    Tap({0, 0});
    EXPECT_THAT(TakeTrace(), IsEmpty());

    // The child's down destroys the parent, and the child with it: the click meant for the parent goes
    // nowhere.
    SceneObject& parent = Square("parent", *m_canvas, {0, 0});
    Listen(parent, {PointerEventKind::Click});
    SceneObject& child = Square("child", parent, {0, 0});
    Listen(child, {PointerEventKind::Down}).hook = [&](PointerEventKind) { parent.DestroyNow(); };
    Tap({0, 0});
    EXPECT_THAT(TakeTrace(), ElementsAre("child down"));
    EXPECT_FALSE(Handle<SceneObject>(child));
}

TEST_F(PointerInputTest, TheFramesReportsAreReadEveryFrame) {
    Listen(Square("a", *m_canvas, {0, 0}), kTaps);
    Input().touches = {{7, TouchPhase::Began, {640, 360}}};
    StepFrames();
    Input().touches = {{7, TouchPhase::Ended, {640, 360}}};
    StepFrames();
    Input().touches.clear();
    StepFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("a down", "a up", "a click"));
}

}  // namespace
}  // namespace Zorlo::Engine
