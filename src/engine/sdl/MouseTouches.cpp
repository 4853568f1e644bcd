/*
 * Collects mouse, wheel and touch screen events between frames and turns them into touches once a
 * frame. The event methods only change the pending state; Report then works it off, the mouse
 * first, then the pinch, then the screen fingers. A finger's Began and Ended never share a report,
 * so quick presses are spread over several. Nothing here locks, so events and reports must not run
 * at the same time.
 */
#include "engine/sdl/MouseTouches.h"

#include <algorithm>

namespace Zorlo::Engine::Sdl {

namespace {

/// The pinch's fingers never come closer than this, so that they stay two.
constexpr float kPinchMinimumDistance = 2;

}  // namespace

void MouseTouches::MouseMoved(glm::vec2 position) {
    m_pointer = position;
    m_isPointerKnown = true;
}

void MouseTouches::ButtonDown(glm::vec2 position) {
    m_pointer = position;
    m_isPointerKnown = true;
    // A second press without a release only moves the pointer. Presses and releases thus alternate
    // in m_edges, which is why bare positions are enough there.
    if (m_isDown)
        return;
    m_isDown = true;
    m_edges.push_back(position);
}

void MouseTouches::ButtonUp(glm::vec2 position) {
    m_pointer = position;
    m_isPointerKnown = true;
    if (!m_isDown)
        return;
    m_isDown = false;
    m_edges.push_back(position);
}

// Notches add up until the pinch uses them, so one up and one down within a frame cancel out.
void MouseTouches::Wheel(float notches) { m_notches += notches; }

// A lifted finger is passed over, so its system id can come down again before its end is reported.
// The pointer holds only until m_fingers next grows or shrinks.
MouseTouches::ScreenFinger* MouseTouches::FingerDownNow(int64_t systemId) {
    const auto found = std::ranges::find_if(m_fingers, [systemId](const ScreenFinger& finger) {
        return finger.systemId == systemId && !finger.isUp;
    });
    return found == m_fingers.end() ? nullptr : &*found;
}

void MouseTouches::FingerDown(int64_t finger, glm::vec2 position) {
    if (FingerDownNow(finger))
        return;
    // Takes the lowest free id: with 3 and 5 in use, the new finger gets 4. Lifted fingers whose
    // end is still to be reported count as in use, so two touches never share an id.
    int32_t id = kFirstScreenFinger;
    while (std::ranges::any_of(m_fingers, [id](const ScreenFinger& other) { return other.fingerId == id; }))
        ++id;
    m_fingers.push_back({.systemId = finger, .fingerId = id, .position = position});
}

void MouseTouches::FingerMoved(int64_t finger, glm::vec2 position) {
    if (ScreenFinger* down = FingerDownNow(finger))
        down->position = position;
}

void MouseTouches::FingerUp(int64_t finger, glm::vec2 position) {
    if (ScreenFinger* down = FingerDownNow(finger)) {
        down->position = position;
        down->isUp = true;
    }
}

void MouseTouches::Report(InputFrame& frame) {
    frame.touches.clear();
    frame.pointerDelta = m_reportedPointer ? m_pointer - *m_reportedPointer : glm::vec2(0);
    if (m_isPointerKnown)
        m_reportedPointer = m_pointer;
    // This is the button as it is now: a click within one frame reports Began while this is
    // already false.
    frame.primaryButtonHeld = m_isDown;
    ReportMouse(frame);
    ReportPinch(frame);
    ReportScreenFingers(frame);
}

// Each press and each release is reported, one a report, so that each phase is seen: a click within one
// frame begins in one report and ends in the next.
void MouseTouches::ReportMouse(InputFrame& frame) {
    const bool hasEdge = !m_edges.empty();
    if (!m_wasReportedDown && !hasEdge)
        return;
    Touch touch;
    touch.fingerId = kMouseFinger;
    if (!m_wasReportedDown) {
        // The return above leaves only the case with an edge here, so there is a press to take.
        m_edges.erase(m_edges.begin());
        m_wasReportedDown = true;
        // A release that is already known leaves the finger where it will end.
        m_reportedPosition = m_edges.empty() ? m_pointer : m_edges.front();
        touch.phase = TouchPhase::Began;
        touch.position = m_reportedPosition;
        frame.touches.push_back(touch);
        return;
    }
    // The finger is down: the next edge, if any, is its release.
    touch.position = hasEdge ? m_edges.front() : m_pointer;
    touch.delta = touch.position - m_reportedPosition;
    touch.phase = hasEdge                       ? TouchPhase::Ended
                  : touch.delta != glm::vec2(0) ? TouchPhase::Moved
                                                : TouchPhase::Stationary;
    m_reportedPosition = touch.position;
    frame.touches.push_back(touch);
    // A further press waits for the next report, so a double click within one frame takes four
    // reports.
    if (hasEdge) {
        m_edges.erase(m_edges.begin());
        m_wasReportedDown = false;
    }
}

// The wheel's first notches put both fingers down; the notches that follow move them; a report without
// notches lifts them.
void MouseTouches::ReportPinch(InputFrame& frame) {
    // The fingers lie left and right of the centre and share each change: from 200 to 220 pixels
    // apart, their deltas are -10 and 10.
    const auto add = [&frame, this](TouchPhase phase, float distanceBefore) {
        for (int finger = 0; finger < 2; ++finger) {
            const float side = finger == 0 ? -0.5f : 0.5f;
            Touch touch;
            touch.fingerId = kPinchFingers[finger];
            touch.phase = phase;
            touch.position = m_pinchCentre + glm::vec2(side * m_pinchDistance, 0);
            touch.delta = glm::vec2(side * (m_pinchDistance - distanceBefore), 0);
            frame.touches.push_back(touch);
        }
    };
    if (!m_isPinching) {
        if (m_notches == 0)
            return;
        m_isPinching = true;
        m_pinchCentre = m_pointer;
        m_pinchDistance = kPinchStartDistance;
        // The notches are kept for the next report, which moves the fingers. Three notches up give
        // Began at 200, then Moved to 260, then Ended if no more come.
        add(TouchPhase::Began, m_pinchDistance);
        return;
    }
    if (m_notches == 0) {
        add(TouchPhase::Ended, m_pinchDistance);
        m_isPinching = false;
        return;
    }
    const float before = m_pinchDistance;
    // Ten notches down from 200 would give 0, which is held at 2.
    m_pinchDistance = std::max(m_pinchDistance + m_notches * kPinchPixelsPerNotch, kPinchMinimumDistance);
    m_notches = 0;
    add(TouchPhase::Moved, before);
}

void MouseTouches::ReportScreenFingers(InputFrame& frame) {
    for (ScreenFinger& finger : m_fingers) {
        Touch touch;
        touch.fingerId = finger.fingerId;
        touch.position = finger.position;
        if (!finger.isReported) {
            finger.isReported = true;
            touch.phase = TouchPhase::Began;
        } else {
            touch.delta = finger.position - finger.reportedPosition;
            // Set only once the press has been reported, so a finger lifted before its first
            // report stays for one more.
            finger.hasEnded = finger.isUp;
            touch.phase = finger.isUp                   ? TouchPhase::Ended
                          : touch.delta != glm::vec2(0) ? TouchPhase::Moved
                                                        : TouchPhase::Stationary;
        }
        finger.reportedPosition = finger.position;
        frame.touches.push_back(touch);
    }
    // Erased after the loop, which still walks the list; this also frees the finger's id.
    std::erase_if(m_fingers, [](const ScreenFinger& finger) { return finger.hasEnded; });
}

}  // namespace Zorlo::Engine::Sdl
