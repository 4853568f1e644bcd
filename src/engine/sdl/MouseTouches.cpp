#include "engine/sdl/MouseTouches.h"

#include <algorithm>

namespace Zorlo::Engine::Sdl {

namespace {

/// The pinch's fingers never come closer than this, so that they stay two.
constexpr float kPinchMinimumDistance = 2;

}  // namespace

void MouseTouches::MouseMoved(glm::vec2 position) { m_pointer = position; }

void MouseTouches::ButtonDown(glm::vec2 position) {
    m_pointer = position;
    m_isDown = true;
    m_pressPending = true;
}

void MouseTouches::ButtonUp(glm::vec2 position) {
    m_pointer = position;
    if (!m_isDown)
        return;
    m_isDown = false;
    m_releasePending = true;
    m_releasePosition = position;
}

void MouseTouches::Wheel(float notches) { m_notches += notches; }

void MouseTouches::Report(InputFrame& frame) {
    frame.touches.clear();
    ReportMouse(frame);
    ReportPinch(frame);
}

// A press reported as begun ends at the next report at the soonest, so that each phase is seen.
void MouseTouches::ReportMouse(InputFrame& frame) {
    Touch touch;
    touch.fingerId = kMouseFinger;
    if (m_pressPending && !m_wasReportedDown) {
        // Down again after the release that is still to be reported: that press begins once this one ended.
        m_pressPending = m_releasePending && m_isDown;
        m_wasReportedDown = true;
        // A release in the same frame leaves the finger at the press until its end is reported.
        m_reportedPosition = m_releasePending ? m_releasePosition : m_pointer;
        touch.phase = TouchPhase::Began;
        touch.position = m_reportedPosition;
        frame.touches.push_back(touch);
        return;
    }
    if (!m_wasReportedDown)
        return;
    const bool ends = m_releasePending;
    const glm::vec2 position = ends ? m_releasePosition : m_pointer;
    touch.position = position;
    touch.delta = position - m_reportedPosition;
    touch.phase = ends                          ? TouchPhase::Ended
                  : touch.delta != glm::vec2(0) ? TouchPhase::Moved
                                                : TouchPhase::Stationary;
    m_reportedPosition = position;
    frame.touches.push_back(touch);
    if (ends) {
        m_releasePending = false;
        m_wasReportedDown = false;
    }
}

// The wheel's first notches put both fingers down; the notches that follow move them; a report without
// notches lifts them.
void MouseTouches::ReportPinch(InputFrame& frame) {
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
        add(TouchPhase::Began, m_pinchDistance);
        return;
    }
    if (m_notches == 0) {
        add(TouchPhase::Ended, m_pinchDistance);
        m_isPinching = false;
        return;
    }
    const float before = m_pinchDistance;
    m_pinchDistance = std::max(m_pinchDistance + m_notches * kPinchPixelsPerNotch, kPinchMinimumDistance);
    m_notches = 0;
    add(TouchPhase::Moved, before);
}

}  // namespace Zorlo::Engine::Sdl
