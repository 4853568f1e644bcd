/// Turns the mouse into the fingers of a phone: the first button is one finger, and the wheel is two
/// fingers that spread apart (wheel up) or close together (wheel down) around the pointer, as a pinch. The
/// fingers of a touch screen are fingers of their own. The window's events come in between frames; each
/// frame's report then says what the fingers did since the last one. The pointer itself, and whether its
/// first button is held, are reported as they are.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/Input.h"

namespace Zorlo::Engine::Sdl {

class MouseTouches {
public:
    static constexpr int32_t kMouseFinger = 0;
    static constexpr int32_t kPinchFingers[2] = {1, 2};
    /// The touch screen's fingers take the lowest ids from here on that no finger down holds.
    static constexpr int32_t kFirstScreenFinger = 3;
    /// How far apart the pinch's fingers start, in pixels.
    static constexpr float kPinchStartDistance = 200;
    /// How much one notch of the wheel changes their distance, in pixels.
    static constexpr float kPinchPixelsPerNotch = 20;

    /// Positions are screen pixels from the bottom left.
    void MouseMoved(glm::vec2 position);
    void ButtonDown(glm::vec2 position);
    void ButtonUp(glm::vec2 position);
    /// Notches: positive away from the player.
    void Wheel(float notches);

    /// A finger of a touch screen, by the system's id for it.
    void FingerDown(int64_t finger, glm::vec2 position);
    void FingerMoved(int64_t finger, glm::vec2 position);
    void FingerUp(int64_t finger, glm::vec2 position);

    /// The fingers of the frame that begins, into a list that is cleared first, and the pointer's movement
    /// since the last report.
    void Report(InputFrame& frame);

private:
    void ReportMouse(InputFrame& frame);
    void ReportPinch(InputFrame& frame);
    void ReportScreenFingers(InputFrame& frame);

    glm::vec2 m_pointer{0};
    // Where the last report found the pointer; none until the window has told where it is, so that its
    // first position is no movement.
    bool m_isPointerKnown = false;
    std::optional<glm::vec2> m_reportedPointer;
    // The mouse finger: down now; where the presses and releases that are still to be reported happened, in
    // turn, a press first while the reported finger is up and a release first while it is down; its last
    // reported position.
    bool m_isDown = false;
    std::vector<glm::vec2> m_edges;
    bool m_wasReportedDown = false;
    glm::vec2 m_reportedPosition{0};
    // The pinch: the wheel's notches since the last report, and the fingers' centre and distance.
    float m_notches = 0;
    bool m_isPinching = false;
    glm::vec2 m_pinchCentre{0};
    float m_pinchDistance = 0;
    // The touch screen's fingers in the order they came down: each reports its press first, even when it
    // was lifted within the same frame, and its release in a report of its own.
    struct ScreenFinger {
        int64_t systemId = 0;
        int32_t fingerId = 0;
        glm::vec2 position{0};
        glm::vec2 reportedPosition{0};
        bool isReported = false;
        bool isUp = false;
        bool hasEnded = false;
    };
    ScreenFinger* FingerDownNow(int64_t systemId);
    std::vector<ScreenFinger> m_fingers;
};

}  // namespace Zorlo::Engine::Sdl
