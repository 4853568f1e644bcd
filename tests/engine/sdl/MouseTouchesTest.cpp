#include <gtest/gtest.h>

#include "engine/sdl/MouseTouches.h"

namespace Zorlo::Engine::Sdl {
namespace {

struct Seen {
    int32_t fingerId;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;

    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Report(MouseTouches& touches) {
    InputFrame frame;
    frame.touches.push_back({});  // the last frame's report, which must go
    touches.Report(frame);
    std::vector<Seen> seen;
    for (const Touch& touch : frame.touches)
        seen.push_back({touch.fingerId, touch.phase, touch.position, touch.delta});
    return seen;
}

TEST(MouseTouchesTest, TheButtonIsOneFingerThatBeginsMovesAndEndsOnceEach) {
    MouseTouches touches;
    touches.MouseMoved({5, 5});
    EXPECT_TRUE(Report(touches).empty());

    touches.ButtonDown({10, 20});
    touches.MouseMoved({12, 20});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Began, {12, 20}, {0, 0}}}));
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Stationary, {12, 20}, {0, 0}}}));
    touches.MouseMoved({15, 16});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Moved, {15, 16}, {3, -4}}}));
    touches.ButtonUp({16, 16});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Ended, {16, 16}, {1, 0}}}));
    EXPECT_TRUE(Report(touches).empty());

    // A click within one frame still begins in one report and ends in the next, where it was let go.
    touches.ButtonDown({30, 30});
    touches.ButtonUp({31, 30});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Began, {31, 30}, {0, 0}}}));
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Ended, {31, 30}, {0, 0}}}));
}

// A second press that comes within the frame of the first click is the next touch, and once it is let go
// the clicks after it begin and end where they happen.
TEST(MouseTouchesTest, ASecondPressWithinTheFrameOfAClickIsTheNextTouch) {
    MouseTouches touches;
    touches.ButtonDown({10, 10});
    touches.ButtonUp({11, 10});
    touches.ButtonDown({12, 10});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Began, {11, 10}, {0, 0}}}));
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Ended, {11, 10}, {0, 0}}}));
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Began, {12, 10}, {0, 0}}}));
    touches.ButtonUp({14, 10});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Ended, {14, 10}, {2, 0}}}));
    EXPECT_TRUE(Report(touches).empty());

    touches.ButtonDown({50, 60});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Began, {50, 60}, {0, 0}}}));
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Stationary, {50, 60}, {0, 0}}}));
    touches.ButtonUp({50, 60});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Ended, {50, 60}, {0, 0}}}));
}

// A finger that is down when a release, a press and a release come within one frame ends, and the click of
// that frame follows; then no finger is down.
TEST(MouseTouchesTest, AClickWithinTheFrameThatEndsAPressFollowsItAndLeavesNoFingerDown) {
    MouseTouches touches;
    touches.ButtonDown({10, 10});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Began, {10, 10}, {0, 0}}}));
    touches.ButtonUp({11, 10});
    touches.ButtonDown({20, 10});
    touches.ButtonUp({21, 10});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Ended, {11, 10}, {1, 0}}}));
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Began, {21, 10}, {0, 0}}}));
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{0, TouchPhase::Ended, {21, 10}, {0, 0}}}));
    EXPECT_TRUE(Report(touches).empty());
}

// The fingers start 200 pixels apart around the pointer; three notches up spread them by 60, one down
// brings them 20 closer.
TEST(MouseTouchesTest, TheWheelIsAPinchOfTwoFingersAroundThePointer) {
    MouseTouches touches;
    touches.MouseMoved({300, 100});
    touches.Wheel(1);
    touches.Wheel(2);
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{1, TouchPhase::Began, {200, 100}, {0, 0}},
                                                  {2, TouchPhase::Began, {400, 100}, {0, 0}}}));
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{1, TouchPhase::Moved, {170, 100}, {-30, 0}},
                                                  {2, TouchPhase::Moved, {430, 100}, {30, 0}}}));
    touches.Wheel(-1);
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{1, TouchPhase::Moved, {180, 100}, {10, 0}},
                                                  {2, TouchPhase::Moved, {420, 100}, {-10, 0}}}));
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{1, TouchPhase::Ended, {180, 100}, {0, 0}},
                                                  {2, TouchPhase::Ended, {420, 100}, {0, 0}}}));
    EXPECT_TRUE(Report(touches).empty());
}

