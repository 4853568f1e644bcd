/// The gesture record that the scene touch events carry. There is one, which every event reuses: a listener
/// reads it during the call and keeps no reference.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace Zorlo {

/// The same numbers as the events' ids.
enum class SceneTouchEventType : int32_t {
    None = 0,
    SceneTouch_Press = 1,
    SceneTouch_Release = 2,
    SceneTouch_Click = 3,
    SceneTouch_PressHold = 4,
    SceneTouch_StartDrag = 5,
    SceneTouch_Drag = 6,
    SceneTouch_EndDrag = 7,
    SceneTouch_Scroll = 8,
};

/// Positions are screen pixels.
struct SceneTouchData {
    SceneTouchEventType touchEventType = SceneTouchEventType::None;
    glm::vec2 position{0};
    /// Since the previous event of the gesture.
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    /// The pinch: the change of the distance between two fingers in pixels × 0.01, positive when they spread.
    float scroll = 0;
    /// Seconds of the real-time clock when the press began.
    float touchTime = 0;

    void Reset() { *this = {}; }
    void UpdateTouchData(SceneTouchEventType type, glm::vec2 newPosition, glm::vec2 newDelta,
                         glm::vec2 newPressPosition, float newScroll, float newTouchTime) {
        touchEventType = type;
        position = newPosition;
        delta = newDelta;
        pressPosition = newPressPosition;
        scroll = newScroll;
        touchTime = newTouchTime;
    }
    void UpdateTouchType(SceneTouchEventType type) { touchEventType = type; }
    void UpdateDragData(SceneTouchEventType type, glm::vec2 newDelta, glm::vec2 newPosition) {
        touchEventType = type;
        delta = newDelta;
        position = newPosition;
    }
    void UpdateScrollData(SceneTouchEventType type, float newScroll) {
        touchEventType = type;
        scroll = newScroll;
    }
};

}  // namespace Zorlo