// The pointer moves with or without the button: its first known position is no movement, and a frame
// reports what it moved since the last, button or not.
TEST(MouseTouchesTest, ThePointerAxesGiveEachFramesMovementAndTheButtonWhetherHeld) {
    MouseTouches touches;
    InputFrame frame;
    frame.pointerDelta = {9, 9};
    touches.Report(frame);
    EXPECT_EQ(frame.pointerDelta, glm::vec2(0));
    touches.MouseMoved({100, 50});
    touches.Report(frame);
    EXPECT_EQ(frame.pointerDelta, glm::vec2(0));

    touches.MouseMoved({104, 47});
    touches.MouseMoved({107, 45});
    touches.Report(frame);
    EXPECT_EQ(frame.Axis(InputFrame::kMouseX), 7);
    EXPECT_EQ(frame.Axis("Mouse Y"), -5);
    EXPECT_FALSE(frame.primaryButtonHeld);

    touches.ButtonDown({107, 45});
    touches.MouseMoved({110, 45});
    touches.Report(frame);
    EXPECT_TRUE(frame.primaryButtonHeld);
    EXPECT_EQ(frame.Axis("Mouse X"), 3);
    touches.Report(frame);
    EXPECT_TRUE(frame.primaryButtonHeld);
    EXPECT_EQ(frame.pointerDelta, glm::vec2(0));
    touches.ButtonUp({110, 45});
    touches.Report(frame);
    EXPECT_FALSE(frame.primaryButtonHeld);

    EXPECT_THROW(frame.Axis("Mouse ScrollWheel"), std::invalid_argument);
}

// Two fingers of a touch screen pinch: each keeps its id from its press to its release, a finger lifted
// within the frame of its press still ends in a report of its own, and a finger that comes down later takes
// the lowest id that is free.
TEST(MouseTouchesTest, TheFingersOfATouchScreenAreFingersOfTheirOwn) {
    MouseTouches touches;
    touches.FingerDown(70, {100, 50});
    touches.FingerDown(71, {300, 50});
    touches.FingerDown(70, {110, 50});  // once more: the same finger
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{3, TouchPhase::Began, {100, 50}, {0, 0}},
                                                  {4, TouchPhase::Began, {300, 50}, {0, 0}}}));
    touches.FingerMoved(70, {90, 50});
    touches.FingerMoved(71, {320, 52});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{3, TouchPhase::Moved, {90, 50}, {-10, 0}},
                                                  {4, TouchPhase::Moved, {320, 52}, {20, 2}}}));
    touches.FingerUp(70, {85, 50});
    touches.FingerMoved(72, {0, 0});  // never down
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{3, TouchPhase::Ended, {85, 50}, {-5, 0}},
                                                  {4, TouchPhase::Stationary, {320, 52}, {0, 0}}}));
    touches.FingerDown(72, {10, 10});
    touches.FingerUp(72, {12, 10});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{4, TouchPhase::Stationary, {320, 52}, {0, 0}},
                                                  {3, TouchPhase::Began, {12, 10}, {0, 0}}}));
    touches.FingerUp(71, {320, 52});
    EXPECT_EQ(Report(touches), (std::vector<Seen>{{4, TouchPhase::Ended, {320, 52}, {0, 0}},
                                                  {3, TouchPhase::Ended, {12, 10}, {0, 0}}}));
    EXPECT_TRUE(Report(touches).empty());
}

}  // namespace
}  // namespace Zorlo::Engine::Sdl
